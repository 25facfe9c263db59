#pragma once
// Sulvadra's kernel for one sample type and channel count: the engine on the frame's
// ramps, in one piece while nothing moves and in sub-blocks of 8 samples otherwise.
//
// It has its own block step because it also processes blocks whose input is flagged
// silent: crackle, noise and hum sound on silence too.
#include <algorithm>
#include <cstdint>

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

    bool processBlock(LYR3::ProcessData& d, ParameterRampSet& s) override
    {
        const int32_t n = d.sampleCount;
        if (n <= 0) {
            this->flushRamps(s);
            return false;
        }
        if (this->bypassRamp.isSettled() && this->bypassRamp.currentValue() == 1.0) {
            this->advanceRamps(s, n);
            return false;
        }
        InputChannels in{};
        OutputChannels out{};
        if (!Frame::takeChannels(d, in, out)) {
            this->advanceRamps(s, n);
            return false;
        }
        d.outputs[0].silenceFlags &= ~((uint64_t{1} << N) - 1);
        if (s.changedCount() == 0 && this->bypassRamp.isSettled()) {
            renderSubBlock(in, out, n);
            return true;
        }
        for (int32_t r = n; r > 0;) {
            const int32_t m = std::min(r, Frame::kSubBlock);
            // A moving Bypass is also on the changed list, so it moves twice per sub-block;
            // the gains use the value after the first step.
            this->bypassRamp.advance(m);
            const double b = this->bypassRamp.currentValue();
            this->advanceRamps(s, m);
            updateGains(b);
            renderSubBlock(in, out, m);
            for (int c = 0; c < N; ++c) {
                in[c] += m;
                out[c] += m;
            }
            r -= m;
        }
        return true;
    }

    void applyParameter(uint32_t id, const ParameterRamp& ramp) { parameterBlock.applyParameter(id, ramp.currentValue()); }
    void updateGains(double bypass) { parameterBlock.applyBypass(bypass); }
    void renderSubBlock(const InputChannels& in, const OutputChannels& out, int32_t n)
    {
        Sulvadra::renderSubBlock<T, N>(state, parameterBlock, in, out, n);
    }

    const KernelParameters& parameters() const { return parameterBlock; }
    // The running state, open to tests (crackle position, random source).
    EngineState<T, N>& engineState() { return state; }

private:
    KernelParameters parameterBlock;
    EngineState<T, N> state;
};

} // namespace Corvane::Lyr::Sulvadra
