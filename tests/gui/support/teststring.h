#pragma once
// A platform string that keeps the UTF-8 text as it is.
#include <string>

#include "lyrgui/lib/platform/iplatformstring.h"

namespace LYRGUI::TestPlatform {

class TestString : public IPlatformString {
public:
    explicit TestString(const char* text) { setUTF8String(text); }
    void setUTF8String(const char* text) override { utf8 = text ? text : ""; }
    const std::string& text() const { return utf8; }

private:
    std::string utf8;
};

} // namespace LYRGUI::TestPlatform
