/*
 * Converts between the controls' UTF-8 and the parameter's String128, reporting failure as false
 * in one direction and as the current value in the other.
 */
#include "framework/editor/parametertext.h"

#include <algorithm>
#include <cstring>

#include "framework/base/textconvert.h"
#include "framework/base/textfield.h"

namespace LYR3::UI {

namespace {

// In UTF-8 these bytes have the form 10xxxxxx, and the mask keeps the top two bits.
bool isContinuationByte(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

} // namespace

bool valueTextOfParameter(const Controller::Parameter& parameter, double normalized, char* buffer,
                          size_t capacity)
{
    if (!buffer || capacity == 0)
        return false;
    std::memset(buffer, 0, capacity);
    if (!parameter.hasToString())
        return false;
    String128 text{};
    if (parameter.toString(normalized, text) != kResultOk)
        return false;
    const auto utf8 = utf16ToUtf8(text, kString128Units);
    if (!utf8)
        return false;
    // With capacity 3, a text of bytes 61 C3 A9 starts at length 2; A9 is a continuation byte, so
    // the length drops to 1 and only 61 is copied. The last byte stays zero from the memset.
    size_t length = std::min(utf8->size(), capacity - 1);
    // A cut inside a sequence would leave a broken character behind.
    if (length < utf8->size())
        while (length > 0 && isContinuationByte((*utf8)[length]))
            --length;
    std::memcpy(buffer, utf8->data(), length);
    return true;
}

double valueOfParameterText(const Controller::Parameter& parameter, std::string_view utf8)
{
    const double current = parameter.normalizedValue();
    if (!parameter.hasFromString())
        return current;
    String128 text{};
    if (!copyToStringTruncated(utf8, text, kString128Units))
        return current;
    double value = current;
    // On failure current is returned, not value, which the call may have changed.
    if (parameter.fromString(text, value) != kResultOk)
        return current;
    return value;
}

} // namespace LYR3::UI
