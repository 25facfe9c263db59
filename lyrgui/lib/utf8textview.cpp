/*
 * Reads numbers through a string stream fixed to the classic locale, so the program's global
 * locale has no say.
 */
#include "lyrgui/lib/utf8textview.h"

#include <locale>
#include <sstream>

namespace LYRGUI {
namespace {

template <typename T>
T readNumber(const char* str, uint32_t precision)
{
    if (!str)
        return 0;
    std::istringstream stream(str);
    stream.imbue(std::locale::classic());
    stream.precision(precision);
    T value = 0;
    stream >> value;
    // A number out of range also sets the fail bit and gives 0, not the clamped value.
    return stream.fail() ? 0 : value;
}

} // namespace

double Utf8TextView::toDouble(uint32_t precision) const
{
    return readNumber<double>(str, precision);
}

int64_t Utf8TextView::toInteger() const { return readNumber<int64_t>(str, 8); }

} // namespace LYRGUI
