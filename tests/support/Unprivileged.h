#pragma once

#include <filesystem>
#include <string>
#include <sys/types.h>

// Root ignores permission bits: a test of them runs in a child that gives up root for
// this user and group, in a directory the user owns.
inline constexpr uid_t UnprivilegedId = 65534;

// Gives the file or directory to the unprivileged user, so that a child running as it may
// create and replace files there. Returns "" or why it could not.
[[nodiscard]] std::string GiveToUnprivileged(const std::filesystem::path& path);

// In a child: becomes the unprivileged user for good. Returns "" or why it could not.
[[nodiscard]] std::string DropToUnprivileged();
