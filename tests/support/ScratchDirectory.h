#pragma once

#include <filesystem>

// A fresh directory that the process works in while this object lives: made under parent,
// entered, and on destruction left and removed with what it holds, so that the runs of a
// test write feb.txt there and nowhere else. Throws std::system_error when it cannot.
class ScratchDirectory {
public:
    explicit ScratchDirectory(
        const std::filesystem::path& parent = std::filesystem::temp_directory_path());
    ~ScratchDirectory();
    ScratchDirectory(const ScratchDirectory&) = delete;
    ScratchDirectory& operator=(const ScratchDirectory&) = delete;

    const std::filesystem::path& Path() const { return path_; }

private:
    std::filesystem::path previous_;
    std::filesystem::path path_;
};
