#pragma once
// A non-owning view over a NUL-terminated UTF-8 string, with number reading that
// always uses the classic locale (full stop as decimal separator).
#include <cstdint>

#include "lyrgui/lib/utf8text.h"

namespace LYRGUI {

class Utf8TextView {
public:
    Utf8TextView(const char* str) : str(str) {}
    Utf8TextView(const Utf8Text& text) : str(text.data()) {}

    const char* data() const { return str; }

    // Leading white space is passed over and trailing text ignored; 0 when no
    // number can be read. The precision is set on the stream and changes nothing.
    double toDouble(uint32_t precision = 8) const;
    int64_t toInteger() const;

private:
    const char* str;
};

} // namespace LYRGUI
