#pragma once
// Every effect of the bundle driven as a host drives it, in the host's full call order
// (initialize, bus arrangement, set-up, activation, processing state), fed a deterministic
// white noise block by block with transport and a steady run of notes, so that the
// sequencing and gating effects render too.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "framework/base/interfaceids.h"
#include "framework/base/interfaceptr.h"
#include "tests/support/alleffects.h"
#include "tools/hostobjects/hostcontext.h"
#include "tools/hostobjects/processblock.h"

namespace Corvane::Lyr::Testing {

using LYR3::Testing::EffectClass;
using LYR3::Testing::effectClasses;

inline void PrintTo(const EffectClass& effect, std::ostream* os) { *os << effect.name; }
inline std::string effectName(const ::testing::TestParamInfo<EffectClass>& info) { return info.param.name; }

struct HostParameter {
    uint32_t id;
    uint32_t flags;
};

// The parameters a host may write, as the effect's controller lists them.
inline std::vector<HostParameter> hostParameters(const EffectClass& effect)
{
    std::vector<HostParameter> out;
    auto object = LYR3::InterfacePtr<LYR3::FUnknown>::adopt(effect.controller(nullptr));
    auto edit = LYR3::InterfacePtr<LYR3::IEditController>::query(object.get());
    if (!edit)
        return out;
    auto context = LYR3::Host::HostContext::make();
    if (edit->initialize(context.get()) != LYR3::kResultOk)
        return out;
    for (int32_t i = 0; i < edit->countParameters(); ++i) {
        LYR3::ParameterInfo info{};
        if (edit->describeParameter(i, &info) == LYR3::kResultOk && !(info.flags & LYR3::ParameterInfo::kIsReadOnly))
            out.push_back({info.id, info.flags});
    }
    edit->terminate();
    return out;
}

inline bool isBypass(const HostParameter& p) { return (p.flags & LYR3::ParameterInfo::kIsBypass) != 0; }

// Uniform white noise in [-amplitude, amplitude] from an injectable engine.
class WhiteNoise {
public:
    explicit WhiteNoise(uint32_t seed, double amplitude = 0.5) : engine_(seed), amplitude_(amplitude) {}
    double next()
    {
        const double u = double(engine_() - std::minstd_rand::min()) / double(std::minstd_rand::max() - std::minstd_rand::min());
        return amplitude_ * (2.0 * u - 1.0);
    }
    double amplitude() const { return amplitude_; }

private:
    std::minstd_rand engine_;
    double amplitude_;
};

class EffectRun {
public:
    static constexpr int32_t kBlock = 512;
    static constexpr int32_t kNotePeriod = 4096; // a note every 4096 samples, held for half of it

    EffectRun(const EffectClass& effect, int32_t sampleSize, double rate, int32_t channels = 2)
        : rate_(rate), channels_(channels), block_(sampleSize, channels, channels, kBlock)
    {
        auto object = LYR3::InterfacePtr<LYR3::FUnknown>::adopt(effect.processor(nullptr));
        component = LYR3::InterfacePtr<LYR3::IComponent>::query(object.get());
        audio = LYR3::InterfacePtr<LYR3::IAudioProcessor>::query(object.get());
        if (!component || !audio) {
            ADD_FAILURE() << effect.name << ": no processor";
            return;
        }
        LYR3::SpeakerArrangement arrangement = (1ull << channels) - 1;
        LYR3::ProcessSetup setup{LYR3::kRealtime, sampleSize, kBlock, rate};
        const bool initialized = component->initialize(context.get()) == LYR3::kResultOk;
        accepted_ = audio->acceptBusArrangements(&arrangement, 1, &arrangement, 1) == LYR3::kResultOk;
        ready_ = initialized && accepted_ && audio->configureProcessing(&setup) == LYR3::kResultOk &&
                 component->setComponentActive(true) == LYR3::kResultOk &&
                 audio->setProcessingState(true) == LYR3::kResultOk;
        // Every effect takes stereo; other channel counts are each effect's choice.
        if (accepted_ || channels == 2)
            EXPECT_TRUE(ready_) << effect.name << " at " << rate << " with " << channels << " channels";
        block_.setHasContext(true);
        block_.setTransport(rate, 120.0, true);
    }
    ~EffectRun()
    {
        if (!component)
            return;
        audio->setProcessingState(false);
        component->setComponentActive(false);
        component->terminate();
    }
    EffectRun(const EffectRun&) = delete;
    EffectRun& operator=(const EffectRun&) = delete;

    bool ready() const { return ready_; }
    // Whether the effect took the channel count.
    bool accepted() const { return accepted_; }
    int32_t channels() const { return channels_; }
    LYR3::Host::ProcessBlock& block() { return block_; }
    int64_t position() const { return position_; }

    // Values for the next block, at its first sample.
    void setNext(const std::vector<std::pair<uint32_t, double>>& values) { pending_ = values; }

    using Source = std::function<double(int32_t channel, int64_t sample)>;
    using BlockHook = std::function<void(LYR3::Host::ProcessBlock&)>;

    // One block of n samples from source; `before` runs after the block is prepared, just
    // before process. Answers the largest output magnitude (infinity for a non-finite sample).
    double process(int32_t n, const Source& source, const BlockHook& before = {})
    {
        block_.clearInputs();
        for (const auto& [id, v] : pending_)
            block_.inputChanges().add(id, 0, v);
        pending_.clear();
        addNotes(n);
        const bool wide = block_.symbolicSampleSize() == LYR3::kSample64;
        for (int32_t c = 0; c < channels_; ++c)
            for (int32_t i = 0; i < n; ++i) {
                const double x = source(c, position_ + i);
                if (wide)
                    block_.input64(c)[i] = x;
                else
                    block_.input32(c)[i] = float(x);
            }
        block_.setInputSilence(0);
        block_.beginBlock(n);
        if (before)
            before(block_);
        EXPECT_EQ(audio->process(&block_.data()), LYR3::kResultOk);
        block_.advanceTransport(n);
        position_ += n;
        double peak = 0.0;
        for (int32_t c = 0; c < channels_; ++c)
            for (int32_t i = 0; i < n; ++i) {
                const double y = wide ? block_.output64(c)[i] : double(block_.output32(c)[i]);
                peak = std::isfinite(y) ? std::max(peak, std::fabs(y)) : INFINITY;
            }
        return peak;
    }

    // n samples of noise in blocks; answers the largest output magnitude.
    double run(int64_t n, WhiteNoise& noise)
    {
        double peak = 0.0;
        for (int64_t done = 0; done < n;) {
            const int32_t m = int32_t(std::min<int64_t>(kBlock, n - done));
            peak = std::max(peak, process(m, [&](int32_t, int64_t) { return noise.next(); }));
            done += m;
        }
        return peak;
    }

    LYR3::InterfacePtr<LYR3::Host::HostContext> context = LYR3::Host::HostContext::make();
    LYR3::InterfacePtr<LYR3::IComponent> component;
    LYR3::InterfacePtr<LYR3::IAudioProcessor> audio;

private:
    // Note-ons and note-offs on a fixed grid, pitches walking over five octaves.
    void addNotes(int32_t n)
    {
        for (int64_t t = position_; t < position_ + n; ++t) {
            const int64_t k = t / kNotePeriod;
            const int16_t pitch = int16_t(36 + (k * 7) % 60);
            if (t % kNotePeriod == 0)
                block_.inputEvents().addNoteOn(int32_t(t - position_), pitch, 0.8f);
            else if (t % kNotePeriod == kNotePeriod / 2)
                block_.inputEvents().addNoteOff(int32_t(t - position_), pitch);
        }
    }

    double rate_;
    int32_t channels_;
    LYR3::Host::ProcessBlock block_;
    bool accepted_ = false;
    bool ready_ = false;
    int64_t position_ = 0;
    std::vector<std::pair<uint32_t, double>> pending_;
};

} // namespace Corvane::Lyr::Testing
