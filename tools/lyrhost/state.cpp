// lyrhost state BUNDLE EFFECT save FILE [--set ID=VALUE]...
// lyrhost state BUNDLE EFFECT load FILE
// lyrhost state BUNDLE EFFECT program FILE (see stateprogram.h)
// save: a new processor, optionally given parameter values, stores its state in FILE.
// load: a new processor restores FILE and stores it again (the line "processor: ..." says
// whether that gives FILE's bytes back); a new controller reads FILE as its component state
// and every parameter is printed as "ID<tab>TITLE<tab>TEXT" (the text with its units).
#include <cstdio>
#include <string>
#include <vector>

#include "framework/base/textconvert.h"
#include "tools/hostobjects/hostmemorystream.h"
#include "tools/lyrhost/bundle.h"
#include "tools/lyrhost/effectsession.h"
#include "tools/lyrhost/filebytes.h"
#include "tools/lyrhost/stateprogram.h"

namespace LyrHost {

namespace {

int usage()
{
    std::fprintf(stderr, "usage: lyrhost state BUNDLE EFFECT save FILE [--set ID=VALUE]...\n"
                         "       lyrhost state BUNDLE EFFECT load FILE\n");
    return kExitUsage;
}

std::string utf8(const char16_t* text) { return LYR3::utf16ToUtf8(text).value_or(std::string()); }

int fail(const std::string& error)
{
    std::fprintf(stderr, "lyrhost: %s\n", error.c_str());
    return kExitFailed;
}

int save(EffectSession& session, const std::string& file)
{
    auto stream = LYR3::Host::HostMemoryStream::make();
    if (const int32_t r = session.component()->storeState(stream.get()); r != LYR3::kResultOk)
        return fail("the processor did not store its state (result " + std::to_string(r) + ")");
    std::string error;
    if (!writeFileBytes(file, stream->bytes(), error))
        return fail(error);
    std::printf("saved %zu bytes: %s\n", stream->bytes().size(), file.c_str());
    return kExitOk;
}

int load(EffectSession& session, const std::string& file)
{
    std::vector<uint8_t> bytes;
    std::string error;
    if (!readFileBytes(file, bytes, error))
        return fail(error);

    auto stream = LYR3::Host::HostMemoryStream::withBytes(bytes);
    if (session.component()->restoreState(stream.get()) != LYR3::kResultOk)
        return fail("the processor refused the state in " + file);
    session.apply({});  // the processor takes the loaded values with its next block
    auto again = LYR3::Host::HostMemoryStream::make();
    const bool same = session.component()->storeState(again.get()) == LYR3::kResultOk && again->bytes() == bytes;
    std::printf("processor: state restored; stored again it is %s\n", same ? "the same" : "different");

    auto controller = session.createController(error);
    if (!controller)
        return fail(error);
    stream->rewind();
    const int32_t read = controller->restoreComponentState(stream.get());
    int status = kExitOk;
    if (read != LYR3::kResultOk) {
        std::fprintf(stderr, "lyrhost: the controller refused the state in %s\n", file.c_str());
        status = kExitFailed;
    } else {
        const int32_t count = controller->countParameters();
        for (int32_t i = 0; i < count; ++i) {
            LYR3::ParameterInfo info{};
            if (controller->describeParameter(i, &info) != LYR3::kResultOk)
                continue;
            LYR3::String128 text{};
            const double value = controller->parameterNormalizedValue(info.id);
            std::string shown = controller->parameterValueToText(info.id, value, text) == LYR3::kResultOk
                                    ? utf8(text)
                                    : std::to_string(value);
            const std::string units = utf8(info.units);
            if (!units.empty())
                shown += " " + units;
            std::printf("%u\t%s\t%s\n", static_cast<unsigned>(info.id), utf8(info.title).c_str(), shown.c_str());
        }
    }
    controller->terminate();
    return status;
}

} // namespace

int runState(const std::vector<std::string>& args)
{
    if (args.size() >= 3 && args[2] == "program")
        return runStateProgram(args);
    if (args.size() < 4 || (args[2] != "save" && args[2] != "load"))
        return usage();
    const bool saving = args[2] == "save";
    std::vector<ParameterSetting> settings;
    for (size_t i = 4; i < args.size(); ++i) {
        ParameterSetting s;
        if (!saving || args[i] != "--set" || i + 1 >= args.size() || !parseParameterSetting(args[i + 1], s))
            return usage();
        settings.push_back(s);
        ++i;
    }

    Bundle bundle;
    std::string error;
    if (!bundle.open(args[0], error))
        return fail(error);
    EffectSession session;
    if (!session.create(bundle, args[1], error) || !session.start(2, 44100.0, LYR3::kSample32, 256, error))
        return fail(error);
    if (!saving)
        return load(session, args[3]);
    session.apply(settings);
    return save(session, args[3]);
}

} // namespace LyrHost
