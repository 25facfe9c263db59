// Texts a host types into a parameter, from arbitrary bytes: the number parsers and the
// UTF-8/UTF-16 conversions directly, and every parameter's text-to-value conversion of
// every effect's controller. The first byte picks the reader; for the controllers the
// second picks the effect, and the rest is the text as UTF-8 or as raw UTF-16 units.
// A text that reads gives a normalized value that forms a text again; a refused one
// leaves the output untouched.
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "framework/base/interfaceids.h"
#include "framework/base/interfaceptr.h"
#include "framework/base/textconvert.h"
#include "framework/controller/numbertext.h"
#include "fuzz/fuzzeffects.h"
#include "tools/hostobjects/hostcontext.h"

namespace {

using Fuzz::kEffectCount;

void check(bool ok)
{
    if (!ok)
        __builtin_trap();
}

// Controllers keep no state across text conversions: one of each for the whole run.
struct Controller {
    LYR3::InterfacePtr<LYR3::IEditController> edit;
    std::vector<LYR3::ParamID> ids;
};

Controller& controller(size_t index)
{
    static Controller controllers[kEffectCount];
    static LYR3::InterfacePtr<LYR3::Host::HostContext> context = LYR3::Host::HostContext::make();
    Controller& c = controllers[index];
    if (!c.edit) {
        auto object = LYR3::InterfacePtr<LYR3::FUnknown>::adopt(Fuzz::kEffects[index].controller(nullptr));
        c.edit = LYR3::InterfacePtr<LYR3::IEditController>::query(object.get());
        check(c.edit && c.edit->initialize(context.get()) == LYR3::kResultOk);
        for (int32_t i = 0; i < c.edit->countParameters(); ++i) {
            LYR3::ParameterInfo info{};
            check(c.edit->describeParameter(i, &info) == LYR3::kResultOk);
            c.ids.push_back(info.id);
        }
    }
    return c;
}

void parseEverywhere(Controller& c, const std::u16string& text)
{
    for (LYR3::ParamID id : c.ids) {
        const double untouched = -7.0;
        double v = untouched;
        const int32_t result = c.edit->parameterTextToValue(id, text.c_str(), &v);
        if (result != LYR3::kResultOk) {
            check(v == untouched);
            continue;
        }
        check(v >= 0.0 && v <= 1.0);
        LYR3::String128 shown{};
        check(c.edit->parameterValueToText(id, v, shown) == LYR3::kResultOk);
        check(LYR3::boundedLength(shown, 128) < 128);
        double again = untouched;
        c.edit->parameterTextToValue(id, shown, &again);
        check(again == untouched || (again >= 0.0 && again <= 1.0));
    }
}

void parseDirectly(const uint8_t* data, size_t size)
{
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    const LYR3::StringView view(bytes.data(), bytes.size());

    if (const auto d = LYR3::Controller::parseDouble(view)) {
        for (int32_t precision : {0, 1, 3, 6}) {
            const auto text = LYR3::Controller::formatFixed(*d, precision);
            if (!text || !std::isfinite(*d) || std::fabs(*d) > 1e12)
                continue;
            const auto back = LYR3::Controller::parseDouble(LYR3::StringView(text->data(), text->size()));
            // A rounded zero may read as no number at all only if it underflows: it must not.
            check(back.has_value());
            check(std::fabs(*back - *d) <= 0.5 * std::pow(10.0, -precision) + std::fabs(*d) * 1e-15);
        }
    }
    if (const auto i = LYR3::Controller::parseInt32(view)) {
        const std::string text = LYR3::Controller::formatInteger(*i);
        const auto back = LYR3::Controller::parseInt32(LYR3::StringView(text.data(), text.size()));
        check(back && *back == *i);
    }

    // UTF-8 -> UTF-16 -> UTF-8 gives the bytes back; the reverse gives the units back.
    if (const auto units = LYR3::utf8ToUtf16(view)) {
        const auto back = LYR3::utf16ToUtf8(std::u16string_view(*units));
        check(back && *back == bytes);
        LYR3::String128 field;
        std::memset(field, 0x55, sizeof(field));
        const bool stored = LYR3::Controller::writeText128(view, field);
        check(stored == (units->size() < 128));
        if (stored)
            check(field[units->size()] == 0 && std::memcmp(field, units->data(), units->size() * 2) == 0);
    }
    std::u16string units(size / 2, u'\0');
    std::memcpy(units.data(), data, units.size() * 2);
    if (const auto utf8 = LYR3::utf16ToUtf8(std::u16string_view(units))) {
        const auto back = LYR3::utf8ToUtf16(LYR3::StringView(utf8->data(), utf8->size()));
        check(back && *back == units);
    }
    // A host text without terminator: never read past the reader's bound.
    std::vector<char16_t> unterminated(units.begin(), units.end());
    for (char16_t& u : unterminated)
        if (u == 0)
            u = u'x';
    if (unterminated.size() >= LYR3::Controller::kMaxInputUnits)
        LYR3::Controller::inputText(unterminated.data());
    unterminated.push_back(0);
    LYR3::Controller::inputText(unterminated.data());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1)
        return 0;
    const int reader = data[0] % 3;
    if (reader == 0) {
        parseDirectly(data + 1, size - 1);
        return 0;
    }
    if (size < 2)
        return 0;
    Controller& c = controller(data[1] % kEffectCount);
    const uint8_t* text = data + 2;
    const size_t length = size - 2;
    std::u16string units;
    if (reader == 1) {
        // UTF-8 as typed; malformed bytes are passed on one unit per byte.
        const std::string utf8(reinterpret_cast<const char*>(text), length);
        units = LYR3::utf8ToUtf16(LYR3::StringView(utf8.data(), utf8.size())).value_or(std::u16string(utf8.begin(), utf8.end()));
    } else {
        units.assign(length / 2, u'\0');
        std::memcpy(units.data(), text, units.size() * 2);
    }
    // The host's text ends at its first zero unit.
    units = units.substr(0, units.find(u'\0'));
    parseEverywhere(c, units);
    return 0;
}
