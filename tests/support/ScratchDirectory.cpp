#include "ScratchDirectory.h"

#include <cerrno>
#include <random>
#include <stdlib.h>
#include <string>
#include <system_error>

namespace fs = std::filesystem;

namespace {

// A directory of a new name under parent, made by this call alone.
fs::path MakeUniqueDirectory(const fs::path& parent) {
#ifdef _WIN32
    // No mkdtemp here: a random name, taken only if create_directory made it.
    std::random_device random;
    for (;;) {
        const fs::path candidate = parent / ("fibonacci-test-" + std::to_string(random()));
        if (fs::create_directory(candidate)) {
            return candidate;
        }
    }
#else
    std::string pattern = (parent / "fibonacci-test-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) {
        throw std::system_error(errno, std::generic_category(), "mkdtemp " + pattern);
    }
    return pattern;
#endif
}

} // namespace

ScratchDirectory::ScratchDirectory(const fs::path& parent) : previous_(fs::current_path()) {
    path_ = fs::absolute(MakeUniqueDirectory(parent));
    fs::current_path(path_);
}

ScratchDirectory::~ScratchDirectory() {
    std::error_code ignored;
    fs::current_path(previous_, ignored);
    fs::remove_all(path_, ignored);
}
