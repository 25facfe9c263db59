/*
 * Wraps std::filesystem calls in their error_code forms, so that a file-system error comes back as
 * false and not as an exception.
 */
#include "lyrgui/uidescription/detail/fileoperations.h"

#include <filesystem>
#include <system_error>

namespace LYRGUI::Detail {
namespace {

std::filesystem::path pathOf(const std::string& utf8)
{
    // A path made from a u8string is read as UTF-8 on every platform, while a plain string would
    // be taken in the native narrow encoding.
    return std::filesystem::path(std::u8string(utf8.begin(), utf8.end()));
}

} // namespace

bool fileExists(const std::string& path)
{
    std::error_code error;
    return std::filesystem::exists(pathOf(path), error);
}

bool renameFile(const std::string& from, const std::string& to, bool replace)
{
    std::error_code error;
    if (!replace && std::filesystem::exists(pathOf(to), error))
        return false;
    std::filesystem::rename(pathOf(from), pathOf(to), error);
    // A successful rename clears the code, so an error left by the exists check does not count.
    return !error;
}

bool removeFile(const std::string& path)
{
    std::error_code error;
    return std::filesystem::remove(pathOf(path), error);
}

bool isAbsolutePath(std::string_view path)
{
    if (path.empty())
        return false;
    if (path[0] == '/' || path[0] == '\\')
        return true;
    const char c = path[0];
    return path.size() >= 2 && path[1] == ':' && ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'));
}

} // namespace LYRGUI::Detail
