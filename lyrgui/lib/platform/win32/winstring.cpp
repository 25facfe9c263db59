#include "lyrgui/lib/platform/win32/winstring.h"

#include <windows.h>

#include <algorithm>
#include <cstdlib>

namespace LYRGUI {

WinString::WinString(const char* utf8String) { setUTF8String(utf8String); }

WinString::~WinString() noexcept { std::free(wideString); }

void WinString::setUTF8String(const char* utf8String)
{
    if (!utf8String) {
        if (wideString)
            wideString[0] = 0;
        return;
    }
    const int units = MultiByteToWideChar(CP_UTF8, 0, utf8String, -1, nullptr, 0);
    const uint64_t needed = 2ull * static_cast<uint64_t>(std::max(units, 0)) + 2ull;
    if (needed > UINT32_MAX)
        return;
    if (capacity < needed) {
        std::free(wideString);
        capacity = std::max<uint32_t>(static_cast<uint32_t>(needed), 256u);
        wideString = static_cast<wchar_t*>(std::malloc(capacity));
        if (!wideString) {
            capacity = 0;
            return;
        }
    }
    const int maxUnits = static_cast<int>(capacity / sizeof(wchar_t));
    if (units <= 0 || MultiByteToWideChar(CP_UTF8, 0, utf8String, -1, wideString, maxUnits) <= 0)
        wideString[0] = 0;
}

} // namespace LYRGUI
