#pragma once

#include <filesystem>
#include <string>

// The name of the file system that holds directory as statfs reports it, e.g.
// "ext4/ext3". Throws when it is in memory (tmpfs), where file costs would not be those of
// a disk.
std::string DiskFileSystem(const std::filesystem::path& directory);
