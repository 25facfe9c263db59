#pragma once
// Tarrow's kernel for sample type T and N channels: each block's note-on and note-off
// events into the note buffer, and one render pass of the gate cut at their offsets.
// Parameters act at block boundaries, at the value they reach by the block's end.
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "framework/base/funknown.h"
#include "framework/dsp/noteeventreader.h"
#include "framework/interfaces/processdata.h"
#include "framework/processor/kernelframe.h"
#include "source/tarrow/gateenvelope.h"
#include "source/tarrow/tarrowparameters.h"

namespace Corvane::Lyr::Tarrow {

template <class T, int N>
class KernelProcessor : public KernelFrame<KernelProcessor<T, N>, T, N> {
    using Frame = KernelFrame<KernelProcessor<T, N>, T, N>;

public:
    using typename Frame::InputChannels;
    using typename Frame::OutputChannels;
    using typename Frame::ParameterRamp;
    using typename Frame::ParameterRampSet;

    KernelProcessor(ParameterRampSet& ramps, double sampleRate) : Frame(ramps, kBypassId), parameters(sampleRate) {}

    bool processBlock(LYR3::ProcessData& d, ParameterRampSet& s) override
    {
        const int32_t n = d.sampleCount;
        if (n <= 0) {
            this->flushRamps(s);
            return false;
        }
        // Bypassed or silent blocks leave their notes unread and the gate where it is.
        if (this->bypassRamp.isSettled() && this->bypassRamp.currentValue() == 1.0) {
            this->advanceRamps(s, n);
            return false;
        }
        InputChannels in{};
        OutputChannels out{};
        if (firstInputSilent(d) || !Frame::takeChannels(d, in, out)) {
            this->advanceRamps(s, n);
            return false;
        }
        parameters.eventList = d.inputEvents;
        parameters.eventCount = d.inputEvents ? d.inputEvents->eventCount() : 0;
        // Bypass moves once here and once more on the changed list.
        this->bypassRamp.advance(n);
        const double b = this->bypassRamp.currentValue();
        this->advanceRamps(s, n);
        updateGains(b);
        Frame::markOutputSounding(d);
        processEvents(in, out, n);
        // The host's list is only valid during its block.
        parameters.eventList = nullptr;
        parameters.eventCount = 0;
        return true;
    }

    void applyParameter(uint32_t id, const ParameterRamp& ramp)
    {
        const double x = ramp.currentValue();
        switch (id) {
        case kAttackId: parameters.attack = x; break;
        case kHoldId: parameters.holdLength = parameters.holdLengthFor(x); break;
        case kReleaseId: parameters.release = x; break;
        case kModeId: parameters.holdUntilNoteOff = x > 0.5; break;
        case kNoteToAttackId: parameters.noteToAttack = x; break;
        case kNoteToReleaseId: parameters.noteToRelease = x; break;
        case kVelocityToVcaId: parameters.velocityToLevel = x; break;
        default: break; // Bypass is read by processBlock itself
        }
    }

    // The gated signal only is scaled: no dry part is mixed in while Bypass moves.
    void updateGains(double b) { parameters.wetGain = 1.0 - b; }

    // n samples of the gate with no note event.
    void renderSubBlock(const InputChannels& in, const OutputChannels& out, int32_t n)
    {
        InputChannels i = in;
        OutputChannels o = out;
        gate.template renderGate<N>(parameters, i, o, n);
    }

    // The block's note-ons and note-offs in list order, at most 256. Offsets are clamped
    // to [previous offset, n], so no render runs outside the block or backwards; a
    // note-on whose velocity is no number is passed over.
    int32_t collectNoteEvents(int32_t n)
    {
        DSP::NoteEventReader notes;
        notes.beginInListOrder(parameters.eventList, parameters.eventCount);
        int32_t count = 0;
        int32_t previous = 0;
        notes.takeAll([&](const DSP::NoteEvent& e) {
            if (count >= GateState<T>::kNoteCapacity || (e.on && !std::isfinite(e.velocity)))
                return;
            const int32_t offset = std::clamp(e.sampleOffset, previous, n);
            previous = offset;
            gate.notes[static_cast<size_t>(count++)] = NoteRecord<T>{offset, e.pitch, static_cast<T>(e.velocity)};
        });
        return count;
    }

    // Renders the block through the envelope, each note event at its own offset.
    void processEvents(InputChannels& in, OutputChannels& out, int32_t n)
    {
        const int32_t c = collectNoteEvents(n);
        if (c == 1) {
            // Nothing rendered yet: the countdown puts the event at its offset.
            const NoteRecord<T>& note = gate.notes[0];
            gate.startNote(parameters, note.pitch, note.velocity, note.sampleOffset);
        }
        if (c <= 1) {
            gate.template renderGate<N>(parameters, in, out, n);
            return;
        }
        int32_t p = 0;
        for (int32_t i = 0; i < c; ++i) {
            const NoteRecord<T>& note = gate.notes[static_cast<size_t>(i)];
            gate.template renderGate<N>(parameters, in, out, note.sampleOffset - p);
            gate.startNote(parameters, note.pitch, note.velocity, 0);
            p = note.sampleOffset;
        }
        // An event at the block's end stays pending into the next processed block.
        if (n - p >= 1)
            gate.template renderGate<N>(parameters, in, out, n - p);
    }

    const GateState<T>& gateState() const { return gate; }
    const GateParameters& gateParameters() const { return parameters; }

private:
    GateState<T> gate;
    GateParameters parameters;
};

} // namespace Corvane::Lyr::Tarrow
