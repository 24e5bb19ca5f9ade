#include "ScratchDirectory.h"

#include <cerrno>
#include <stdlib.h>
#include <string>
#include <system_error>

namespace fs = std::filesystem;

ScratchDirectory::ScratchDirectory(const fs::path& parent) : previous_(fs::current_path()) {
    std::string pattern = (parent / "fibonacci-test-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) {
        throw std::system_error(errno, std::generic_category(), "mkdtemp " + pattern);
    }
    path_ = fs::absolute(pattern);
    fs::current_path(path_);
}

ScratchDirectory::~ScratchDirectory() {
    std::error_code ignored;
    fs::current_path(previous_, ignored);
    fs::remove_all(path_, ignored);
}
