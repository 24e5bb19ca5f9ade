#include "ComputeRun.h"
#include "LineStore.h"
#include "LogTestSupport.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <string>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

// What feb.txt may be besides a regular file. A pipe or a socket keeps no line: the run
// must end at its first term with an error and never wait; a link to a file or a device
// that takes writes behaves as its target.

namespace {

namespace fs = std::filesystem;

// A run of count in a child that is killed if the step ever waits, reported as
// "message|terms listed".
std::string RunInChild(const char16_t* count) {
    return InChild([count] {
        alarm(30); // a step that blocks ends the child abnormally instead of hanging the test
        LineStore store;
        const std::string message = MessageOf([&] { ComputeRun(count, store); });
        return message + "|" + std::to_string(store.Count());
    });
}

bool IsFifo(const fs::path& path) {
    struct stat status = {};
    return lstat(path.c_str(), &status) == 0 && S_ISFIFO(status.st_mode);
}

// A descriptor closed when the scope ends.
struct Descriptor {
    int fd;
    ~Descriptor() {
        if (fd != -1) {
            close(fd);
        }
    }
};

using LogTarget = InTempWorkingDir;

TEST_F(LogTarget, FifoWithoutAReaderEndsTheRunAtItsFirstTerm) {
    ASSERT_EQ(mkfifo("feb.txt", 0666), 0) << std::strerror(errno);
    EXPECT_EQ(RunInChild(u"5"), "I/O error 132|1");
    EXPECT_TRUE(IsFifo("feb.txt"));
}

TEST_F(LogTarget, FifoWithAReaderGetsNoByteAndTheRunEnds) {
    ASSERT_EQ(mkfifo("feb.txt", 0666), 0) << std::strerror(errno);
    const Descriptor reader{open("feb.txt", O_RDONLY | O_NONBLOCK | O_CLOEXEC)};
    ASSERT_NE(reader.fd, -1) << std::strerror(errno);
    // More than a pipe's buffer, so a step that wrote would block once it filled.
    EXPECT_EQ(RunInChild(u"20000"), "I/O error 132|1");
    // End of file: nothing was left in the pipe, and no writer holds it open.
    char byte = 0;
    EXPECT_EQ(read(reader.fd, &byte, 1), 0);
}

TEST_F(LogTarget, SocketEndsTheRunAtItsFirstTerm) {
    const Descriptor listener{socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0)};
    ASSERT_NE(listener.fd, -1) << std::strerror(errno);
    sockaddr_un address = {};
    address.sun_family = AF_UNIX;
    std::strcpy(address.sun_path, "feb.txt");
    ASSERT_EQ(bind(listener.fd, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0)
        << std::strerror(errno);
    ASSERT_EQ(listen(listener.fd, 1), 0) << std::strerror(errno);
    EXPECT_EQ(RunInChild(u"5"), "I/O error 55|1");
}

TEST_F(LogTarget, LinkToAFileAppendsToTheFile) {
    WriteBytes("target.txt", "1\r\n");
    fs::create_symlink("target.txt", "feb.txt");
    EXPECT_EQ(RunInChild(u"3"), "|3");
    EXPECT_EQ(ReadBytes("target.txt"), "1\r\n3\r\n5\r\n8\r\n");
    EXPECT_TRUE(fs::is_symlink("feb.txt"));
}

TEST_F(LogTarget, LinkToAFullDeviceIsDiskFull) {
    fs::create_symlink("/dev/full", "feb.txt");
    EXPECT_EQ(RunInChild(u"3"), "I/O error 112|1");
}

} // namespace
