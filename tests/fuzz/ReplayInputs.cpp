// Runs every file in the folders named on the command line through the fuzz check once,
// without the fuzzer: the seed corpus and every input that ever failed.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

// The fuzz check, under the entry point name that libFuzzer calls; main below takes the fuzzer's
// place.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace {

std::vector<std::uint8_t> ReadBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

} // namespace

int main(int argc, char** argv) {
    std::size_t replayed = 0;
    for (int arg = 1; arg < argc; ++arg) {
        const std::filesystem::path folder = argv[arg];
        if (!std::filesystem::is_directory(folder)) {
            std::fprintf(stderr, "no such folder: %s\n", argv[arg]);
            return 1;
        }
        std::vector<std::filesystem::path> inputs;
        for (const auto& entry : std::filesystem::directory_iterator(folder)) {
            if (entry.is_regular_file()) {
                inputs.push_back(entry.path());
            }
        }
        // Directory iteration has no set order; sorting replays the inputs of a folder in the same
        // order on each run.
        std::sort(inputs.begin(), inputs.end());
        for (const auto& input : inputs) {
            const std::vector<std::uint8_t> bytes = ReadBytes(input);
            // The result is dropped, so a failed check has to end the process itself: the "agree"
            // line below is reached once every call for this folder has returned. An empty file is
            // passed with size 0.
            LLVMFuzzerTestOneInput(bytes.data(), bytes.size());
        }
        std::printf("%s: %zu inputs agree\n", argv[arg], inputs.size());
        replayed += inputs.size();
    }
    // No arguments, or just folders without regular files, counts as a failure, so a run that
    // checked nothing cannot pass.
    if (replayed == 0) {
        std::fprintf(stderr, "nothing to replay\n");
        return 1;
    }
    return 0;
}
