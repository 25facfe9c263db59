// lyrhost params BUNDLE EFFECT [--channels N] [--units] [--text ID=NORM]... [--parse ID=TEXT]...
// Sets an effect up as a host does: its processor and controller made and initialised,
// connected both ways through relays of the host (each side's messages reach the other),
// the processor's state handed to the controller as its component state, then N channels
// negotiated (default 2) and processing set up and activated. Then prints, one tab-separated
// line per parameter in the host's order:
//     INDEX  ID  TITLE  UNITS  FLAGS  UNIT-ID  TEXT
// (FLAGS in hex, TEXT the text of the current value). --units first lists the units,
//     unit  INDEX  ID  PARENT-ID  NAME  PROGRAM-LIST-ID
// and adds each parameter's unit name as an eighth column. --text and --parse print
// only their conversions, one line each: the text of a normalized value, or the
// normalized value a text reads as.
#include <charconv>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "framework/base/implementsimpl.h"
#include "framework/base/interfaceids.h"
#include "framework/base/interfaceptr.h"
#include "framework/base/textconvert.h"
#include "framework/interfaces/iunitinfo.h"
#include "tools/hostobjects/hostmemorystream.h"
#include "tools/lyrhost/bundle.h"
#include "tools/lyrhost/effectsession.h"

namespace LyrHost {

namespace {

int usage()
{
    std::fprintf(stderr, "usage: lyrhost params BUNDLE EFFECT [--channels N] [--units] [--text ID=NORM]... "
                         "[--parse ID=TEXT]...\n"
                         "  N is 1 to 64 (default 2); NORM is a normalized value (0 to 1)\n");
    return kExitUsage;
}

int fail(const std::string& error)
{
    std::fprintf(stderr, "lyrhost: %s\n", error.c_str());
    return kExitFailed;
}

std::string utf8(const char16_t* text, size_t units = 128)
{
    return LYR3::utf16ToUtf8(text, units).value_or(std::string("?"));
}

// Hands each message on to the other half, as a host's connection relay does.
class Relay : public LYR3::QIM::ImplementsImpl<LYR3::QIM::Detail::QueryInterfaceEnd<LYR3::QIM::Detail::RefCounted>,
                                               LYR3::QIM::Directly<LYR3::IConnectionPoint>> {
public:
    static LYR3::InterfacePtr<Relay> to(LYR3::IConnectionPoint* target)
    {
        auto relay = LYR3::InterfacePtr<Relay>::adopt(new Relay);
        relay->target_ = target;
        return relay;
    }
    int32_t connectPeer(LYR3::IConnectionPoint*) override { return LYR3::kResultOk; }
    int32_t disconnectPeer(LYR3::IConnectionPoint*) override { return LYR3::kResultOk; }
    int32_t receiveMessage(LYR3::IHostMessage* message) override
    {
        return target_ ? target_->receiveMessage(message) : LYR3::kResultFalse;
    }
    void cut() { target_ = nullptr; }

private:
    Relay() = default;
    LYR3::IConnectionPoint* target_ = nullptr; // the session holds the target
};

struct Conversion {
    bool toText = true;
    uint32_t id = 0;
    double value = 0.0;
    std::string text;
};

struct Options {
    std::string bundle, effect;
    int32_t channels = 2;
    bool units = false;
    std::vector<Conversion> conversions;
};

bool parseId(std::string_view text, uint32_t& id)
{
    const auto r = std::from_chars(text.data(), text.data() + text.size(), id);
    return !text.empty() && r.ec == std::errc() && r.ptr == text.data() + text.size();
}

bool parseOptions(const std::vector<std::string>& args, Options& o)
{
    std::vector<std::string> positional;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        const bool hasValue = i + 1 < args.size();
        if (a == "--units") {
            o.units = true;
        } else if (a == "--channels" && hasValue) {
            if (!parseCount(args[++i], 64, o.channels))
                return false;
        } else if (a == "--text" && hasValue) {
            ParameterSetting s;
            if (!parseParameterSetting(args[++i], s)) {
                std::fprintf(stderr, "lyrhost: --text wants ID=NORM with NORM from 0 to 1, not '%s'\n", args[i].c_str());
                return false;
            }
            o.conversions.push_back({true, s.id, s.value, {}});
        } else if (a == "--parse" && hasValue) {
            const std::string& v = args[++i];
            const size_t eq = v.find('=');
            Conversion c{false, 0, 0.0, {}};
            if (eq == std::string::npos || !parseId(std::string_view(v).substr(0, eq), c.id)) {
                std::fprintf(stderr, "lyrhost: --parse wants ID=TEXT, not '%s'\n", v.c_str());
                return false;
            }
            c.text = v.substr(eq + 1);
            o.conversions.push_back(c);
        } else if (a.rfind("--", 0) == 0) {
            return false;
        } else {
            positional.push_back(a);
        }
    }
    if (positional.size() != 2)
        return false;
    o.bundle = positional[0];
    o.effect = positional[1];
    return true;
}

std::string formatNormalized(double v)
{
    char text[32];
    const auto r = std::to_chars(text, text + sizeof text, v);
    return std::string(text, r.ptr);
}

int convert(LYR3::IEditController& controller, const std::vector<Conversion>& conversions)
{
    for (const Conversion& c : conversions) {
        if (c.toText) {
            LYR3::String128 text{};
            const int32_t r = controller.parameterValueToText(c.id, c.value, text);
            if (r != LYR3::kResultOk)
                return fail("no text for parameter " + std::to_string(c.id) + " at " + formatNormalized(c.value) +
                            " (result " + std::to_string(r) + ")");
            std::printf("%s\n", utf8(text).c_str());
        } else {
            const std::u16string text = LYR3::utf8ToUtf16(c.text).value_or(std::u16string());
            double value = 0.0;
            const int32_t r = controller.parameterTextToValue(c.id, text.c_str(), &value);
            if (r != LYR3::kResultOk)
                return fail("parameter " + std::to_string(c.id) + " does not read '" + c.text + "' (result " +
                            std::to_string(r) + ")");
            std::printf("%s\n", formatNormalized(value).c_str());
        }
    }
    return kExitOk;
}

// The unit lines; answers the units by id for the parameter lines.
std::vector<LYR3::UnitRecord> listUnits(LYR3::IEditController& controller)
{
    std::vector<LYR3::UnitRecord> units;
    auto info = LYR3::InterfacePtr<LYR3::IUnitInfo>::query(&controller);
    if (!info) {
        std::printf("units: none (the controller offers no unit information)\n");
        return units;
    }
    const int32_t count = info->unitCount();
    for (int32_t i = 0; i < count; ++i) {
        LYR3::UnitRecord r{};
        if (info->unitRecordAt(i, &r) != LYR3::kResultOk) {
            std::fprintf(stderr, "lyrhost: unit %d cannot be read\n", static_cast<int>(i));
            continue;
        }
        std::printf("unit\t%d\t%d\t%d\t%s\t%d\n", static_cast<int>(i), static_cast<int>(r.id),
                    static_cast<int>(r.parentUnitId), utf8(r.name).c_str(), static_cast<int>(r.programListId));
        units.push_back(r);
    }
    return units;
}

int listParameters(LYR3::IEditController& controller, bool withUnits)
{
    const std::vector<LYR3::UnitRecord> units = withUnits ? listUnits(controller) : std::vector<LYR3::UnitRecord>{};
    const int32_t count = controller.countParameters();
    int status = kExitOk;
    for (int32_t i = 0; i < count; ++i) {
        LYR3::ParameterInfo info{};
        if (controller.describeParameter(i, &info) != LYR3::kResultOk) {
            std::fprintf(stderr, "lyrhost: parameter %d cannot be read\n", static_cast<int>(i));
            status = kExitFailed;
            continue;
        }
        LYR3::String128 text{};
        const double value = controller.parameterNormalizedValue(info.id);
        const std::string shown = controller.parameterValueToText(info.id, value, text) == LYR3::kResultOk
                                      ? utf8(text)
                                      : formatNormalized(value);
        std::printf("%d\t%u\t%s\t%s\t0x%x\t%d\t%s", static_cast<int>(i), static_cast<unsigned>(info.id),
                    utf8(info.title).c_str(), utf8(info.units).c_str(), static_cast<unsigned>(info.flags),
                    static_cast<int>(info.unitId), shown.c_str());
        if (withUnits) {
            std::string unitName = "?";
            for (const LYR3::UnitRecord& u : units)
                if (u.id == info.unitId)
                    unitName = utf8(u.name);
            std::printf("\t%s", unitName.c_str());
        }
        std::printf("\n");
    }
    return status;
}

} // namespace

int runParams(const std::vector<std::string>& args)
{
    Options o;
    if (!parseOptions(args, o))
        return usage();

    Bundle bundle;
    std::string error;
    if (!bundle.open(o.bundle, error))
        return fail(error);
    EffectSession session;
    if (!session.create(bundle, o.effect, error))
        return fail(error);
    auto controller = session.createController(error);
    if (!controller)
        return fail(error);

    // Connected before the buses are negotiated, so that what the processor says about
    // them reaches the controller.
    auto processorPoint = LYR3::InterfacePtr<LYR3::IConnectionPoint>::query(session.component());
    auto controllerPoint = LYR3::InterfacePtr<LYR3::IConnectionPoint>::query(controller.get());
    LYR3::InterfacePtr<Relay> toController, toProcessor;
    if (processorPoint && controllerPoint) {
        toController = Relay::to(controllerPoint.get());
        toProcessor = Relay::to(processorPoint.get());
        if (processorPoint->connectPeer(toController.get()) != LYR3::kResultOk ||
            controllerPoint->connectPeer(toProcessor.get()) != LYR3::kResultOk)
            std::fprintf(stderr, "lyrhost: the processor and controller do not both accept a connection\n");
    } else {
        std::fprintf(stderr, "lyrhost: the processor or the controller has no connection point\n");
    }

    // The processor's state becomes the controller's, as a host passes it on when it opens
    // a song, before it sets up processing; the bus negotiation then tells the controller
    // what the arrangement allows.
    auto stream = LYR3::Host::HostMemoryStream::make();
    if (session.component()->storeState(stream.get()) == LYR3::kResultOk) {
        stream->rewind();
        if (controller->restoreComponentState(stream.get()) != LYR3::kResultOk)
            std::fprintf(stderr, "lyrhost: the controller did not take the processor's state\n");
    } else {
        std::fprintf(stderr, "lyrhost: the processor did not store its state\n");
    }
    int status = kExitOk;
    if (!session.start(o.channels, 44100.0, LYR3::kSample32, 256, error))
        status = fail(error);
    else
        status = o.conversions.empty() ? listParameters(*controller, o.units) : convert(*controller, o.conversions);

    if (toController) {
        processorPoint->disconnectPeer(toController.get());
        controllerPoint->disconnectPeer(toProcessor.get());
        toController->cut();
        toProcessor->cut();
    }
    controller->terminate();
    controller.reset();
    session.stop();
    return status;
}

} // namespace LyrHost
