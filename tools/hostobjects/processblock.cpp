/*
 * Builds the channel buffers of a block and wires the process data to members of the same object.
 * The constructor allocates once for maxSamples_, and later calls reuse those buffers. For each
 * block, beginBlock sets the length and resets the output side, the processor runs on data(), and
 * advanceTransport then moves the clock. Sample contents carry over between blocks until something
 * writes them.
 */
#include "tools/hostobjects/processblock.h"

#include <algorithm>

namespace LYR3::Host {

ProcessBlock::ProcessBlock(int32_t symbolicSampleSize, int32_t inputChannels, int32_t outputChannels,
                           int32_t maxSamples, bool inPlace)
    : maxSamples_(std::max(0, maxSamples)) {
    inputChannels = std::max(0, inputChannels);
    outputChannels = std::max(0, outputChannels);
    data_.processMode = kRealtime;
    // Must be set before allocate, which reads it to choose between float and double buffers.
    data_.symbolicSampleSize = symbolicSampleSize;
    allocate(in_, inputBus_, inputChannels);
    if (inPlace && inputChannels == outputChannels) {
        inPlace_ = true;
        // Copies the pointer to in_'s channel table, so both buses address the same samples but
        // keep separate silence flags. out_ stays empty, which is why the output accessors and
        // fillOutput turn to in_.
        outputBus_ = inputBus_;
        outputBus_.silenceFlags = 0;
    } else {
        allocate(out_, outputBus_, outputChannels);
    }
    data_.inputCount = 1;
    data_.outputCount = 1;
    // These pointers lead into this object, so a copy of it would still refer to the old one's
    // members.
    data_.inputs = &inputBus_;
    data_.outputs = &outputBus_;
    data_.inputParameterChanges = &inputChanges_;
    data_.outputParameterChanges = &outputChanges_;
    data_.inputEvents = &inputEvents_;
    data_.outputEvents = &outputEvents_;
    data_.processContext = &context_;
    setTransport(44100.0, 120.0, false);
    beginBlock(maxSamples_);
}

void ProcessBlock::allocate(Bus& bus, AudioBusBuffers& buffers, int32_t channels) {
    const auto n = static_cast<size_t>(channels);
    const auto samples = static_cast<size_t>(maxSamples_);
    if (data_.symbolicSampleSize == kSample64) {
        bus.f64.assign(n, std::vector<double>(samples, 0.0));
        for (auto& c : bus.f64)
            bus.p64.push_back(c.data());
        // Taken after the last push_back, because growth of p64 would move the table.
        buffers.channels64 = n ? bus.p64.data() : nullptr;
    } else {
        bus.f32.assign(n, std::vector<float>(samples, 0.0f));
        for (auto& c : bus.f32)
            bus.p32.push_back(c.data());
        buffers.channels32 = n ? bus.p32.data() : nullptr;
    }
    buffers.channelCount = channels;
    buffers.silenceFlags = 0;
}

void ProcessBlock::beginBlock(int32_t sampleCount) {
    // With maxSamples_ at 512, a request for 600 gives 512 and -1 gives 0.
    data_.sampleCount = std::clamp(sampleCount, 0, maxSamples_);
    outputBus_.silenceFlags = 0;
    outputChanges_.clear();
    outputEvents_.clear();
}

void ProcessBlock::clearInputs() {
    inputChanges_.clear();
    inputEvents_.clear();
}

float* ProcessBlock::input32(int32_t c) {
    return (c >= 0 && static_cast<size_t>(c) < in_.p32.size()) ? in_.p32[static_cast<size_t>(c)] : nullptr;
}
double* ProcessBlock::input64(int32_t c) {
    return (c >= 0 && static_cast<size_t>(c) < in_.p64.size()) ? in_.p64[static_cast<size_t>(c)] : nullptr;
}
float* ProcessBlock::output32(int32_t c) {
    if (inPlace_)
        return input32(c);
    return (c >= 0 && static_cast<size_t>(c) < out_.p32.size()) ? out_.p32[static_cast<size_t>(c)] : nullptr;
}
double* ProcessBlock::output64(int32_t c) {
    if (inPlace_)
        return input64(c);
    return (c >= 0 && static_cast<size_t>(c) < out_.p64.size()) ? out_.p64[static_cast<size_t>(c)] : nullptr;
}

// Just one of the two pointer tables is filled, so the other loop does nothing. The whole buffer
// of maxSamples_ is written, even when the current block is shorter.
void ProcessBlock::fill(const Bus& bus, double value) {
    for (float* p : bus.p32)
        std::fill(p, p + maxSamples_, static_cast<float>(value));
    for (double* p : bus.p64)
        std::fill(p, p + maxSamples_, value);
}

void ProcessBlock::fillInput(double value) { fill(in_, value); }
void ProcessBlock::fillOutput(double value) {
    if (inPlace_)
        fill(in_, value);
    else
        fill(out_, value);
}

void ProcessBlock::setTransport(double sampleRate, double tempo, bool playing) {
    context_.sampleRate = sampleRate;
    context_.tempo = tempo;
    // Replaces all state flags but leaves the positions where they are.
    context_.state = (playing ? ProcessContext::kPlaying : 0u) | ProcessContext::kTempoValid |
                     ProcessContext::kProjectTimeMusicValid;
}

void ProcessBlock::advanceTransport(int32_t samples) {
    // The negated comparison also turns away a NaN sample rate, which would spoil the music
    // position for good.
    if (!(context_.state & ProcessContext::kPlaying) || samples <= 0 || !(context_.sampleRate > 0.0))
        return;
    context_.projectTimeSamples += samples;
    context_.continuousTimeSamples += samples;
    // At 48000 Hz and tempo 120, 24000 samples add 24000 / 48000 * 120 / 60 = 1.0.
    context_.projectTimeMusic += samples / context_.sampleRate * context_.tempo / 60.0;
}

} // namespace LYR3::Host
