#include "TextFile.h"

#include "Exceptions.h"
#include "WindowsErrors.h"

#include <cstring>
#include <stdexcept>
#include <utility>

namespace {

std::uint32_t OpenForOutput(TextFile& file, std::uint32_t (*open)(const char*, OsFile&)) {
    // Drops a line left from an earlier open that was not closed, so that it cannot be written
    // through this one.
    file.LineSize = 0;
    const std::uint32_t code = open(file.Name.c_str(), file.Handle);
    file.Mode = code == ERROR_SUCCESS ? TextFile::State::Output : TextFile::State::Closed;
    return code;
}

// Writing to or closing a text file that is not open for output fails as a closed handle
// would, with ERROR_INVALID_HANDLE.
void RequireOutput(const TextFile& file) {
    if (file.Mode != TextFile::State::Output) {
        throw EInOutError(ERROR_INVALID_HANDLE);
    }
}

} // namespace

void AssignFile(TextFile& file, const char* name) {
    file.Handle = OsFile{};
    file.Name = name;
    file.Mode = TextFile::State::Closed;
    file.LineSize = 0;
}

std::uint32_t Append(TextFile& file) {
    return OpenForOutput(file, OpenExistingForAppend);
}

bool IsFileNotFound(std::uint32_t code) noexcept {
    return code == ERROR_FILE_NOT_FOUND;
}

void Rewrite(TextFile& file) {
    if (const std::uint32_t code = OpenForOutput(file, OpenOrCreateForAppend);
        code != ERROR_SUCCESS) {
        throw EInOutError(code);
    }
}

void WriteLn(TextFile& file, std::uint32_t value) {
    RequireOutput(file);
    if (file.LineSize != 0) {
        throw std::logic_error("a text file takes one line per open");
    }
    // 55 gives 2 digits and a LineSize of 4; sizeof counts LineEnd's terminating zero, hence the
    // minus one. The longest value, 10 digits, fills Line's 12 characters exactly.
    const auto digits = static_cast<std::size_t>(FormatUnsigned(value, file.Line));
    std::memcpy(file.Line + digits, TextFile::LineEnd, sizeof TextFile::LineEnd - 1);
    file.LineSize = digits + sizeof TextFile::LineEnd - 1;
}

void CloseFile(TextFile& file) {
    RequireOutput(file);
    // Taken out of the file object first, so that it is closed whatever the write reports.
    file.Mode = TextFile::State::Closed;
    OsFile handle = std::move(file.Handle);
    const std::size_t size = std::exchange(file.LineSize, 0);
    const std::uint32_t writeCode = size == 0 ? ERROR_SUCCESS : WriteWhole(handle, file.Line, size);
    const std::uint32_t closeCode = handle.Close();
    // Both codes are known by now; the write's goes first, since the line was not written whole.
    if (writeCode != ERROR_SUCCESS) {
        throw EInOutError(writeCode);
    }
    if (closeCode != ERROR_SUCCESS) {
        throw EInOutError(closeCode);
    }
}
