#pragma once

#include <type_traits>

// Replaces one entry of a file backend's active call table (OsFilePosixCalls.h,
// OsFileWin32Calls.h) for its own lifetime, so that a test can make that call fail or write
// short while the others reach the real file system.
template <typename Calls, typename Function> class FileCallOverride {
public:
    FileCallOverride(Function Calls::*slot, std::type_identity_t<Function> replacement)
        : slot_(slot), saved_(Calls::Active().*slot) {
        Calls::Active().*slot_ = replacement;
    }
    ~FileCallOverride() { Calls::Active().*slot_ = saved_; }
    FileCallOverride(const FileCallOverride&) = delete;
    FileCallOverride& operator=(const FileCallOverride&) = delete;

private:
    Function Calls::*slot_;
    Function saved_;
};
