#pragma once
// The library's string value: UTF-8 bytes plus the platform's own string made from
// them on first demand, so that text drawn again and again is converted once. Only
// a real change of the bytes drops the cached platform string.
#include <cstddef>
#include <string>

#include "lyrgui/lib/platform/iplatformstring.h"
#include "lyrgui/lib/sharedpointer.h"

namespace LYRGUI {

class Utf8Text {
public:
    Utf8Text() = default;
    // Null gives the empty text.
    Utf8Text(const char* str);
    Utf8Text(const std::string& str);
    Utf8Text(std::string&& str) noexcept;
    // Copies share the cached platform string.
    Utf8Text(const Utf8Text& other) = default;
    Utf8Text(Utf8Text&& other) noexcept = default;
    ~Utf8Text() noexcept = default;

    Utf8Text& operator=(const Utf8Text& other);
    Utf8Text& operator=(Utf8Text&& other) noexcept;
    Utf8Text& operator=(std::string&& str) noexcept;
    Utf8Text& operator=(const char* str) { return assign(str); }
    Utf8Text& operator=(const std::string& str) { return assign(str); }

    // Nothing happens when the text is already equal (a null C string counts as
    // the empty text but always drops the cache).
    Utf8Text& assign(const char* str);
    Utf8Text& assign(const std::string& str);
    void clear() noexcept;

    // Appending a C string or a byte always drops the cache; an empty standard
    // string changes nothing.
    Utf8Text& operator+=(const char* str);
    Utf8Text& operator+=(const std::string& str);
    Utf8Text& operator+=(char c);
    Utf8Text operator+(const char* str) const;
    Utf8Text operator+(const std::string& str) const;
    Utf8Text operator+(char c) const;

    bool operator==(const Utf8Text& other) const { return str == other.str; }
    bool operator!=(const Utf8Text& other) const { return str != other.str; }
    bool operator==(const std::string& other) const { return str == other; }
    bool operator!=(const std::string& other) const { return str != other; }
    // A null pointer equals nothing.
    bool operator==(const char* other) const { return other && str == other; }
    bool operator!=(const char* other) const { return !(*this == other); }

    const std::string& getString() const { return str; }
    const char* data() const { return str.c_str(); }
    std::size_t length() const { return str.length(); }
    bool empty() const { return str.empty(); }
    const char* begin() const { return str.data(); }
    const char* end() const { return str.data() + str.size(); }

    // Copies at most size - 1 bytes and a terminating NUL; nothing for size 0.
    void copyTo(char* buffer, std::size_t size) const;

    // The cached platform string, made through the platform factory when missing;
    // null when the platform makes none. The text keeps ownership.
    IPlatformString* getPlatformString() const;

private:
    std::string str;
    mutable SharedPointer<IPlatformString> platformStr;
};

} // namespace LYRGUI
