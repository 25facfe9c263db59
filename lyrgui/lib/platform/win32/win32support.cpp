/*
 * Converts between UTF-8 and UTF-16 in two passes, a first call that measures and a second that
 * fills a buffer of that size; a failing call gives an empty string.
 */
#include "lyrgui/lib/platform/win32/win32support.h"

namespace LYRGUI {

std::wstring toWide(const char* utf8)
{
    if (!utf8 || !*utf8)
        return {};
    const int n = MultiByteToWideChar(CP_UTF8, 0, utf8, -1, nullptr, 0);
    // n counts the terminator: "Gain" gives 5 and is cut to 4 below, and 1 means there is no text.
    if (n <= 1)
        return {};
    std::wstring result(static_cast<size_t>(n), L'\0');
    if (MultiByteToWideChar(CP_UTF8, 0, utf8, -1, result.data(), n) != n)
        return {};
    result.resize(static_cast<size_t>(n - 1));
    return result;
}

std::string toUtf8(const wchar_t* wide, int length)
{
    if (!wide || length == 0)
        return {};
    const int n = WideCharToMultiByte(CP_UTF8, 0, wide, length, nullptr, 0, nullptr, nullptr);
    if (n <= 0)
        return {};
    std::string result(static_cast<size_t>(n), '\0');
    if (WideCharToMultiByte(CP_UTF8, 0, wide, length, result.data(), n, nullptr, nullptr) != n)
        return {};
    // A length of -1 converts the terminator too.
    if (length < 0 && !result.empty() && result.back() == '\0')
        result.pop_back();
    return result;
}

} // namespace LYRGUI
