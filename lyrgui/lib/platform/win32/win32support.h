#pragma once
// Small helpers of the Windows layer: text conversions at the Windows boundary
// (code page 65001) and the COM holder every Windows object is kept in.
#include <windows.h>
#include <ole2.h>

#include <wrl/client.h>

#include <string>

namespace LYRGUI {

template <class T>
using ComPtr = Microsoft::WRL::ComPtr<T>;

// Invalid UTF-8 gives an empty text.
std::wstring toWide(const char* utf8);
inline std::wstring toWide(const std::string& utf8) { return toWide(utf8.c_str()); }
std::string toUtf8(const wchar_t* wide, int length = -1);
inline std::string toUtf8(const std::wstring& wide)
{
    return toUtf8(wide.c_str(), static_cast<int>(wide.size()));
}

} // namespace LYRGUI
