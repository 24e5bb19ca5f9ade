#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

// A whole file as bytes; nullopt when it does not exist or cannot be read.
std::optional<std::string> ReadBytes(const std::filesystem::path& file);

// feb.txt in the working directory, as ReadBytes gives it.
std::optional<std::string> ReadLog();

// Replaces the file with bytes; throws std::runtime_error when it cannot.
void WriteBytes(const std::filesystem::path& file, std::string_view bytes);
