#pragma once
// Whole files as bytes, named by UTF-8 paths (the commands get their arguments as UTF-8,
// which is not the narrow encoding Windows file names use).

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace LyrHost {

std::filesystem::path utf8Path(const std::string& utf8);
// On failure answers false with a reason.
bool readFileBytes(const std::string& path, std::vector<uint8_t>& bytes, std::string& error);
bool writeFileBytes(const std::string& path, const std::vector<uint8_t>& bytes, std::string& error);

} // namespace LyrHost
