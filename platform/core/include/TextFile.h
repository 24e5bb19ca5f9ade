#pragma once

#include "DecimalText.h"
#include "OsFile.h"

#include <cstddef>
#include <cstdint>
#include <string>

// A text file opened for output of one line, as the program's log step uses it: named,
// opened (append or create), given its line, and closed, which writes the line with one
// call and releases the handle.
struct TextFile {
    enum class State { Closed, Output };

    // Every line ends in CR LF, whatever the system.
    static constexpr char LineEnd[] = "\r\n";

    std::string Name;
    State Mode = State::Closed;
    OsFile Handle;
    char Line[MaxTermDigits + sizeof LineEnd - 1] = {};
    std::size_t LineSize = 0;
};

// Names the file and resets the handle object: closed, no line.
void AssignFile(TextFile& file, const char* name);

// Opens the existing file for writing at its end. Returns 0 or the Windows error code of
// the failure; raises nothing.
[[nodiscard]] std::uint32_t Append(TextFile& file);

// Whether a code of Append's says that the file does not exist.
[[nodiscard]] bool IsFileNotFound(std::uint32_t code) noexcept;

// Opens the file for writing at its end, creating it when missing; never truncates.
// Raises EInOutError with the Windows error code of the failure.
void Rewrite(TextFile& file);

// Makes the decimal text of value and the line end the file's line. Raises EInOutError
// when the file is not open for output, and std::logic_error when it already holds its
// line: one open carries one line, written whole by the close.
void WriteLn(TextFile& file, std::uint32_t value);

// Writes the line with one call and releases the handle, on every path. A failed or
// partial write leaves the file as it was before it; raises EInOutError with the write's
// code, or with the close's after a whole write (the line then stays in the file).
void CloseFile(TextFile& file);
