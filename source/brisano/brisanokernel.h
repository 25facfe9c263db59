#pragma once
// Brisano's kernel for sample type T and N channels: the step chosen from the host's
// position or from notes, the block rendered whole or in sub-blocks of at most 8
// samples through the selected filter model, and the playing step with its glided
// cutoff and resonance reported back to the host.
#include <algorithm>
#include <array>
#include <cstdint>

#include "framework/dsp/allfinite.h"
#include "framework/dsp/noteeventreader.h"
#include "framework/interfaces/processdata.h"
#include "framework/processor/kernelframe.h"
#include "source/brisano/brisanoparameters.h"
#include "source/brisano/filterstate.h"
#include "source/brisano/brisanokernelparameters.h"
#include "source/brisano/legacyfilter.h"
#include "source/brisano/modernfilter.h"
#include "source/brisano/throttledoutputvalue.h"

namespace Corvane::Lyr::Brisano {

template <class T, int N>
class KernelProcessor : public KernelFrame<KernelProcessor<T, N>, T, N> {
    using Frame = KernelFrame<KernelProcessor<T, N>, T, N>;

public:
    using typename Frame::InputChannels;
    using typename Frame::OutputChannels;
    using typename Frame::ParameterRamp;
    using typename Frame::ParameterRampSet;

    // Step 0 counts as loaded at first, with the targets at a step's default of 0.5; its
    // own values arrive once another step has been chosen.
    KernelProcessor(ParameterRampSet& ramps, const LYR3::ProcessSetup& setup, uint32_t seed)
        : Frame(ramps, kBypassId),
          outputs{ThrottledOutputValue(kBandLocationId, setup.sampleRate),
                  ThrottledOutputValue(kActualFrequencyId, setup.sampleRate),
                  ThrottledOutputValue(kActualResonanceId, setup.sampleRate)},
          state(seed),
          parameters(setup.sampleRate)
    {
        this->applyAllParameters(ramps);
    }

    bool processBlock(LYR3::ProcessData& d, ParameterRampSet& s) override
    {
        const bool wrote = runBlock(d, s);
        if (wrote) {
            Frame::markOutputSounding(d);
            this->restartIfPoisoned();
        }
        return wrote;
    }

    void applyParameter(uint32_t id, const ParameterRamp& ramp) { parameters.apply(id, ramp.currentValue()); }
    void updateGains(double f) { parameters.updateGains(f); }
    // The frame's render hook; this kernel's own processBlock renders with the block
    // offset the step clock needs.
    void renderSubBlock(const InputChannels& in, const OutputChannels& out, int32_t n)
    {
        InputChannels i = in;
        OutputChannels o = out;
        bool notRendered = false;
        render(i, o, n, false, notRendered, 0);
    }

    // NaN or infinite input stays in the filter histories of both models.
    bool stateIsFinite() const
    {
        bool finite = true;
        for (int c = 0; c < N; ++c) {
            finite = finite && DSP::allFinite(state.svf[c].low, state.svf[c].band, state.lowpassOut[c],
                                              state.highpassOut[c], state.bandpassOut[c]);
            for (const BiquadState<T>& b : state.biquadState[c])
                finite = finite && DSP::allFinite(b.x1, b.x2, b.y1, b.y2);
        }
        return finite;
    }
    // The histories as in a new kernel; coefficients, step and glide carry on.
    void clearState()
    {
        for (SvfState& v : state.svf)
            v.low = v.band = 0.0;
        for (auto& sections : state.biquadState)
            sections = {};
        state.lowpassOut = {};
        state.highpassOut = {};
        state.bandpassOut = {};
    }

    const FilterState<T, N>& filterState() const { return state; }
    const KernelParameters& kernelParameters() const { return parameters; }

private:
    bool runBlock(LYR3::ProcessData& d, ParameterRampSet& s)
    {
        const int32_t n = d.sampleCount;
        if (n <= 0) {
            this->flushRamps(s);
            return false;
        }
        if (this->bypassRamp.isSettled() && this->bypassRamp.currentValue() == 1.0) {
            this->advanceRamps(s, n);
            selectStepFromNotes(d.inputEvents);
            writeOutputParameters(d);
            return false;
        }
        notes.begin(d.inputEvents);
        InputChannels in{};
        OutputChannels out{};
        if (!Frame::takeChannels(d, in, out)) {
            // No buffers to read or write: the parameters and notes move on and the
            // input (if any) passes through.
            this->advanceRamps(s, n);
            notes.takeAll([this](const DSP::NoteEvent& e) { takeNote(e); });
            writeOutputParameters(d);
            return false;
        }
        if (d.processContext)
            parameters.takeTransport(d.processContext->tempo, d.processContext->projectTimeMusic);
        const bool silent = firstInputSilent(d);
        bool notRendered = false;
        const bool resting = s.changedCount() == 0 && this->bypassRamp.isSettled();
        if (resting && notes.empty()) {
            render(in, out, n, silent, notRendered, 0);
        } else if (resting && !silent) {
            renderBetweenNotes(in, out, n);
        } else {
            for (int32_t offset = 0; offset < n;) {
                const int32_t m = std::min(n - offset, Frame::kSubBlock);
                this->bypassRamp.advance(m);
                const double f = this->bypassRamp.currentValue();
                notes.takeUpTo(offset + m, [this](const DSP::NoteEvent& e) { takeNote(e); });
                this->advanceRamps(s, m);
                parameters.updateGains(f);
                render(in, out, m, silent, notRendered, offset);
                offset += m;
            }
        }
        writeOutputParameters(d);
        return !notRendered;
    }

    // A block with notes while nothing moves: the sub-blocks that take no note render
    // together with the one before them. The gains of every sub-block would be the same,
    // and the control updates follow the sample counter, not the calls, so the output is
    // that of the sub-blocks. (Silent input is not joined: it glides once per call.)
    void renderBetweenNotes(InputChannels& in, OutputChannels& out, int32_t n)
    {
        parameters.updateGains(this->bypassRamp.currentValue());
        bool notRendered = false;
        for (int32_t offset = 0; offset < n;) {
            int32_t end = offset + std::min(n - offset, Frame::kSubBlock);
            notes.takeUpTo(end, [this](const DSP::NoteEvent& e) { takeNote(e); });
            const int32_t next = notes.nextOffset();
            while (end < n && end + std::min(n - end, Frame::kSubBlock) < next)
                end += std::min(n - end, Frame::kSubBlock);
            render(in, out, end - offset, false, notRendered, offset);
            offset = end;
        }
    }

    void render(InputChannels& in, OutputChannels& out, int32_t n, bool silent, bool& notRendered, int32_t offset)
    {
        if (parameters.filterMode == 1)
            renderModern<T, N>(state, parameters, in, out, n, silent, notRendered, offset);
        else
            renderLegacy<T, N>(state, parameters, in, out, n, silent, notRendered, offset);
    }

    // Live blocks: the note step only, from note-ons; it plays from the next control
    // update on.
    void takeNote(const DSP::NoteEvent& e)
    {
        if (e.on)
            applyNoteRule(e.pitch, parameters.numSteps, parameters.noteStep);
    }

    // Bypassed blocks with Sync Enable off: the note step becomes the loaded step
    // without loading its values, so BandLocation follows the notes.
    void selectStepFromNotes(LYR3::IEventList* events)
    {
        if (parameters.syncEnable)
            return;
        notes.begin(events);
        notes.takeAll([this](const DSP::NoteEvent& e) {
            if (e.on && applyNoteRule(e.pitch, parameters.numSteps, parameters.noteStep))
                state.loadedStep = uint32_t(parameters.noteStep);
        });
    }

    void writeOutputParameters(LYR3::ProcessData& d)
    {
        LYR3::IParameterChanges* changes = d.outputParameterChanges;
        const int32_t n = d.sampleCount;
        const double cutoff = double(state.cutoff);
        const double resonance = double(state.resonance);
        ThrottledOutputValue& band = outputs[0];
        if (band.countDown(n) && band.changed(double(state.loadedStep) / 15.0)) {
            sendOutputPoint(changes, kBandLocationId, band.lastSent);
            sendOutputPoint(changes, kActualFrequencyId, cutoff);
            sendOutputPoint(changes, kActualResonanceId, resonance);
        }
        ThrottledOutputValue& frequency = outputs[1];
        if (frequency.countDown(n) && frequency.changed(cutoff))
            sendOutputPoint(changes, kActualFrequencyId, cutoff);
        ThrottledOutputValue& reso = outputs[2];
        if (reso.countDown(n) && reso.changed(resonance))
            sendOutputPoint(changes, kActualResonanceId, resonance);
    }

    std::array<ThrottledOutputValue, 3> outputs;
    FilterState<T, N> state;
    KernelParameters parameters;
    DSP::NoteEventReader notes;
};

} // namespace Corvane::Lyr::Brisano
