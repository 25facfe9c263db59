#include "framework/controller/parameterconversions.h"

#include <algorithm>
#include <cmath>

#include "framework/base/funknown.h"
#include "framework/base/saturate.h"
#include "framework/base/textconvert.h"
#include "framework/base/textfield.h"
#include "framework/controller/numbertext.h"

namespace LYR3::Controller::Conversions {

namespace {

using Corvane::Lyr::saturatingTrunc;

int32_t writeNumber(const std::optional<std::string>& text, String128& out) {
    // A text that does not fit is a failure: the old text must not pass for the value's.
    return text && writeText128(*text, out) ? kResultOk : kResultFalse;
}

// Parses a plain value and accepts it only inside [lo, hi]; NaN is refused too.
std::optional<double> parsePlainIn(const char16_t* text, double lo, double hi) {
    const std::optional<std::string> utf8 = inputText(text);
    if (!utf8)
        return std::nullopt;
    const std::optional<double> p = parseDouble(*utf8);
    if (!p || !(*p >= lo && *p <= hi))
        return std::nullopt;
    return p;
}

// The whole input equals text: same units, then the input's terminator. Reads no
// further into the input than text's length plus one.
bool equalsInput(const std::u16string& text, const char16_t* input) {
    for (size_t i = 0; i < text.size(); ++i)
        if (input[i] != text[i])
            return false;
    return input[text.size()] == u'\0';
}

int32_t writeWhole(const std::u16string& text, String128& out) {
    if (text.size() >= kString128Units || text.find(u'\0') != std::u16string::npos)
        return kResultFalse;
    std::copy(text.begin(), text.end(), out);
    out[text.size()] = u'\0';
    return kResultOk;
}

} // namespace

int32_t listIndex(double x, int32_t n) {
    const int32_t i = saturatingTrunc(double(n) * x);
    return std::min(i, n - 1);
}

Family continuous(double min, double max, int32_t precision) {
    const double span = max - min;
    Family f;
    f.toPlain = [=](double x) { return span * x + min; };
    f.toNormalized = [=](double p) { return (p - min) / span; };
    f.toString = [=](double x, String128& out) { return writeNumber(formatFixed(span * x + min, precision), out); };
    f.fromString = [=](const char16_t* text, double& x) {
        const std::optional<double> p = parsePlainIn(text, min, max);
        if (!p)
            return kResultFalse;
        x = (*p - min) / span;
        return kResultOk;
    };
    return f;
}

Family stepped(int32_t count, int32_t offset) {
    const int32_t s = count - 1;
    const auto step = [=](double x) { return int64_t(std::min(saturatingTrunc(double(count) * x), s)) + offset; };
    Family f;
    f.toPlain = [=](double x) { return double(step(x)); };
    f.toNormalized = [=](double p) { return (p - offset) / s; };
    f.toString = [=](double x, String128& out) { return writeNumber(formatInteger(step(x)), out); };
    f.fromString = [=](const char16_t* text, double& x) {
        const std::optional<std::string> utf8 = inputText(text);
        if (!utf8)
            return kResultFalse;
        const std::optional<int32_t> v = parseInt32(*utf8);
        if (!v || int64_t(*v) < offset || int64_t(*v) > int64_t(offset) + s)
            return kResultFalse;
        x = (int64_t(*v) - offset) / double(s);
        return kResultOk;
    };
    return f;
}

Family list(SharedTexts texts) {
    Family f;
    f.toPlain = [texts](double x) {
        const int32_t n = int32_t(texts->size());
        return double(listIndex(x, n));
    };
    f.toNormalized = [texts](double p) { return p / double(int32_t(texts->size()) - 1); };
    f.toString = [texts](double x, String128& out) {
        const int32_t n = int32_t(texts->size());
        const int32_t i = listIndex(x, n);
        if (i < 0 || i >= n)
            return kResultFalse;
        // Long entries are shown cut to what the field holds.
        copyUtf16Truncated((*texts)[size_t(i)], out, kString128Units);
        return kResultOk;
    };
    f.fromString = [texts](const char16_t* text, double& x) {
        if (!text)
            return kResultFalse;
        const int32_t n = int32_t(texts->size());
        for (int32_t i = 0; i < n; ++i) {
            if (equalsInput((*texts)[size_t(i)], text)) {
                x = double(i) / double(n - 1);
                return kResultOk;
            }
        }
        return kResultFalse;
    };
    return f;
}

Family onOff(SharedText offText, SharedText onText) {
    const auto k = [](double x) { return std::min(saturatingTrunc(2.0 * x), 1); };
    Family f;
    f.toPlain = [=](double x) { return double(k(x)); };
    f.toNormalized = [](double p) { return p; };
    f.toString = [=](double x, String128& out) { return writeWhole(k(x) != 0 ? *onText : *offText, out); };
    f.fromString = [=](const char16_t* text, double& x) {
        if (!text)
            return kResultFalse;
        if (equalsInput(*onText, text))
            x = 1.0;
        else if (equalsInput(*offText, text))
            x = 0.0;
        else
            return kResultFalse;
        return kResultOk;
    };
    return f;
}

Family powerTaper(const PowerTaper* taper, int32_t precision) {
    const auto plain = [taper](double x) { return taper->a * std::pow(taper->d * (x - taper->e), taper->q) + taper->lo; };
    const auto normalized = [taper](double p) { return taper->c * std::pow(taper->b * (p - taper->lo), taper->r) + taper->e; };
    Family f;
    f.toPlain = plain;
    f.toNormalized = normalized;
    f.toString = [=](double x, String128& out) { return writeNumber(formatFixed(plain(x), precision), out); };
    f.fromString = [=](const char16_t* text, double& x) {
        const std::optional<double> p = parsePlainIn(text, taper->lo, taper->hi);
        if (!p)
            return kResultFalse;
        x = normalized(*p);
        return kResultOk;
    };
    return f;
}

} // namespace LYR3::Controller::Conversions
