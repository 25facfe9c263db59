#pragma once
// Fennoch's kernel for sample type T and N channels: per channel a state-variable
// band-pass whose centre an LFO sweeps, feeding a short feedback delay whose output is
// subtracted from the dry input. The LFO runs free or locked to the host's tempo and
// musical position.
#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <numbers>

#include "framework/base/saturate.h"
#include "framework/dsp/allfinite.h"
#include "framework/dsp/chamberlinsvf.h"
#include "framework/dsp/delayline.h"
#include "framework/dsp/lfophase.h"
#include "framework/dsp/polysine.h"
#include "framework/dsp/svfcoefficient.h"
#include "framework/dsp/transportfollow.h"
#include "framework/dsp/transportvalues.h"
#include "framework/processor/kernelframe.h"
#include "source/fennoch/fennochkernelparameters.h"
#include "source/fennoch/fennochparameters.h"

namespace Corvane::Lyr::Fennoch {

inline constexpr double kDamping = 2.0 / 7.0; // a resonance Q of 3.5
inline constexpr double kSweepFloorHz = 500.0;
inline constexpr double kMaxSweepDepthHz = 5000.0;
inline constexpr double kMaxFeedbackGain = 0.9; // the comb always decays
inline constexpr int32_t kMinDelayLength = 16;
inline constexpr int32_t kMaxDelayLength = 16 + 256;
inline constexpr float kLfoCycle = 360.0f;
inline constexpr float kStereoOffsetDegrees = 90.0f;
inline constexpr double kDegreesToRadians = 0.017453292519943295;

// Each channel's delay: the shared ring whose length changes are read at a fractional step.
template <class T>
using DelayLine = DSP::DelayLine<T>;

template <class T, int N>
class KernelProcessor : public KernelFrame<KernelProcessor<T, N>, T, N> {
    using Frame = KernelFrame<KernelProcessor<T, N>, T, N>;

public:
    static_assert(N >= 1 && N <= 6);
    using typename Frame::InputChannels;
    using typename Frame::OutputChannels;
    using typename Frame::ParameterRamp;
    using typename Frame::ParameterRampSet;

    struct FilterState {
        T f = 0;    // 2 sin(pi fc / fs) where stable, constant over a render call
        T band = 0;
        T low = 0;
    };

    KernelProcessor(ParameterRampSet& ramps, double sampleRate)
        : Frame(ramps, kBypassId),
          floorArgument((0.0 + kSweepFloorHz) * std::numbers::pi / sampleRate),
          floorCoefficient(static_cast<T>(DSP::stableSvfCoefficient(2.0 * std::sin(floorArgument), kDamping)))
    {
        params.sampleRate = sampleRate;
    }

    void applyParameter(uint32_t id, const ParameterRamp& ramp)
    {
        const double x = ramp.currentValue();
        switch (id) {
        case kFeedbackId: params.feedbackGain = kMaxFeedbackGain * x; break;
        case kSharpnessId: params.sweepDepth = kMaxSweepDepthHz * x; break;
        case kToneId: params.tone = 1.0 - x; break; // the delay follows at the next render call
        case kSyncId: params.setSync(x > 0.5); break;
        case kSpeedId: params.updateLfoSpeed(x); break;
        case kOutputId:
            params.output = x;
            params.wetGain = params.mix * x;
            params.dryGain = (1.0 - params.mix) * x;
            break;
        case kMixId:
            params.mix = x;
            params.wetGain = x * params.output;
            params.dryGain = (1.0 - x) * params.output;
            break;
        case kEnableSpeedId: params.sweepEnabled = x > 0.5; break;
        case kMonoStereoId: params.stereoOffset = x > 0.5; break;
        default: break; // Bypass reaches the gains through updateGains
        }
    }

    // Gains under bypass e: at 1 the dry path is 1 and the wet path 0.
    void updateGains(double e)
    {
        const double m = (1.0 - e) * params.mix;
        const double g = (1.0 - e) * params.output + e;
        params.wetGain = m * g;
        params.dryGain = (1.0 - m) * g;
    }

    // Blocks the frame passes through (silent input, or no buffers of this kernel's
    // shape) leave the transport bookkeeping untouched, so the first block processed
    // after them while playing counts as a jump.
    void onActiveBlock(LYR3::ProcessData& d, ParameterRampSet&)
    {
        InputChannels in{};
        OutputChannels out{};
        if (firstInputSilent(d) || !Frame::takeChannels(d, in, out))
            return;
        DSP::followTransport(d, transport, params);
    }

    void renderSubBlock(const InputChannels& in, const OutputChannels& out, int32_t n)
    {
        lockToTempo();
        setChannelPhases();
        updateCoefficients();
        updateDelayLengths();
        renderSamples(in, out, n);
    }

    // NaN or infinite input stays in the filter and, through it, in the delay lines.
    bool stateIsFinite() const
    {
        bool finite = true;
        for (const FilterState& s : filters)
            finite = finite && DSP::allFinite(s.band, s.low);
        return finite;
    }
    // Filters and delays as in a new kernel; the next render call fills the delays anew.
    void clearState()
    {
        for (FilterState& s : filters)
            s.band = s.low = 0;
        for (DelayLine<T>& line : lines)
            line.reset();
        lastTone = -1.0;
    }

    const KernelParameters& parameters() const { return params; }
    float phase(int c) const { return phases[c]; }
    const FilterState& filter(int c) const { return filters[c]; }
    const DelayLine<T>& delayLine(int c) const { return lines[c]; }
    const DSP::TransportTracker& transportTracker() const { return transport; }

private:
    void lockToTempo()
    {
        if (!params.sync) {
            lastPosition = DBL_MAX; // the first call with Sync on re-aligns
            return;
        }
        if (params.reset || lastPosition > params.position)
            phases[0] = static_cast<float>(DSP::cycleFraction(params.position, params.syncRate) * kLfoCycle);
        lastPosition = params.position;
    }

    // Only channel 0's phase carries over from call to call; the others follow it.
    void setChannelPhases()
    {
        for (int c = 1; c < N; ++c)
            phases[c] = phases[0];
        if constexpr (N == 2)
            if (params.stereoOffset)
                phases[1] = phases[0] + kStereoOffsetDegrees; // a quarter cycle ahead, not wrapped
    }

    // One LFO value and one coefficient per channel and call; channels that share a phase
    // share the coefficient, and an unchanged centre costs no sine. The sines are the
    // library-free ones (the C runtime's are slow on some platforms), except for the
    // resting centre, whose coefficient the kernel takes once from the C runtime.
    void updateCoefficients()
    {
        const bool sweep = params.sweepEnabled && (params.speed > 0.0 || params.sync);
        if constexpr (N == 2) {
            if (phases[1] != phases[0]) {
                updateCoefficientPair(sweep);
                return;
            }
        }
        for (int c = 0; c < N; ++c) {
            if (c > 0 && phases[c] == phases[0]) {
                filters[c].f = filters[0].f;
                lastArgument[c] = lastArgument[0];
                continue;
            }
            const double lfo =
                sweep ? (DSP::polySine(static_cast<double>(phases[c]) * kDegreesToRadians) + 1.0) * 0.5 *
                            params.sweepDepth
                      : 0.0;
            const double argument = (lfo + kSweepFloorHz) * std::numbers::pi / params.sampleRate;
            if (!(argument == lastArgument[c])) {
                lastArgument[c] = argument;
                filters[c].f = argument == floorArgument ? floorCoefficient : coefficientFor(argument);
            }
        }
    }

    // Two channels a quarter cycle apart: the same steps lane by lane, each pair of sines
    // in one call.
    void updateCoefficientPair(bool sweep)
    {
        DSP::DoublePair lfo{0.0, 0.0};
        if (sweep) {
            const DSP::DoublePair sines = DSP::polySinePair(DSP::DoublePair{
                static_cast<double>(phases[0]) * kDegreesToRadians, static_cast<double>(phases[1]) * kDegreesToRadians});
            lfo = (sines + 1.0) * 0.5 * params.sweepDepth;
        }
        const DSP::DoublePair argument = (lfo + kSweepFloorHz) * std::numbers::pi / params.sampleRate;
        const bool changed[2] = {!(argument[0] == lastArgument[0]), !(argument[1] == lastArgument[1])};
        if (changed[0] && changed[1] && argument[0] != floorArgument && argument[1] != floorArgument) {
            const DSP::DoublePair sines = DSP::polySinePair(argument);
            for (int c = 0; c < 2; ++c) {
                lastArgument[c] = argument[c];
                filters[c].f = static_cast<T>(DSP::stableSvfCoefficient(2.0 * sines[c], kDamping));
            }
            return;
        }
        for (int c = 0; c < 2; ++c) {
            if (changed[c]) {
                lastArgument[c] = argument[c];
                filters[c].f = argument[c] == floorArgument ? floorCoefficient : coefficientFor(argument[c]);
            }
        }
    }

    // At low rates the sweep comes near a quarter of the rate, past the filter's stable range.
    static T coefficientFor(double argument)
    {
        return static_cast<T>(DSP::stableSvfCoefficient(2.0 * DSP::polySine(argument), kDamping));
    }

    void updateDelayLengths()
    {
        if (params.tone == lastTone)
            return;
        // 16 + floor(256 tone) for tone in 0..1, kept in that range for anything else.
        const int32_t h =
            std::clamp(16 - saturatingTrunc(-256.0 * params.tone), kMinDelayLength, kMaxDelayLength);
        for (DelayLine<T>& line : lines)
            line.setLength(h);
        lastTone = params.tone;
    }

    // Channels side by side, so their filter recurrences (each a chain of dependent
    // steps) overlap; the LFO phase steps along with them.
    void renderSamples(const InputChannels& in, const OutputChannels& out, int32_t n)
    {
        FilterState s[N];
        for (int c = 0; c < N; ++c)
            s[c] = filters[c];
        float p = phases[0];
        const double increment = params.increment;
        const double feedback = params.feedbackGain;
        const double wet = params.wetGain;
        const double dry = params.dryGain;
        for (int32_t i = 0; i < n; ++i) {
            // Only channel 0's phase outlives the call; the others are set from it.
            p = DSP::wrapLfoPhase(static_cast<double>(p) + increment, kLfoCycle);
            for (int c = 0; c < N; ++c) {
                const T x = in[c][i];
                // The coefficient is a T, so the float kernels update low and band in 32 bits.
                DSP::chamberlinSvfStep(s[c].low, s[c].band, x, s[c].f, kDamping);
                const T delayed = lines[c].readSample();
                lines[c].writeSample(
                    static_cast<T>(static_cast<double>(delayed) * feedback + static_cast<double>(s[c].band)));
                out[c][i] = static_cast<T>(static_cast<double>(x) * dry - static_cast<double>(delayed) * wet);
            }
        }
        phases[0] = p;
        for (int c = 0; c < N; ++c)
            filters[c] = s[c];
    }

    FilterState filters[N] = {};
    float phases[N] = {};
    DelayLine<T> lines[N];
    double lastPosition = DBL_MAX;
    double lastTone = -1.0;
    KernelParameters params;
    DSP::TransportTracker transport;
    double lastArgument[N] = {}; // 0 is the argument whose coefficient is the initial 0
    // The centre without sweep, 500 Hz, and its coefficient, fixed for the kernel's life.
    double floorArgument;
    T floorCoefficient;
};

} // namespace Corvane::Lyr::Fennoch
