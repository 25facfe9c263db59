/*
 * Drives an audio processor block by block with prepared input, sweep points and notes. The
 * constructor fills the buffers and wires them into data_; start() then sends the opening
 * parameter values in a call without samples, and each process() call selects the next slice of
 * input, refreshes parameters, events and transport, and runs the processor. block_ is the clock
 * from which all of these are worked out.
 */
#include "tools/benchhost/rig.h"

#include <algorithm>

namespace Bench {

namespace {

// The first frame at or after `from` that lies at `phase` of a period.
int64_t nextAt(int64_t from, int64_t period, int64_t phase)
{
    // Needs from >= 0 and period > 0. With period 48 and phase 10, from 100 gives 106; from 110
    // also gives 106 at first, which has passed, so the result is 154.
    const int64_t base = from - from % period + phase % period;
    return base >= from ? base : base + period;
}

} // namespace

Rig::Rig(const Workload& workload, int32_t symbolicSampleSize, int32_t channels, int32_t blockSize)
    : workload_(workload), channels_(std::max(1, channels)), blockSize_(std::max(1, blockSize))
{
    // A second of input (or one block if longer), in whole blocks; it repeats.
    inputBlocks_ = static_cast<size_t>((static_cast<int64_t>(kRate) + blockSize_ - 1) / blockSize_);
    // The block count is rounded up: at a rate of 48000, blocks of 512 give 94 blocks, or 48128
    // frames.
    const size_t frames = inputBlocks_ * static_cast<size_t>(blockSize_);
    const auto n = static_cast<size_t>(channels_);
    const bool wide = symbolicSampleSize == LYR3::kSample64;
    for (size_t c = 0; c < n; ++c) {
        if (wide) {
            in64_.emplace_back(frames);
            out64_.emplace_back(static_cast<size_t>(blockSize_));
            for (size_t i = 0; i < frames; ++i)
                in64_[c][i] = workload.signal(static_cast<int>(c), i);
        } else {
            in32_.emplace_back(frames);
            out32_.emplace_back(static_cast<size_t>(blockSize_));
            for (size_t i = 0; i < frames; ++i)
                in32_[c][i] = static_cast<float>(workload.signal(static_cast<int>(c), i));
        }
    }
    inPointers32_.assign(n, nullptr);
    outPointers32_.assign(n, nullptr);
    inPointers64_.assign(n, nullptr);
    outPointers64_.assign(n, nullptr);
    for (size_t c = 0; c < n; ++c) {
        if (wide) {
            inPointers64_[c] = in64_[c].data();
            outPointers64_[c] = out64_[c].data();
        } else {
            inPointers32_[c] = in32_[c].data();
            outPointers32_[c] = out32_[c].data();
        }
    }
    inputBus_.channelCount = channels_;
    outputBus_.channelCount = channels_;
    if (wide) {
        inputBus_.channels64 = inPointers64_.data();
        outputBus_.channels64 = outPointers64_.data();
    } else {
        inputBus_.channels32 = inPointers32_.data();
        outputBus_.channels32 = outPointers32_.data();
    }

    // Every block's point values, taken at the block's last sample.
    const size_t sweeps = workload.sweeps.size();
    // Laid out block by block with the sweep index running fastest; process() reads with the same
    // formula and sends each value at offset blockSize_ - 1.
    points_.resize(inputBlocks_ * sweeps);
    for (size_t b = 0; b < inputBlocks_; ++b)
        for (size_t s = 0; s < sweeps; ++s)
            points_[b * sweeps + s] =
                workload.sweeps[s].at(static_cast<double>((b + 1) * static_cast<size_t>(blockSize_) - 1) / kRate);

    if (workload.tempo > 0.0) {
        context_.state = LYR3::ProcessContext::kPlaying | LYR3::ProcessContext::kTempoValid |
                         LYR3::ProcessContext::kProjectTimeMusicValid;
        context_.tempo = workload.tempo;
        context_.sampleRate = kRate;
        data_.processContext = &context_;
    }
    data_.processMode = LYR3::kRealtime;
    data_.symbolicSampleSize = symbolicSampleSize;
    data_.inputCount = 1;
    data_.outputCount = 1;
    // data_ keeps addresses of this rig's own members, so they hold only while the rig stays in
    // place.
    data_.inputs = &inputBus_;
    data_.outputs = &outputBus_;
    data_.inputParameterChanges = &inputChanges_;
    data_.outputParameterChanges = &outputChanges_;
    data_.inputEvents = &events_;
}

void Rig::start(LYR3::IAudioProcessor& processor)
{
    inputChanges_.clear();
    for (const Setting& s : workload_.settings)
        inputChanges_.add(s.id, 0, s.value);
    for (const Sweep& s : workload_.sweeps)
        inputChanges_.add(s.id, 0, s.at(0.0));
    events_.clear();
    outputChanges_.clear();
    data_.sampleCount = 0;
    processor.process(&data_);
    // process() refills queues from index 0; without this, settings queues past the last sweep
    // would be sent again in every block.
    inputChanges_.clear();
}

void Rig::addNotes(int64_t first, int32_t n)
{
    const NotePattern& p = workload_.notes;
    const int64_t end = first + n;
    auto pitchOf = [&](int64_t onAt) {
        // The pitch rises by one per period and wraps: with period 100 and pitchSpan 3, a note at
        // frame 250 gets lowPitch + 2 and one at 350 gets lowPitch. std::max prevents a modulo by
        // zero.
        return static_cast<int16_t>(p.lowPitch + (onAt / p.period) % std::max<int16_t>(1, p.pitchSpan));
    };
    // In time order; a note-off before a note-on at the same frame.
    int64_t on = nextAt(first, p.period, p.onFrame);
    int64_t off = nextAt(first, p.period, p.onFrame + p.holdFrames);
    while (on < end || off < end) {
        if (off < end && off <= on) {
            // Going back by holdFrames gives the frame of the note-on, hence the same pitch.
            events_.addNoteOff(static_cast<int32_t>(off - first), pitchOf(off - p.holdFrames));
            off += p.period;
        } else {
            // Here on is always before end: either off lies outside the block, or on comes first.
            events_.addNoteOn(static_cast<int32_t>(on - first), pitchOf(on), p.velocity);
            on += p.period;
        }
    }
}

int32_t Rig::process(LYR3::IAudioProcessor& processor)
{
    // Input and sweep points wrap after inputBlocks_ blocks, while the note pattern follows block_
    // without wrapping.
    const size_t slice = static_cast<size_t>(block_ % static_cast<int64_t>(inputBlocks_));
    const size_t offset = slice * static_cast<size_t>(blockSize_);
    for (size_t c = 0; c < static_cast<size_t>(channels_); ++c) {
        // channels_ is at least 1, so an empty in32_ means the rig uses 64-bit buffers.
        if (!in32_.empty())
            inPointers32_[c] = in32_[c].data() + offset;
        else
            inPointers64_[c] = in64_[c].data() + offset;
    }
    // Every block moves the same parameters: their queues stay, each with its new point.
    const size_t sweeps = workload_.sweeps.size();
    if (sweeps == 0)
        inputChanges_.clear();
    // Ascending order matters: in the first block after start(), each index equals the queue count
    // and so appends.
    for (size_t s = 0; s < sweeps; ++s)
        inputChanges_.setOnlyPoint(s, workload_.sweeps[s].id, blockSize_ - 1, points_[slice * sweeps + s]);
    const int64_t first = block_ * blockSize_;
    events_.clear();
    if (workload_.notes.period > 0)
        addNotes(first, blockSize_);
    if (data_.processContext) {
        const int64_t position = workload_.loopFrames > 0 ? first % workload_.loopFrames : first;
        context_.projectTimeSamples = position;
        // Seconds times beats per second: 1.5 seconds at tempo 120 is 3 beats.
        context_.projectTimeMusic = static_cast<double>(position) / kRate * (workload_.tempo / 60.0);
    }
    outputChanges_.clear();
    outputBus_.silenceFlags = 0;
    data_.sampleCount = blockSize_;
    ++block_;
    return processor.process(&data_);
}

const void* Rig::output() const
{
    // Gives the first channel only, in the sample width chosen at construction.
    return !out32_.empty() ? static_cast<const void*>(out32_[0].data()) : static_cast<const void*>(out64_[0].data());
}

} // namespace Bench
