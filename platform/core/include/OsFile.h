#pragma once

#include <cstddef>
#include <cstdint>
#include <utility>

// The operating system's file, as the text file needs it: two opens, one write, the close.
// Every operation reports a Windows error code (ERROR_SUCCESS is 0), whatever the system
// underneath, because that is what the log's messages are keyed on. One implementation per
// system: OsFilePosix.cpp, OsFileWin32.cpp. On POSIX what keeps other writers off is a lock
// of this process: a second open by the process itself is not refused, and closing any of
// its descriptors of the file ends the guard.

// Owns an open file and closes it when destroyed; it can be moved, not copied.
class OsFile {
public:
#ifdef _WIN32
    using Native = void*; // a HANDLE; never INVALID_HANDLE_VALUE once stored
    static constexpr Native None = nullptr;
#else
    using Native = int;
    static constexpr Native None = -1;
#endif

    OsFile() noexcept = default;
    explicit OsFile(Native handle) noexcept : handle_(handle) {}
    OsFile(OsFile&& other) noexcept : handle_(std::exchange(other.handle_, None)) {}
    OsFile& operator=(OsFile&& other) noexcept {
        if (this != &other) {
            (void)Close();
            handle_ = std::exchange(other.handle_, None);
        }
        return *this;
    }
    OsFile(const OsFile&) = delete;
    OsFile& operator=(const OsFile&) = delete;
    ~OsFile() {
        (void)Close();
    }

    bool IsOpen() const noexcept {
        return handle_ != None;
    }
    Native Handle() const noexcept {
        return handle_;
    }

    // Closes the file and reports how that went. The handle is released whatever the
    // result; closing a handle that is not open does nothing and succeeds.
    [[nodiscard]] std::uint32_t Close() noexcept;

private:
    Native handle_ = None;
};

// Opens an existing file for reading and writing, positioned so that writes go to its end.
// Others may read it while it is open, not write it. A missing file gives
// ERROR_FILE_NOT_FOUND. On failure file is left closed.
[[nodiscard]] std::uint32_t OpenExistingForAppend(const char* name, OsFile& file);

// Opens the file for writing at its end, creating it empty when missing; an existing file
// is never truncated. Others may read it while it is open, not write it.
[[nodiscard]] std::uint32_t OpenOrCreateForAppend(const char* name, OsFile& file);

// Writes the bytes with one call at the end of the file. When the call fails or writes
// only part of them, the file is brought back to its length before the call and the
// write's code is reported (ERROR_DISK_FULL for a short write); only when that cut itself
// fails do the partial bytes stay, and the cut's code is reported.
[[nodiscard]] std::uint32_t WriteWhole(OsFile& file, const char* bytes, std::size_t size);
