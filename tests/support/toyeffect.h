/*
 * Scales audio by a gain that bypass blends towards unity, and counts calls and samples for tests
 * to check. Effect sets the defaults, buses and ramp lengths and creates the kernel; the kernel's
 * frame base is given the bypass id, and the kernel supplies the steps that take the gain, blend
 * it and render a sub-block. The answer flags let a test make preparing or terminating fail. Two
 * subclasses each swap one part, the kernel choice or the state format.
 */
#pragma once
// A minimal effect on the processing frame: a gain with bypass. Its kernel keeps a
// sample counter as DSP state and can log the bypass value of each sub-block.
#include <cstdint>
#include <vector>

#include "framework/base/fuid.h"
#include "framework/processor/audioeffect.h"
#include "framework/processor/kernelframe.h"
#include "framework/processor/programlistdatasupport.h"
#include "framework/state/legacyprogramchunk.h"

namespace Corvane::Lyr::Toy {

constexpr uint32_t kGain = 0;
constexpr uint32_t kBypass = 1;
constexpr uint32_t kChunkId = LYR3::fourCharCode("Toy1");
inline const Corvane::FUID kControllerId(0x11223344, 0x55667788, 0x99AABBCC, 0xDDEEFF00);

template <class T, int N>
class KernelProcessor : public KernelFrame<KernelProcessor<T, N>, T, N> {
    using Frame = KernelFrame<KernelProcessor<T, N>, T, N>;

public:
    explicit KernelProcessor(LYR3::Processor::ParameterRampSet& ramps) : Frame(ramps, kBypass) {}

    // Sets wet to the plain gain; the bypass share comes back with the next updateGains. Ids other
    // than kGain are ignored.
    void applyParameter(uint32_t id, const LYR3::Processor::ParameterRamp& ramp)
    {
        if (id == kGain) {
            gain = ramp.currentValue();
            wet = gain;
        }
    }
    // Blends linearly between the gain and unity: with gain 0.5 and b 0.25, wet is 0.375 + 0.25 =
    // 0.625. At b = 1 the input passes unchanged.
    void updateGains(double b)
    {
        wet = (1.0 - b) * gain + b;
        if (bypassLog)
            bypassLog->push_back(b);
    }
    void renderSubBlock(const typename Frame::InputChannels& in, const typename Frame::OutputChannels& out, int32_t n)
    {
        for (int c = 0; c < N; ++c)
            for (int32_t i = 0; i < n; ++i)
                out[c][i] = static_cast<T>(in[c][i] * wet);
        // Counted once per sub-block, not per channel, so it is a length in sample frames.
        processedSamples += n;
        ++renderCalls;
    }

    const LYR3::Processor::ParameterRamp& bypass() const { return this->bypassRamp; }

    double gain = 1.0;
    double wet = 1.0;
    int64_t processedSamples = 0;
    int64_t renderCalls = 0;
    // Not owned; the vector must outlive the rendering. Null turns the log off.
    std::vector<double>* bypassLog = nullptr;
};

class Effect : public LYR3::Processor::AudioEffect<Effect>,
               public LYR3::Processor::SampleTemplateProcessingTag,
               public LegacyProgramListDataSupport<Effect, kChunkId> {
public:
    bool initDefaults(ParameterRampSet& r) override
    {
        r.setDefault(kGain, 1.0);
        r.setDefault(kBypass, 0.0);
        return true;
    }
    bool setupBuses(LYR3::Processor::BusHandler& b) override
    {
        b.addAudioInput("Audio Input", 3, LYR3::kMainBus, LYR3::kDefaultActive);
        b.addAudioOutput("Audio Output", 3, LYR3::kMainBus, LYR3::kDefaultActive);
        return true;
    }
    bool checkBusArrangements(const Arrangements& in, const Arrangements& out) override
    {
        ++checks;
        return acceptEqualArrangements(in, out);
    }
    Corvane::FUID controllerClassId() const override { return kControllerId; }
    bool prepareProcessing(const LYR3::ProcessSetup& s) override
    {
        // At 48000 Hz this gives 480 for the gain and 4800 for bypass. Both are set even when
        // prepareAnswer then reports failure.
        setMinimumLength(kGain, s.sampleRate / 100.0);
        setMinimumLength(kBypass, s.sampleRate / 10.0);
        return prepareAnswer;
    }
    bool createKernel() override { return makeKernel<KernelProcessor>(); }
    bool onDeactivate() override
    {
        ++deactivations;
        return true;
    }
    bool loadState(LYR3::IO::IStream& s, LYR3::IAttributeStore*) override
    {
        return loadProgramState(s, kChunkId, kBypass, 2);
    }
    bool saveState(LYR3::IO::IStream& s, LYR3::IAttributeStore* a) override
    {
        return saveProgramState(s, a, kChunkId, kBypass);
    }
    bool onTerminate() override { return terminateAnswer; }

    // Null when there is no kernel or it has another sample type or channel count. A StereoKernel
    // is found as KernelProcessor<T, 2>, its base.
    template <class T, int N>
    KernelProcessor<T, N>* kernelAs()
    {
        return dynamic_cast<KernelProcessor<T, N>*>(kernel.get());
    }

    int checks = 0;
    int deactivations = 0;
    bool prepareAnswer = true;
    bool terminateAnswer = true;
};

// A kernel made for the sample type only, always stereo.
template <class T>
class StereoKernel : public KernelProcessor<T, 2> {
public:
    using KernelProcessor<T, 2>::KernelProcessor;
};

class StereoEffect : public Effect {
public:
    bool createKernel() override { return makeSampleKernel<StereoKernel>(); }
};

// The same effect on the framework's default state format.
class RecordEffect : public Effect {
public:
    bool loadState(LYR3::IO::IStream& s, LYR3::IAttributeStore* a) override
    {
        // Qualified to skip the override in Effect, which would use the program chunk.
        return AudioEffectBase::loadState(s, a);
    }
    bool saveState(LYR3::IO::IStream& s, LYR3::IAttributeStore* a) override
    {
        return AudioEffectBase::saveState(s, a);
    }
};

} // namespace Corvane::Lyr::Toy
