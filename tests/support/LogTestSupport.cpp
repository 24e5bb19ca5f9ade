/*
 * Counts open descriptors through /proc/self/fd and turns a raised Exception into its text.
 */
#include "LogTestSupport.h"

#include "Exceptions.h"

namespace fs = std::filesystem;

#ifndef _WIN32
int CountOpenDescriptors() {
    int count = 0;
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator("/proc/self/fd")) {
        // The count includes the descriptor that the iteration itself holds open.
        ++count;
    }
    return count;
}
#endif

std::string MessageOf(const std::function<void()>& step) {
    try {
        step();
    } catch (const Exception& error) {
        return error.what();
    }
    return "";
}
