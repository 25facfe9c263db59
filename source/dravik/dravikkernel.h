#pragma once

#include <cstdint>

#include "framework/dsp/transportfollow.h"
#include "framework/processor/kernelframe.h"
#include "source/dravik/dravikkernelparameters.h"
#include "source/dravik/draviklfo.h"
#include "source/dravik/dravikparameters.h"

namespace Corvane::Lyr::Dravik {

// Dravik's kernel for sample type T and N channels: the frame's block loop around the
// LFO, with the host's transport tracked so the synced LFO re-aligns after jumps.
template <class T, int N>
class KernelProcessor : public KernelFrame<KernelProcessor<T, N>, T, N> {
    using Frame = KernelFrame<KernelProcessor<T, N>, T, N>;

public:
    using typename Frame::InputChannels;
    using typename Frame::OutputChannels;
    using typename Frame::ParameterRamp;
    using typename Frame::ParameterRampSet;

    KernelProcessor(ParameterRampSet& ramps, double sampleRate) : Frame(ramps, kBypassId) {
        params.sampleRate = sampleRate;
    }

    void applyParameter(uint32_t id, const ParameterRamp& ramp) {
        const double v = ramp.currentValue();
        switch (id) {
        case kWaveformId: params.waveform = waveformFromNormalized(v); break;
        case kDepthId: params.depth = v * 1.9 + 0.1; break;
        case kSyncId: params.setSync(v > 0.5); break;
        case kSpeedId: params.setSpeed(v); break;
        case kInputLevelId: params.inputLevel = v; resetEffectiveLevels(); break;
        case kOutputLevelId: params.outputLevel = v; resetEffectiveLevels(); break;
        case kMixId: params.mix = v; resetEffectiveLevels(); break;
        case kMonoStereoId: params.stereo = v > 0.5; break;
        case kUseFixedSquareWaveId: params.useFixedSquareWave = v > 0.5; break;
        default: break;
        }
    }

    // Levels under bypass b: at 1 both levels are 1 and no wet part remains, so the
    // output is exactly the input.
    void updateGains(double b) {
        params.effectiveInputLevel = (1.0 - b) * params.inputLevel + b;
        params.effectiveOutputLevel = (1.0 - b) * params.outputLevel + b;
        params.effectiveMix = (1.0 - b) * params.mix;
        params.effectiveDry = 1.0 - params.effectiveMix;
    }

    void renderSubBlock(const InputChannels& in, const OutputChannels& out, int32_t n) {
        lfo.template renderSubBlock<T>(params, in, out, n);
    }

    void onActiveBlock(LYR3::ProcessData& d, ParameterRampSet&) { DSP::followTransport(d, transport, params); }

    // The LFO keeps moving through silence, so it comes back in time.
    void onSilentBlock(LYR3::ProcessData&, ParameterRampSet&, int32_t n) { lfo.prepareChannelPhases(params, n); }

    const KernelParameters& parameters() const { return params; }
    const LfoState<N>& lfoState() const { return lfo; }
    const DSP::TransportTracker& transportTracker() const { return transport; }

private:
    void resetEffectiveLevels() {
        params.effectiveInputLevel = params.inputLevel;
        params.effectiveOutputLevel = params.outputLevel;
        params.effectiveMix = params.mix;
        params.effectiveDry = 1.0 - params.mix;
    }

    LfoState<N> lfo;
    KernelParameters params;
    DSP::TransportTracker transport;
};

} // namespace Corvane::Lyr::Dravik
