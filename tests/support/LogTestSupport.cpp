#include "LogTestSupport.h"

#include "Exceptions.h"

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <grp.h>
#include <iterator>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

void InTempWorkingDir::SetUp() {
    std::string pattern = (fs::temp_directory_path() / "numberlog-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr) << std::strerror(errno);
    dir_ = pattern;
    previous_ = fs::current_path();
    fs::current_path(dir_);
}

void InTempWorkingDir::TearDown() {
    fs::current_path(previous_);
    std::error_code ignored;
    fs::remove_all(dir_, ignored);
}

std::optional<std::string> ReadBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        return std::nullopt;
    }
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void WriteBytes(const fs::path& file, std::string_view bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    ASSERT_TRUE(out.good()) << "could not write " << file;
}

std::string ReferenceLog(int count) {
    std::string log;
    std::uint32_t older = 1;
    std::uint32_t newer = 2;
    for (int k = 0; k < count; ++k) {
        const std::uint32_t term = older + newer;
        older = newer;
        newer = term;
        log += std::to_string(term) + "\r\n";
    }
    return log;
}

int CountOpenDescriptors() {
    int count = 0;
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator("/proc/self/fd")) {
        ++count;
    }
    return count;
}

std::string MessageOf(const std::function<void()>& step) {
    try {
        step();
    } catch (const Exception& error) {
        return error.what();
    }
    return "";
}

std::string InChild(const std::function<std::string()>& body) {
    int channel[2];
    if (pipe(channel) != 0) {
        return std::string("pipe failed: ") + std::strerror(errno);
    }
    const pid_t child = fork();
    if (child == -1) {
        close(channel[0]);
        close(channel[1]);
        return std::string("fork failed: ") + std::strerror(errno);
    }
    if (child == 0) {
        close(channel[0]);
        std::string report;
        try {
            report = body();
        } catch (const std::exception& error) {
            report = std::string("child raised: ") + error.what();
        } catch (...) {
            report = "child raised something else";
        }
        const char* next = report.data();
        std::size_t left = report.size();
        while (left > 0) {
            const ssize_t sent = write(channel[1], next, left);
            if (sent <= 0) {
                _exit(2);
            }
            next += sent;
            left -= static_cast<std::size_t>(sent);
        }
        _exit(0);
    }
    close(channel[1]);
    std::string report;
    char chunk[4096];
    ssize_t got = 0;
    while ((got = read(channel[0], chunk, sizeof chunk)) > 0 || (got == -1 && errno == EINTR)) {
        if (got > 0) {
            report.append(chunk, static_cast<std::size_t>(got));
        }
    }
    close(channel[0]);
    int status = 0;
    while (waitpid(child, &status, 0) == -1 && errno == EINTR) {
    }
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        return "child ended abnormally (status " + std::to_string(status) + "): " + report;
    }
    return report;
}

void GiveToUnprivileged(const fs::path& path) {
    ASSERT_EQ(chown(path.c_str(), UnprivilegedId, UnprivilegedId), 0) << std::strerror(errno);
}

std::string DropToUnprivileged() {
    if (setgroups(0, nullptr) != 0 || setgid(UnprivilegedId) != 0 || setuid(UnprivilegedId) != 0) {
        return std::string("could not drop privileges: ") + std::strerror(errno);
    }
    if (geteuid() != UnprivilegedId || setuid(0) == 0) {
        return "still privileged after the drop";
    }
    return "";
}
