/*
 * Reads and writes whole files in binary mode, so CR LF pairs pass through untranslated on every
 * platform.
 */
#include "Files.h"

#include <fstream>
#include <iterator>
#include <stdexcept>

std::optional<std::string> ReadBytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        return std::nullopt;
    }
    // An existing but empty file gives an empty string, which stays distinct from nullopt.
    return std::string(std::istreambuf_iterator<char>(in), {});
}

std::optional<std::string> ReadLog() {
    return ReadBytes("feb.txt");
}

void WriteBytes(const std::filesystem::path& file, std::string_view bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out.good()) {
        throw std::runtime_error("could not write " + file.string());
    }
}
