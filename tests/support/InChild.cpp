/*
 * Runs a callable in a forked process and carries its text back over a pipe. The parent reads to
 * the end before it reaps the child, because waiting first would deadlock once a long report
 * filled the pipe.
 */
#include "InChild.h"

#include <cerrno>
#include <cstring>
#include <exception>
#include <sys/wait.h>
#include <unistd.h>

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
        // write may accept only part of the report, so the rest is sent in further rounds.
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
    // The parent must drop its own write end, or read would never see the end of the pipe.
    close(channel[1]);
    std::string report;
    char chunk[4096];
    ssize_t got = 0;
    // A read interrupted by a signal is repeated; 0 means the child's end has closed.
    while ((got = read(channel[0], chunk, sizeof chunk)) > 0 || (got == -1 && errno == EINTR)) {
        if (got > 0) {
            report.append(chunk, static_cast<std::size_t>(got));
        }
    }
    close(channel[0]);
    int status = 0;
    while (waitpid(child, &status, 0) == -1 && errno == EINTR) {
    }
    // The number shown is the raw wait status, so on Linux exit code 2 appears as 512.
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        return "child ended abnormally (status " + std::to_string(status) + "): " + report;
    }
    return report;
}
