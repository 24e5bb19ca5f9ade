#include "TextFile.h"

#include "Exceptions.h"
#include "TermText.h"
#include "WindowsErrors.h"

#include <cstring>
#include <utility>

namespace {

std::uint32_t OpenForOutput(TextFile& file, std::uint32_t (*open)(const char*, OsFile&)) {
    file.BufferEnd = 0;
    const std::uint32_t code = open(file.Name.c_str(), file.Handle);
    file.Mode = code == ERROR_SUCCESS ? TextFile::State::Output : TextFile::State::Closed;
    return code;
}

// Output to a text file that is not open.
void RequireOutput(const TextFile& file) {
    if (file.Mode != TextFile::State::Output) {
        throw EInOutError(ERROR_INVALID_HANDLE);
    }
}

// Takes the handle and the buffer out of the file object, so that it is closed whatever
// the write or the close report.
struct Pending {
    OsFile handle;
    std::size_t size;
};

Pending TakePending(TextFile& file) {
    file.Mode = TextFile::State::Closed;
    return {std::move(file.Handle), std::exchange(file.BufferEnd, 0)};
}

} // namespace

void AssignFile(TextFile& file, const char* name) {
    file.Handle = OsFile{};
    file.Name = name;
    file.Mode = TextFile::State::Closed;
    file.BufferEnd = 0;
    file.LineEnd = "\r\n";
}

std::uint32_t Append(TextFile& file) {
    return OpenForOutput(file, OpenExistingForAppend);
}

void Rewrite(TextFile& file) {
    if (const std::uint32_t code = OpenForOutput(file, OpenOrCreateForAppend);
        code != ERROR_SUCCESS) {
        throw EInOutError(code);
    }
}

void WriteLn(TextFile& file, std::uint32_t value) {
    RequireOutput(file);
    const std::size_t lineEndLength = std::strlen(file.LineEnd);
    if (sizeof file.Buffer - file.BufferEnd < MaxTermDigits + lineEndLength) {
        // Only a caller that buffers many lines gets here; the log step writes one.
        if (const std::uint32_t code = WriteWhole(file.Handle, file.Buffer, file.BufferEnd);
            code != ERROR_SUCCESS) {
            (void)TakePending(file); // released here, as CloseFile would
            throw EInOutError(code);
        }
        file.BufferEnd = 0;
    }
    file.BufferEnd += static_cast<std::size_t>(FormatUnsigned(value, file.Buffer + file.BufferEnd));
    std::memcpy(file.Buffer + file.BufferEnd, file.LineEnd, lineEndLength);
    file.BufferEnd += lineEndLength;
}

void CloseFile(TextFile& file) {
    RequireOutput(file);
    Pending pending = TakePending(file);
    const std::uint32_t writeCode =
        pending.size == 0 ? ERROR_SUCCESS : WriteWhole(pending.handle, file.Buffer, pending.size);
    const std::uint32_t closeCode = pending.handle.Close();
    if (writeCode != ERROR_SUCCESS) {
        throw EInOutError(writeCode);
    }
    if (closeCode != ERROR_SUCCESS) {
        throw EInOutError(closeCode);
    }
}
