#pragma once

#include "OsFile.h"

#include <cstddef>
#include <cstdint>
#include <string>

// A text file opened for output one line at a time, as the program's log step uses it:
// named, opened (append or create), given one line in its buffer, and closed, which
// writes the line with one call and releases the handle.
struct TextFile {
    enum class State { Closed, Output };

    std::string Name;
    State Mode = State::Closed;
    OsFile Handle;
    char Buffer[128] = {};
    std::size_t BufferEnd = 0;
    const char* LineEnd = "\r\n";
};

// Names the file and resets the handle object: closed, empty buffer, CR LF line end.
void AssignFile(TextFile& file, const char* name);

// Opens the existing file for writing at its end. Returns ERROR_SUCCESS or the Windows
// error code of the failure; raises nothing.
[[nodiscard]] std::uint32_t Append(TextFile& file);

// Opens the file for writing at its end, creating it when missing; never truncates.
// Raises EInOutError with the Windows error code of the failure.
void Rewrite(TextFile& file);

// Puts the decimal text of value and the line end into the buffer; a buffer too full for
// the line is written out first. Raises EInOutError when the file is not open for output.
void WriteLn(TextFile& file, std::uint32_t value);

// Writes the buffer with one call and releases the handle, on every path. A failed or
// partial write leaves the file as it was before it; raises EInOutError with the write's
// code, or with the close's after a whole write (the line then stays in the file).
void CloseFile(TextFile& file);
