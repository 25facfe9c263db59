/*
 * Keeps the UTF-8 bytes and the platform string made from them in step. A path that changes the
 * bytes either drops the cached platform string or takes over the one belonging to the new bytes,
 * and getPlatformString makes a fresh one on the next demand. A mutator added here has to do the
 * same, or the platform would be handed the old text.
 */
#include "lyrgui/lib/utf8text.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "lyrgui/lib/platform/iplatformfactory.h"
#include "lyrgui/lib/platform/platformfactory.h"

namespace LYRGUI {

Utf8Text::Utf8Text(const char* s) : str(s ? s : "") {}

Utf8Text::Utf8Text(const std::string& s) : str(s) {}

Utf8Text::Utf8Text(std::string&& s) noexcept : str(std::move(s)) {}

Utf8Text& Utf8Text::operator=(const Utf8Text& other)
{
    if (this != &other) {
        str = other.str;
        if (platformStr.get() != other.platformStr.get())
            platformStr = other.platformStr;
    }
    return *this;
}

Utf8Text& Utf8Text::operator=(Utf8Text&& other) noexcept
{
    if (this != &other) {
        str = std::move(other.str);
        platformStr = std::move(other.platformStr);
    }
    return *this;
}

Utf8Text& Utf8Text::operator=(std::string&& s) noexcept
{
    str = std::move(s);
    platformStr.reset();
    return *this;
}

Utf8Text& Utf8Text::assign(const char* s)
{
    // The early return keeps the cache, and it also covers a text that is assigned its own data().
    if (s && str == s)
        return *this;
    str = s ? s : "";
    platformStr.reset();
    return *this;
}

Utf8Text& Utf8Text::assign(const std::string& s)
{
    if (str == s)
        return *this;
    str = s;
    platformStr.reset();
    return *this;
}

void Utf8Text::clear() noexcept
{
    str.clear();
    platformStr.reset();
}

Utf8Text& Utf8Text::operator+=(const char* s)
{
    if (s)
        str += s;
    platformStr.reset();
    return *this;
}

Utf8Text& Utf8Text::operator+=(const std::string& s)
{
    if (!s.empty()) {
        str += s;
        platformStr.reset();
    }
    return *this;
}

Utf8Text& Utf8Text::operator+=(char c)
{
    str += c;
    platformStr.reset();
    return *this;
}

Utf8Text Utf8Text::operator+(const char* s) const
{
    // The copy shares this text's platform string until the append drops the result's reference;
    // this text keeps its own.
    Utf8Text result(*this);
    result += s;
    return result;
}

Utf8Text Utf8Text::operator+(const std::string& s) const
{
    Utf8Text result(*this);
    result += s;
    return result;
}

Utf8Text Utf8Text::operator+(char c) const
{
    Utf8Text result(*this);
    result += c;
    return result;
}

void Utf8Text::copyTo(char* buffer, std::size_t size) const
{
    if (!buffer || size == 0)
        return;
    // Cuts by bytes, not by code points: a text of five bytes and a buffer of size 4 give three
    // bytes and the NUL.
    const std::size_t n = std::min(size - 1, str.size());
    std::memcpy(buffer, str.data(), n);
    buffer[n] = 0;
}

IPlatformString* Utf8Text::getPlatformString() const
{
    // When no string could be made the cache stays empty, so the next call tries again.
    if (!platformStr) {
        if (IPlatformFactory* factory = getPlatformFactory())
            platformStr = factory->createString(str.c_str());
    }
    return platformStr.get();
}

} // namespace LYRGUI
