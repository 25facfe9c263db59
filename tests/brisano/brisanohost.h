#pragma once
// Brisano's processor and controller as a host drives them, with the kernels seeded from
// a fixed value, and the bytes of states and programs worked out field by field.
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <cstring>
#include <vector>

#include "framework/adapters/audioeffectadapter.h"
#include "source/brisano/brisanoeffect.h"
#include "source/brisano/brisanokernel.h"
#include "source/brisano/brisanoparameters.h"
#include "source/classlist.h"
#include "tests/support/effecthost.h"

namespace Corvane::Lyr::Brisano::Testing {

using Bytes = std::vector<uint8_t>;
using LYR3::Testing::Signal;

inline uint32_t fixedSeed() { return 20240611u; }

class Processor : public LYR3::Testing::ProcessorHost {
public:
    explicit Processor(Setup setup = {}, SeedSource seed = fixedSeed)
        : ProcessorHost(createProcessorObject, inactive(setup))
    {
        effect().setSeedSource(seed);
        if (setup.activate) {
            EXPECT_EQ(component->setComponentActive(true), LYR3::kResultOk);
        }
    }

    LYR3::Processor::AudioEffectAdapter<Effect>& adapter()
    {
        return *static_cast<LYR3::Processor::AudioEffectAdapter<Effect>*>(component.get());
    }
    Effect& effect() { return adapter().getEffect(); }
    template <class T, int N>
    const KernelProcessor<T, N>* kernel()
    {
        return dynamic_cast<const KernelProcessor<T, N>*>(effect().kernel.get());
    }

private:
    static Setup inactive(Setup s)
    {
        s.activate = false;
        return s;
    }
};

// Builders of the payload, independent of the effect's own writer.
inline void putLE32(Bytes& b, uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        b.push_back(uint8_t(v >> (8 * i)));
}
inline void putF32(Bytes& b, float f) { putLE32(b, std::bit_cast<uint32_t>(f)); }
inline void putF64(Bytes& b, double d)
{
    const uint64_t v = std::bit_cast<uint64_t>(d);
    for (int i = 0; i < 8; ++i)
        b.push_back(uint8_t(v >> (8 * i)));
}
inline void putBE32(Bytes& b, uint32_t v)
{
    for (int s = 24; s >= 0; s -= 8)
        b.push_back(uint8_t(v >> s));
}
inline void putTag(Bytes& b, const char* t) { b.insert(b.end(), t, t + 4); }

// The values a payload stores, already in its own units (1 - Glide, 8 x Pattern, the
// note-value index).
struct PayloadValues {
    float cutoff[8][16];
    float resonance[8][16];
    float baseCutoff, baseResonance, mix, filterType, oneMinusGlide, output, patternTimesEight, syncRateIndex,
        syncEnable;
    double filterMode, numberOfSteps, hardClip, cutoffRandomness, resonanceRandomness;
};

// One block as the layout gives it: the steps pattern by pattern, the nine globals,
// 64 reserved bytes.
inline void putBlock(Bytes& b, const PayloadValues& v)
{
    for (int p = 0; p < 8; ++p)
        for (int k = 0; k < 16; ++k) {
            putF32(b, v.cutoff[p][k]);
            putF32(b, v.resonance[p][k]);
        }
    for (float f : {v.baseCutoff, v.baseResonance, v.mix, v.filterType, v.oneMinusGlide, v.output, v.patternTimesEight,
                    v.syncRateIndex, v.syncEnable})
        putF32(b, f);
    b.insert(b.end(), 64, 0);
}

// The payload of `length` bytes: 10116, 10140 or 10156.
inline Bytes payload(const PayloadValues& v, size_t length = 10156)
{
    Bytes b;
    for (int i = 0; i < 9; ++i)
        putBlock(b, v);
    if (length >= 10140)
        for (double d : {v.filterMode, v.numberOfSteps, v.hardClip})
            putF64(b, d);
    if (length >= 10156)
        for (double d : {v.cutoffRandomness, v.resonanceRandomness})
            putF64(b, d);
    return b;
}

// The state chunk around a payload: the "LyrW" header (or none), an opaque bank.
inline Bytes stateChunk(const Bytes& data, bool bypass = false, int32_t currentProgram = 0, bool header = true)
{
    Bytes b;
    if (header) {
        putTag(b, "LyrW");
        putBE32(b, 8);
        putBE32(b, 1);
        putBE32(b, bypass ? 1 : 0);
    }
    putTag(b, "CcnK");
    putBE32(b, uint32_t(152 + data.size()));
    putTag(b, "FBCh");
    putBE32(b, 2);
    putTag(b, "BRSN");
    putBE32(b, 0);
    putBE32(b, 1);
    putBE32(b, uint32_t(currentProgram));
    b.insert(b.end(), 124, 0);
    putBE32(b, uint32_t(data.size()));
    b.insert(b.end(), data.begin(), data.end());
    return b;
}

// A program chunk of opaque data ("FPCh").
inline Bytes programChunk(const Bytes& data, const char* id = "BRSN")
{
    Bytes b;
    putTag(b, "CcnK");
    putBE32(b, uint32_t(52 + data.size()));
    putTag(b, "FPCh");
    putBE32(b, 1);
    putTag(b, id);
    putBE32(b, 0);
    putBE32(b, 0);
    b.insert(b.end(), 28, 0);
    putBE32(b, uint32_t(data.size()));
    b.insert(b.end(), data.begin(), data.end());
    return b;
}

// The processor's start values, in the payload's units.
inline PayloadValues processorDefaults()
{
    PayloadValues v{};
    for (int p = 0; p < 8; ++p)
        for (int k = 0; k < 16; ++k) {
            v.cutoff[p][k] = kDefaultCutoffSteps[p][k];
            v.resonance[p][k] = kDefaultResonanceSteps[p][k];
        }
    v.baseCutoff = 0.322175f;
    v.baseResonance = 0.909467f;
    v.mix = 1.0f;
    v.filterType = 0.83871f;
    v.oneMinusGlide = 1.0f;
    v.output = 1.0f;
    v.patternTimesEight = 0.0f;
    v.syncRateIndex = 2.0f;
    v.syncEnable = 1.0f;
    v.filterMode = 0.0;
    v.numberOfSteps = 1.0;
    v.hardClip = 0.0;
    v.cutoffRandomness = 0.0;
    v.resonanceRandomness = 0.0;
    return v;
}

// Constant input of `value` on every channel.
inline Signal constant(int32_t channels, int32_t samples, double value)
{
    return Signal(size_t(channels), std::vector<double>(size_t(samples), value));
}

} // namespace Corvane::Lyr::Brisano::Testing
