#include "ProgramOnDisplay.h"

#include <optional>
#include <sys/wait.h>

ChildProcess::Options OnDisplay(const std::string& program, const XvfbServer& server,
                                const std::filesystem::path& workingDirectory,
                                const std::string& stderrPath) {
    return {
        .arguments = {program},
        .environment = {{"DISPLAY", server.Display()},
                        {"QT_QPA_PLATFORM", "xcb"},
                        {"LSAN_OPTIONS", "suppressions=" SYSTEM_LIBRARY_LEAKS},
                        {"WAYLAND_DISPLAY", std::nullopt},
                        {"XDG_SESSION_TYPE", std::nullopt}},
        .workingDirectory = workingDirectory.string(),
        .standardError = stderrPath,
    };
}

std::string Describe(int status) {
    if (WIFEXITED(status)) {
        return "exit code " + std::to_string(WEXITSTATUS(status));
    }
    if (WIFSIGNALED(status)) {
        return "killed by signal " + std::to_string(WTERMSIG(status)) +
               (WCOREDUMP(status) ? " (core dumped)" : "");
    }
    return "status " + std::to_string(status);
}
