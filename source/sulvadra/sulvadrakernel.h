#pragma once
// Sulvadra's kernel for one sample type and channel count: the engine on the frame's
// ramps, in one piece while nothing moves and in sub-blocks of 8 samples otherwise. It
// also renders blocks whose input is flagged silent.
#include <cstdint>

#include "framework/dsp/allfinite.h"
#include "framework/interfaces/processdata.h"
#include "framework/processor/kernelframe.h"
#include "source/sulvadra/sulvadracore.h"
#include "source/sulvadra/sulvadraparameters.h"

namespace Corvane::Lyr::Sulvadra {

template <class T, int N>
class KernelProcessor : public KernelFrame<KernelProcessor<T, N>, T, N> {
    using Frame = KernelFrame<KernelProcessor<T, N>, T, N>;

public:
    using typename Frame::InputChannels;
    using typename Frame::OutputChannels;
    using typename Frame::ParameterRamp;
    using typename Frame::ParameterRampSet;

    // The kernel factory replays every ramp into the parameter block after this.
    KernelProcessor(ParameterRampSet& ramps, double sampleRate) : Frame(ramps, kBypassId), parameterBlock(sampleRate) {}

    // Crackle, noise and hum sound on silence too.
    static constexpr bool kSoundsOnSilentInput = true;

    void applyParameter(uint32_t id, const ParameterRamp& ramp) { parameterBlock.applyParameter(id, ramp.currentValue()); }
    void updateGains(double bypass) { parameterBlock.applyBypass(bypass); }
    void renderSubBlock(const InputChannels& in, const OutputChannels& out, int32_t n)
    {
        Sulvadra::renderSubBlock<T, N>(state, parameterBlock, in, out, n);
    }

    // NaN or infinite input stays in the band-pass.
    bool stateIsFinite() const
    {
        bool finite = true;
        for (const BandPassState<T>& f : state.filters)
            finite = finite && DSP::allFinite(f.band, f.low);
        return finite;
    }
    void clearState() { state.filters = {}; }

    const KernelParameters& parameters() const { return parameterBlock; }
    // The running state, open to tests (crackle position, random source).
    EngineState<T, N>& engineState() { return state; }

private:
    KernelParameters parameterBlock;
    EngineState<T, N> state;
};

} // namespace Corvane::Lyr::Sulvadra
