#pragma once
// The skeleton every effect kernel follows, for one sample type T and channel count N.
// A kernel derives as  class KernelProcessor : public KernelFrame<KernelProcessor<T,N>, T, N>
// and supplies, as public members:
//   void applyParameter(uint32_t id, const ParameterRamp& ramp); // coefficients of one id
//   void updateGains(double bypass);                               // gain step per sub-block
//   void renderSubBlock(const InputChannels& in, const OutputChannels& out, int32_t n);
// and may supply the optional hooks below (the frame's versions do nothing).
//
// Output silence flags: a block the kernel renders clears the bits of its N output
// channels, whatever the host's reused process data held; a declined block leaves them to
// the process entry's pass-through.
#include <algorithm>
#include <array>
#include <cstdint>

#include "framework/interfaces/processdata.h"
#include "framework/processor/kernelprocessorbase.h"
#include "framework/processor/parameterrampset.h"

namespace Corvane::Lyr {

template <class T>
constexpr int32_t symbolicSampleSizeOf()
{
    static_assert(sizeof(T) == 4 || sizeof(T) == 8);
    return sizeof(T) == 4 ? LYR3::kSample32 : LYR3::kSample64;
}

template <class T>
inline T** busChannels(const LYR3::AudioBusBuffers& bus)
{
    if constexpr (sizeof(T) == 4)
        return reinterpret_cast<T**>(bus.channels32);
    else
        return reinterpret_cast<T**>(bus.channels64);
}

// True when the block's first input bus is missing, has no channels, or flags every
// one of its channels silent.
inline bool firstInputSilent(const LYR3::ProcessData& d)
{
    if (d.inputCount < 1 || !d.inputs || d.inputs[0].channelCount <= 0)
        return true;
    const int32_t c = d.inputs[0].channelCount;
    const uint64_t all = c >= 64 ? ~uint64_t{0} : (uint64_t{1} << c) - 1;
    return (d.inputs[0].silenceFlags & all) == all;
}

template <class Derived, class T, int N>
class KernelFrame : public KernelProcessorBase {
    static_assert(N >= 1 && N <= 64);

public:
    using SampleType = T;
    static constexpr int kChannelCount = N;
    using InputChannels = std::array<const T*, N>;
    using OutputChannels = std::array<T*, N>;
    using ParameterRamp = LYR3::Processor::ParameterRamp;
    using ParameterRampSet = LYR3::Processor::ParameterRampSet;

    static constexpr int32_t kSubBlock = 8;
    static constexpr uint64_t kChannelMask = N >= 64 ? ~uint64_t{0} : (uint64_t{1} << (N % 64)) - 1;
    // A kernel that makes sound of its own (noise, crackle) sets this in its class to
    // render blocks whose input is flagged silent instead of declining them.
    static constexpr bool kSoundsOnSilentInput = false;
    // A kernel whose output does not depend on how a run of samples is cut into render
    // calls sets this, so that the rest of a block in which the last glide ended is one call.
    static constexpr bool kRendersAnySplit = false;
    // A kernel that renders a run of gliding sub-blocks in one call sets this to the most
    // sub-blocks a run holds, and supplies
    //   void keepStep(int32_t k); // sub-block k of the run: the coefficients as they stand
    //   void renderSteps(const InputChannels&, const OutputChannels&, int32_t n);
    // which renders n samples, sub-block k's kSubBlock of them on what keepStep(k) kept.
    static constexpr int32_t kStepsPerRun = 0;

    // Finds (or creates) the bypass ramp; the ramp set outlives every kernel of the effect.
    KernelFrame(ParameterRampSet& ramps, uint32_t bypassId)
        : bypassRamp(LYR3::Processor::rampMapTryEmplace(ramps, bypassId))
    {
    }

    bool processBlock(LYR3::ProcessData& d, ParameterRampSet& s) override
    {
        const bool wrote = runFrame(d, s);
        if (wrote)
            restartIfPoisoned();
        self().onBlockEnd(d, s);
        return wrote;
    }

    // Advances every changed ramp by n samples (last entry first), applies it, and drops
    // it from the list once settled. A ramp on the list has not settled yet.
    void advanceRamps(ParameterRampSet& s, int32_t n) { advanceAndApply<false>(s, n); }

    // Settles every changed ramp at its newest target, applies it, empties the list.
    void flushRamps(ParameterRampSet& s)
    {
        for (int64_t i = 0; i < s.changedCount(); ++i) {
            const auto entry = s.changedAt(i);
            entry.ramp->settle();
            self().applyParameter(entry.id, *entry.ramp);
        }
        s.clearChanged();
    }

    // Every ramp's current value into the coefficients; run once on a new kernel.
    void applyAllParameters(ParameterRampSet& s)
    {
        for (auto& [id, ramp] : s)
            self().applyParameter(id, ramp);
    }

    // The first N channels of the first input and output buses, when the block carries
    // them in this kernel's sample type; false when any is missing.
    static bool takeChannels(const LYR3::ProcessData& d, InputChannels& in, OutputChannels& out)
    {
        if (d.symbolicSampleSize != symbolicSampleSizeOf<T>())
            return false;
        if (d.inputCount < 1 || d.outputCount < 1 || !d.inputs || !d.outputs)
            return false;
        const LYR3::AudioBusBuffers& ib = d.inputs[0];
        const LYR3::AudioBusBuffers& ob = d.outputs[0];
        if (ib.channelCount < N || ob.channelCount < N)
            return false;
        T** ic = busChannels<T>(ib);
        T** oc = busChannels<T>(ob);
        if (!ic || !oc)
            return false;
        for (int c = 0; c < N; ++c) {
            if (!ic[c] || !oc[c])
                return false;
            in[c] = ic[c];
            out[c] = oc[c];
        }
        return true;
    }

    // Optional hooks.
    // The sub-block loop's applyParameter: the gain step follows it, so a kernel may leave
    // out here what that step sets again.
    void applyBeforeGains(uint32_t id, const ParameterRamp& ramp) { self().applyParameter(id, ramp); }
    // After the bypass shortcut, before the silence test (transport tracking).
    void onActiveBlock(LYR3::ProcessData&, ParameterRampSet&) {}
    // A declined silent block, after its ramps advanced (keeps oscillators running).
    void onSilentBlock(LYR3::ProcessData&, ParameterRampSet&, int32_t /*samples*/) {}
    // Every way out of processBlock (meters).
    void onBlockEnd(LYR3::ProcessData&, ParameterRampSet&) {}
    // Whether the state that carries signal from block to block (filters, delays) still
    // holds numbers; once NaN or infinite input has reached a recurrence it never leaves.
    // Asked once after every rendered block, never per sample.
    bool stateIsFinite() const { return true; }
    // Restarts that state from silence, as a new kernel's.
    void clearState() {}

    // The first output bus's channels 0 to N-1 carry what the kernel rendered.
    static void markOutputSounding(LYR3::ProcessData& d)
    {
        if (d.outputCount >= 1 && d.outputs)
            d.outputs[0].silenceFlags &= ~kChannelMask;
    }

protected:
    // Kernels with their own processBlock call this after a block they rendered.
    void restartIfPoisoned()
    {
        if (!self().stateIsFinite())
            self().clearState();
    }

    ParameterRamp& bypassRamp;

private:
    Derived& self() { return static_cast<Derived&>(*this); }

    template <bool kGainsFollow>
    void advanceAndApply(ParameterRampSet& s, int32_t n)
    {
        for (int64_t i = s.changedCount() - 1; i >= 0; --i) {
            const auto entry = s.changedAt(i);
            const bool settled = n > 0 ? entry.ramp->advanceUnsettled(n) : entry.ramp->isSettled();
            if constexpr (kGainsFollow)
                self().applyBeforeGains(entry.id, *entry.ramp);
            else
                self().applyParameter(entry.id, *entry.ramp);
            if (settled)
                s.removeChangedAt(i);
        }
    }

    bool runFrame(LYR3::ProcessData& d, ParameterRampSet& s)
    {
        const int32_t n = d.sampleCount;
        if (n <= 0) {
            flushRamps(s);
            return false;
        }
        if (bypassRamp.isSettled() && bypassRamp.currentValue() == 1.0) {
            advanceRamps(s, n);
            return false;
        }
        self().onActiveBlock(d, s);
        InputChannels in{};
        OutputChannels out{};
        // A block without the channels the kernel was made for is declined like a silent
        // one: nothing reads buffers that are not there.
        if ((!Derived::kSoundsOnSilentInput && firstInputSilent(d)) || !takeChannels(d, in, out)) {
            advanceRamps(s, n);
            self().onSilentBlock(d, s, n);
            return false;
        }
        markOutputSounding(d);
        if (s.changedCount() == 0 && bypassRamp.isSettled()) {
            self().renderSubBlock(in, out, n);
            return true;
        }
        // No value is queued within a block: a bypass settled now stays so to its end.
        const bool bypassMoves = !bypassRamp.isSettled();
        int32_t kept = 0;        // sub-blocks kept for one render call
        int32_t keptSamples = 0; // and their samples
        for (int32_t r = n; r > 0;) {
            const int32_t m = std::min(r, kSubBlock);
            if (bypassMoves)
                bypassRamp.advance(m);
            const double b = bypassRamp.currentValue();
            advanceAndApply<true>(s, m);
            self().updateGains(b);
            r -= m;
            const bool restSettled = Derived::kRendersAnySplit && r > 0 && s.changedCount() == 0 &&
                                     bypassRamp.isSettled();
            if constexpr (Derived::kStepsPerRun > 0) {
                self().keepStep(kept++);
                keptSamples += m;
                if (kept == Derived::kStepsPerRun || r == 0 || restSettled) {
                    self().renderSteps(in, out, keptSamples);
                    moveOn(in, out, keptSamples);
                    kept = 0;
                    keptSamples = 0;
                }
            } else {
                self().renderSubBlock(in, out, m);
                moveOn(in, out, m);
            }
            if (restSettled) {
                // The gains of the sub-blocks to come: this one's came from the bypass value
                // before its second advance.
                self().updateGains(bypassRamp.currentValue());
                self().renderSubBlock(in, out, r);
                break;
            }
        }
        return true;
    }

    static void moveOn(InputChannels& in, OutputChannels& out, int32_t n)
    {
        for (int c = 0; c < N; ++c) {
            in[c] += n;
            out[c] += n;
        }
    }
};

} // namespace Corvane::Lyr
