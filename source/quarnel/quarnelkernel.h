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
        // A gliding ramp's step per sub-block, as its advance adds it.
        if (id == kDepthId)
            coefficients.applyDepth(ramp.currentValue(), Frame::kSubBlock * ramp.slope());
        else
            coefficients.applyParameter(id, ramp.currentValue());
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
    ChannelState<T, N> state;
    Coefficients coefficients;
};

} // namespace Corvane::Lyr::Quarnel
