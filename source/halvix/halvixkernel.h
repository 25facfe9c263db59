#pragma once
// Halvix's kernel for sample type T: the frame's block skeleton on exactly two channels
// over the engine, with the coefficients kept in step with the parameter ramps.
#include <cstdint>

#include "framework/dsp/allfinite.h"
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
    // A block's gliding sub-blocks in one call: the engine's stages are a few frames apart,
    // and a call per sub-block would fill and drain them each time.
    static constexpr int32_t kStepsPerRun = 32;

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
    void keepStep(int32_t k) { steps[k] = EngineStep<T>(parameters, tables); }
    void renderSteps(const typename Frame::InputChannels& in, const typename Frame::OutputChannels& out, int32_t n)
    {
        renderEngine<T, true>(state, steps, in[0], in[1], out[0], out[1], n);
    }

    // Non-finite input leaves the followers so: they restart from silence after the block.
    bool stateIsFinite() const { return DSP::allFinite(state.leftEnvelope, state.rightEnvelope); }
    void clearState()
    {
        state.leftEnvelope = 0;
        state.rightEnvelope = 0;
    }

    const KernelParameters& kernelParameters() const { return parameters; }
    const EngineState<T>& engineState() const { return state; }

private:
    KernelParameters parameters;
    EngineState<T> state;
    const WaveTables<T>& tables = waveTables<T>();
    EngineStep<T> steps[kStepsPerRun];
};

} // namespace Corvane::Lyr::Halvix
