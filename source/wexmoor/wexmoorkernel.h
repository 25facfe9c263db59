/*
 * Connects the frame's hooks to one parameter object and one oscillator state. Normalized ramp
 * values enter through applyParameter, which converts them into the units the oscillators read.
 * updateGains then works the bypass value into the gains, and renderSubBlock renders with the
 * result. Silent blocks go to the oscillators too, but only to advance them.
 */
#pragma once

#include <cstdint>

#include "framework/dsp/transportfollow.h"
#include "framework/processor/kernelframe.h"
#include "source/wexmoor/wexmoorkernelparameters.h"
#include "source/wexmoor/wexmooroscillator.h"
#include "source/wexmoor/wexmoorparameters.h"

namespace Corvane::Lyr::Wexmoor {

// Wexmoor's kernel for sample type T and N channels: the frame's block loop around the
// ring modulator, with the host's transport tracked so a synced LFO re-phases after
// jumps and transport changes.
template <class T, int N>
class KernelProcessor : public KernelFrame<KernelProcessor<T, N>, T, N> {
    using Frame = KernelFrame<KernelProcessor<T, N>, T, N>;

public:
    using typename Frame::InputChannels;
    using typename Frame::OutputChannels;
    using typename Frame::ParameterRamp;
    using typename Frame::ParameterRampSet;

    KernelProcessor(ParameterRampSet& ramps, double sampleRate) : Frame(ramps, kBypassId) {
        // Sets the rate but computes no LFO step: lfoIncrement stays 0 until Speed, Sync or
        // transport data is applied.
        params.inverseSampleRate = 1.0 / sampleRate;
    }

    void applyParameter(uint32_t id, const ParameterRamp& ramp) {
        const double v = ramp.currentValue();
        switch (id) {
        // 0 gives 1 Hz, 0.5 gives 2500.5 Hz and 1 gives 5000 Hz, the range the controller shows.
        case kPitchId: params.pitch = 1.0 + 4999.0 * v; break;
        case kDepthId: params.depth = v; break;
        case kWaveformId: params.waveform = waveformFromNormalized(v); break;
        case kSyncId: params.setSync(v > 0.5); break;
        case kSpeedId: params.setSpeed(v); break;
        // resetGains writes the gains without bypass, so a blend made earlier is lost until
        // updateGains runs again.
        case kInputLevelId: params.inputLevel = v; params.resetGains(); break;
        case kOutputId: params.output = v; params.resetGains(); break;
        case kMixId: params.mix = v; params.resetGains(); break;
        case kEnableLfoId: params.lfoEnabled = v > 0.5; break;
        case kMonoStereoId: params.stereo = v > 0.5; break;
        default: break;
        }
    }

    // With b = 0.25 and Mix 0.8, wet is 0.6 and dry 0.4; an input level of 0.5 becomes 0.625.
    void updateGains(double b) { params.blendBypass(b); }

    void renderSubBlock(const InputChannels& in, const OutputChannels& out, int32_t n) {
        oscillators.template renderSubBlock<T>(params, in, out, n);
    }

    void onActiveBlock(LYR3::ProcessData& d, ParameterRampSet&) { DSP::followTransport(d, transport, params); }

    // The LFO keeps moving through silence, so it comes back in time.
    void onSilentBlock(LYR3::ProcessData&, ParameterRampSet&, int32_t n) { oscillators.advanceSilent(params, n); }

    const KernelParameters& parameters() const { return params; }
    const OscillatorState<N>& oscillatorState() const { return oscillators; }
    const DSP::TransportTracker& transportTracker() const { return transport; }

private:
    // These belong to the kernel, so a new kernel starts with fresh oscillators and a fresh
    // tracker.
    OscillatorState<N> oscillators;
    KernelParameters params;
    DSP::TransportTracker transport;
};

} // namespace Corvane::Lyr::Wexmoor
