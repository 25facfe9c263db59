#pragma once
// The platform string: a UTF-16 copy of a UTF-8 text for Windows calls. The buffer
// only grows (at least 256 bytes), so short texts set again and again reuse it.
#include <cstdint>

#include "lyrgui/lib/platform/iplatformstring.h"

namespace LYRGUI {

class WinString : public IPlatformString {
public:
    explicit WinString(const char* utf8String);
    ~WinString() noexcept override;

    void setUTF8String(const char* utf8String) override;

    // Null before the first text.
    const wchar_t* getWideString() const { return wideString; }
    // In bytes.
    uint32_t getCapacity() const { return capacity; }

private:
    wchar_t* wideString{nullptr};
    uint32_t capacity{0};
};

} // namespace LYRGUI
