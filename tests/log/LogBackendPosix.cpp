#include "InChild.h"
#include "LogBackend.h"
#include "Unprivileged.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

bool InheritedByProgramsStarted(const OsFile& file) {
    return (fcntl(file.Handle(), F_GETFD) & FD_CLOEXEC) == 0;
}

std::string MarkReadOnly(const std::filesystem::path& directory,
                         const std::filesystem::path& file) {
    // The unprivileged user owns both, as a user owns the folder it starts the program in.
    if (std::string why = GiveToUnprivileged(directory); !why.empty()) {
        return why;
    }
    if (std::string why = GiveToUnprivileged(file); !why.empty()) {
        return why;
    }
    return chmod(file.c_str(), 0444) == 0 ? "" : "chmod failed";
}

std::string AsUserTheMarkBinds(const std::filesystem::path& readOnlyFile,
                               const std::function<std::string()>& step) {
    return InChild([&] {
        if (std::string why = DropToUnprivileged(); !why.empty()) {
            return why;
        }
        if (const int fd = open(readOnlyFile.c_str(), O_WRONLY); fd != -1) {
            close(fd);
            return std::string("permission bits do not bind this child");
        }
        return step();
    });
}

void UnmarkReadOnly(const std::filesystem::path& file) {
    chmod(file.c_str(), 0644);
}
