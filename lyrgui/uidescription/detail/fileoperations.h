#pragma once
// The few file-system steps saving takes, on UTF-8 paths.
#include <string>
#include <string_view>

namespace LYRGUI::Detail {

bool fileExists(const std::string& path);
// Without replace, an existing target makes it fail.
bool renameFile(const std::string& from, const std::string& to, bool replace);
bool removeFile(const std::string& path);
// Rooted ("/", "\") or with a drive ("c:").
bool isAbsolutePath(std::string_view path);

} // namespace LYRGUI::Detail
