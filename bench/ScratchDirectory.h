#pragma once

#include <string>

// A fresh directory that the process works in while this object lives: made under the
// current directory, entered, and on destruction left and removed with what it holds. It
// refuses tmpfs, where file costs would not be those of a disk.
class ScratchDirectory {
public:
    ScratchDirectory();
    ~ScratchDirectory();
    ScratchDirectory(const ScratchDirectory&) = delete;
    ScratchDirectory& operator=(const ScratchDirectory&) = delete;

    const std::string& Path() const { return path_; }
    // The file system's name as statfs reports it, e.g. "ext4/ext3".
    const std::string& FileSystem() const { return fileSystem_; }

private:
    std::string previous_;
    std::string path_;
    std::string fileSystem_;
};
