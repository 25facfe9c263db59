#pragma once
// Halvix's kernel for sample type T: the frame's block skeleton on exactly two channels
// over the engine, with the coefficients kept in step with the parameter ramps.
#include <cstdint>

#include "framework/processor/kernelframe.h"
#include "source/halvix/halvixengine.h"
#include "source/halvix/halvixkernelparameters.h"
#include "source/halvix/halvixparameters.h"
#include "source/halvix/halvixwavetables.h"

namespace Corvane::Lyr::Halvix {

template <class T>
class KernelProcessor : public KernelFrame<KernelProcessor<T>, T, 2> {
    using Frame = KernelFrame<KernelProcessor<T>, T, 2>;

public:
    // Every sample carries its state to the next, whatever the calls.
    static constexpr bool kRendersAnySplit = true;

    KernelProcessor(LYR3::Processor::ParameterRampSet& ramps, double sampleRate)
        : Frame(ramps, kBypassId), parameters(sampleRate)
    {
    }

    void applyParameter(uint32_t id, const LYR3::Processor::ParameterRamp& ramp)
    {
        parameters.applyParameter(id, ramp.currentValue());
    }

    void updateGains(double bypass) { parameters.applyBypass(bypass); }

    void renderSubBlock(const typename Frame::InputChannels& in, const typename Frame::OutputChannels& out, int32_t n)
    {
        renderEngine<T>(state, parameters, tables, in[0], in[1], out[0], out[1], n);
    }

    const KernelParameters& kernelParameters() const { return parameters; }
    const EngineState<T>& engineState() const { return state; }

private:
    KernelParameters parameters;
    EngineState<T> state;
    const WaveTables<T>& tables = waveTables<T>();
};

} // namespace Corvane::Lyr::Halvix
