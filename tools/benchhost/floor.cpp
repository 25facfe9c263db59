/*
 * Builds a processor that multiplies its channels by one gliding gain, and the workload that moves
 * this gain. FloorEffect sets defaults, buses and glide lengths and makes the kernel; GainKernel
 * turns ramp values into a target gain and renders towards it.
 */
#include "tools/benchhost/floor.h"

#include <cstdint>

#include "framework/adapters/audioeffectadapter.h"
#include "framework/base/fuid.h"
#include "framework/processor/audioeffect.h"
#include "framework/processor/kernelframe.h"
#include "framework/processor/stereomainbuses.h"

namespace Bench {

namespace {

constexpr uint32_t kGainId = 0;
constexpr uint32_t kBypassId = 1;

template <class T, int N>
class GainKernel : public Corvane::Lyr::KernelFrame<GainKernel<T, N>, T, N> {
    using Frame = Corvane::Lyr::KernelFrame<GainKernel<T, N>, T, N>;

public:
    explicit GainKernel(LYR3::Processor::ParameterRampSet& ramps) : Frame(ramps, kBypassId)
    {
        this->applyAllParameters(ramps);
        // Starting on the target keeps the first run from gliding away from the initial 1.0.
        gain_ = target_;
    }
    void applyParameter(uint32_t id, const LYR3::Processor::ParameterRamp& ramp)
    {
        if (id == kGainId)
            value_ = ramp.currentValue();
    }
    // Bypass blends towards unity gain: with value_ 0.6, a bypass of 0.5 gives 0.5 + 0.5 * 0.6 =
    // 0.8, and a bypass of 1 gives 1.
    void updateGains(double bypass) { target_ = bypass + (1.0 - bypass) * value_; }
    // The gain moves in a straight line to its target across the run.
    void renderSubBlock(const typename Frame::InputChannels& in, const typename Frame::OutputChannels& out, int32_t n)
    {
        const double step = (target_ - gain_) / n;
        for (int c = 0; c < N; ++c) {
            // Each channel restarts from the same gain_, which therefore moves on only after the
            // last channel.
            double g = gain_;
            for (int32_t i = 0; i < n; ++i) {
                // Stepping before use puts the target on the last sample: 1.0 to 0.6 over 4
                // samples gives 0.9, 0.8, 0.7, 0.6.
                g += step;
                out[c][i] = static_cast<T>(in[c][i] * g);
            }
        }
        gain_ = target_;
    }

private:
    double value_ = 1.0;
    double target_ = 1.0;
    double gain_ = 1.0;
};

class FloorEffect : public LYR3::Processor::AudioEffect<FloorEffect> {
public:
    bool initDefaults(ParameterRampSet& r) override
    {
        r.setDefault(kGainId, 1.0);
        r.setDefault(kBypassId, 0.0);
        return true;
    }
    bool setupBuses(LYR3::Processor::BusHandler& b) override
    {
        LYR3::Processor::addStereoMainBuses(b);
        return true;
    }
    bool checkBusArrangements(const Arrangements& in, const Arrangements& out) override
    {
        return acceptEqualArrangements(in, out);
    }
    Corvane::FUID controllerClassId() const override { return {}; }
    bool prepareProcessing(const LYR3::ProcessSetup& s) override
    {
        // 10 ms glides, as the effects' levels have.
        setMinimumLength(kGainId, s.sampleRate / 100.0);
        setMinimumLength(kBypassId, s.sampleRate / 100.0);
        return true;
    }
    bool createKernel() override { return makeKernel<GainKernel>(); }
};

} // namespace

LYR3::FUnknown* createFloorProcessor(void* context)
{
    return LYR3::Processor::AudioEffectAdapter<FloorEffect>::createProcessorObject(context);
}

// Built on the first call; the reference stays valid until the program exits.
const Workload& floorWorkload()
{
    static const Workload w{.effect = "floor", .sweeps = {{kGainId, 0.6, 0.3, 1.5}}};
    return w;
}

} // namespace Bench
