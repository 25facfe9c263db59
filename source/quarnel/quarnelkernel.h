#pragma once
// Quarnel's kernel for one sample type and channel count: the frame's block skeleton over
// the DSP core, with coefficients kept in step with the parameter ramps.

#include <cstdint>

#include "framework/dsp/allfinite.h"
#include "framework/processor/kernelframe.h"
#include "source/quarnel/quarnelcoefficients.h"
#include "source/quarnel/quarnelcore.h"
#include "source/quarnel/quarnelparameters.h"

namespace Corvane::Lyr::Quarnel {

template <class T, int N>
class KernelProcessor : public KernelFrame<KernelProcessor<T, N>, T, N> {
    using Frame = KernelFrame<KernelProcessor<T, N>, T, N>;

public:
    // Every sample carries its state to the next, whatever the calls.
    static constexpr bool kRendersAnySplit = true;

    explicit KernelProcessor(LYR3::Processor::ParameterRampSet& ramps) : Frame(ramps, kBypassId) {}

    void applyParameter(uint32_t id, const LYR3::Processor::ParameterRamp& ramp)
    {
        if (id < kBypassId)
            kApply[id](coefficients, ramp);
    }
    void applyBeforeGains(uint32_t id, const LYR3::Processor::ParameterRamp& ramp)
    {
        if (id < kBypassId)
            kApplyBeforeGains[id](coefficients, ramp);
    }

    void updateGains(double bypass) { coefficients.applyBypass(bypass); }

    void renderSubBlock(const typename Frame::InputChannels& in, const typename Frame::OutputChannels& out, int32_t n)
    {
        Quarnel::renderSubBlock<T, N>(state, coefficients, in, out, n);
    }

    // Each infinite capture moves the delta value by a saturated step, and finite input
    // would take as long again to bring it back: a capture that is no number restarts them.
    bool stateIsFinite() const
    {
        bool finite = true;
        for (int c = 0; c < N; ++c)
            finite = finite && DSP::allFinite(state.held[c], state.previous[c], state.last[c]);
        return finite;
    }
    // The captures and delta values of a new kernel; the capture counter runs on.
    void clearState()
    {
        const int32_t counter = state.counter;
        state = ChannelState<T, N>{};
        state.counter = counter;
    }

private:
    using Ramp = LYR3::Processor::ParameterRamp;
    using Apply = void (*)(Coefficients&, const Ramp&);
    template <void (Coefficients::*set)(double)>
    static void apply(Coefficients& k, const Ramp& ramp)
    {
        (k.*set)(ramp.currentValue());
    }
    // A gliding ramp's step per sub-block, as its advance adds it.
    static void applyDepth(Coefficients& k, const Ramp& ramp)
    {
        k.applyDepth(ramp.currentValue(), Frame::kSubBlock * ramp.slope());
    }
    // By id, Mode to Output.
    static constexpr Apply kApply[kBypassId] = {apply<&Coefficients::setMode>, applyDepth,
                                                apply<&Coefficients::setSampleDivider>, apply<&Coefficients::setMix>,
                                                apply<&Coefficients::setOutput>};
    static constexpr Apply kApplyBeforeGains[kBypassId] = {
        apply<&Coefficients::setMode>, applyDepth, apply<&Coefficients::setSampleDivider>,
        apply<&Coefficients::setMixBeforeGains>, apply<&Coefficients::setOutputBeforeGains>};

    ChannelState<T, N> state;
    Coefficients coefficients;
};

} // namespace Corvane::Lyr::Quarnel
