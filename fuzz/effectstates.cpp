// Every effect's saved-state and program readers from arbitrary bytes, as a host would
// hand them over: the first byte picks the effect and the reader (processor state,
// controller component state, program import), the rest is the stream. Whatever loads,
// the next blocks of audio must stay finite and every parameter text must still form.
#include <cmath>
#include <cstdint>
#include <vector>

#include "framework/base/interfaceids.h"
#include "framework/base/interfaceptr.h"
#include "fuzz/fuzzeffects.h"
#include "tools/hostobjects/hostcontext.h"
#include "tools/hostobjects/hostmemorystream.h"
#include "tools/hostobjects/processblock.h"

namespace {

using Fuzz::EffectClasses;
using Fuzz::kEffectCount;
using Fuzz::kEffects;

// Traps instead of using assert, which NDEBUG would remove; the fuzzer sees the trap as a crash
// and keeps the input.
void check(bool ok)
{
    if (!ok)
        __builtin_trap();
}

// Follows a host's order: initialize, set up, activate, load, play, deactivate, terminate. The
// load comes after activation, so the bytes meet a processor already set up for audio.
void loadIntoProcessor(const EffectClasses& classes, const std::vector<uint8_t>& bytes, bool asProgram)
{
    auto object = LYR3::InterfacePtr<LYR3::FUnknown>::adopt(classes.processor(nullptr));
    auto component = LYR3::InterfacePtr<LYR3::IComponent>::query(object.get());
    auto audio = LYR3::InterfacePtr<LYR3::IAudioProcessor>::query(object.get());
    check(component && audio);
    auto context = LYR3::Host::HostContext::make();
    check(component->initialize(context.get()) == LYR3::kResultOk);
    LYR3::SpeakerArrangement stereo = 3;
    audio->acceptBusArrangements(&stereo, 1, &stereo, 1);
    // The 256 and 48000 return in the block and transport below and must change with them.
    LYR3::ProcessSetup setup{LYR3::kRealtime, LYR3::kSample32, 256, 48000.0};
    check(audio->configureProcessing(&setup) == LYR3::kResultOk);
    component->setComponentActive(true);

    auto stream = LYR3::Host::HostMemoryStream::withBytes(bytes);
    if (asProgram) {
        // An effect without this interface skips the import and still has to play the blocks
        // below.
        if (auto programs = LYR3::InterfacePtr<LYR3::IProgramListData>::query(object.get()))
            programs->importProgramData(0, 0, stream.get());
    } else {
        // The result is not checked: refusing a malformed stream is a valid answer, and the audio
        // has to stay finite either way.
        component->restoreState(stream.get());
    }

    // A few blocks of a loud tone with a transport: the loaded values glide in.
    LYR3::Host::ProcessBlock block(LYR3::kSample32, 2, 2, 256);
    block.setTransport(48000.0, 120.0, true);
    for (int b = 0; b < 24; ++b) {
        block.clearInputs();
        // A square wave that flips every 37 samples. The count runs on across blocks, so a block
        // border adds no edge of its own: sample 0 of block 1 counts as 256, 256 / 37 = 6 is even
        // and gives -0.9, and the next flip comes at 259.
        for (int c = 0; c < 2; ++c)
            for (int i = 0; i < 256; ++i)
                block.input32(c)[i] = ((b * 256 + i) / 37 % 2) ? 0.9f : -0.9f;
        if (b % 6 == 0)
            block.inputEvents().addNoteOn(0, 60, 1.0f);
        block.beginBlock(256);
        check(audio->process(&block.data()) == LYR3::kResultOk);
        block.advanceTransport(256);
        for (int c = 0; c < 2; ++c)
            for (int i = 0; i < 256; ++i)
                check(std::isfinite(block.output32(c)[i]));
    }
    component->setComponentActive(false);
    component->terminate();
}

void loadIntoController(const EffectClasses& classes, const std::vector<uint8_t>& bytes)
{
    auto object = LYR3::InterfacePtr<LYR3::FUnknown>::adopt(classes.controller(nullptr));
    auto edit = LYR3::InterfacePtr<LYR3::IEditController>::query(object.get());
    check(edit.get() != nullptr);
    auto context = LYR3::Host::HostContext::make();
    check(edit->initialize(context.get()) == LYR3::kResultOk);
    auto stream = LYR3::Host::HostMemoryStream::withBytes(bytes);
    edit->restoreComponentState(stream.get());
    const int32_t count = edit->countParameters();
    for (int32_t i = 0; i < count; ++i) {
        LYR3::ParameterInfo info{};
        check(edit->describeParameter(i, &info) == LYR3::kResultOk);
        const double v = edit->parameterNormalizedValue(info.id);
        // Both comparisons are false for NaN, so this stops on it as well as on values out of
        // range.
        check(v >= 0.0 && v <= 1.0);
        LYR3::String128 text{};
        edit->parameterValueToText(info.id, v, text);
    }
    edit->terminate();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1)
        return 0;
    // The low four bits choose the effect, the high four the reader: 0x2b gives effect 11 % 9 = 2
    // and reader 2 % 3 = 2, the program import.
    const EffectClasses& classes = kEffects[(data[0] & 0x0f) % kEffectCount];
    const int reader = (data[0] >> 4) % 3;
    // Empty when the input is one byte long, so the readers also meet a stream without data.
    const std::vector<uint8_t> bytes(data + 1, data + size);
    if (reader == 0)
        loadIntoProcessor(classes, bytes, false);
    else if (reader == 1)
        loadIntoController(classes, bytes);
    else
        loadIntoProcessor(classes, bytes, true);
    return 0;
}
