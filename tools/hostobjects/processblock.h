#pragma once
// One block of process data with the buffers, lists and transport it points to,
// owned in one place: a host fills the inputs, calls process(&block.data()), and
// reads the outputs and output parameter changes.
#include <cstdint>
#include <vector>

#include "framework/interfaces/processdata.h"
#include "tools/hostobjects/eventlist.h"
#include "tools/hostobjects/parameterchanges.h"

namespace LYR3::Host {

class ProcessBlock {
public:
    // One audio input and one audio output bus. A channel count of 0 gives a bus with
    // no channel pointers. inPlace: the output bus uses the input's buffers (equal
    // channel counts required, else separate buffers are kept).
    ProcessBlock(int32_t symbolicSampleSize, int32_t inputChannels, int32_t outputChannels, int32_t maxSamples,
                 bool inPlace = false);
    ProcessBlock(const ProcessBlock&) = delete;
    ProcessBlock& operator=(const ProcessBlock&) = delete;

    // Prepares the next block: sample count (clamped to 0..maxSamples), output
    // silence flags 0, output parameter changes and output events emptied. Input
    // changes and events stay as set; clearInputs empties them.
    void beginBlock(int32_t sampleCount);
    void clearInputs();

    ProcessData& data() { return data_; }
    int32_t maxSamples() const { return maxSamples_; }
    int32_t sampleCount() const { return data_.sampleCount; }
    int32_t symbolicSampleSize() const { return data_.symbolicSampleSize; }

    // Channel buffers of the block's sample type (null for the other type or a
    // channel outside the bus).
    float* input32(int32_t channel);
    double* input64(int32_t channel);
    float* output32(int32_t channel);
    double* output64(int32_t channel);
    template <class T>
    T* input(int32_t channel);
    template <class T>
    T* output(int32_t channel);

    void fillInput(double value);   // every input sample of every channel
    void fillOutput(double value);
    void setInputSilence(uint64_t flags) { inputBus_.silenceFlags = flags; }
    uint64_t outputSilence() const { return outputBus_.silenceFlags; }

    ParameterChanges& inputChanges() { return inputChanges_; }
    ParameterChanges& outputChanges() { return outputChanges_; }
    EventList& inputEvents() { return inputEvents_; }
    EventList& outputEvents() { return outputEvents_; }
    ProcessContext& context() { return context_; }

    // Which optional parts the process data points to (all on after construction).
    void setHasInputChanges(bool on) { data_.inputParameterChanges = on ? &inputChanges_ : nullptr; }
    void setHasOutputChanges(bool on) { data_.outputParameterChanges = on ? &outputChanges_ : nullptr; }
    void setHasEvents(bool on) { data_.inputEvents = on ? &inputEvents_ : nullptr; }
    void setHasContext(bool on) { data_.processContext = on ? &context_ : nullptr; }

    // Transport, advanced by advanceTransport after each block.
    void setTransport(double sampleRate, double tempo, bool playing);
    void advanceTransport(int32_t samples);

private:
    struct Bus {
        std::vector<std::vector<float>> f32;
        std::vector<std::vector<double>> f64;
        std::vector<float*> p32;
        std::vector<double*> p64;
    };
    void allocate(Bus& bus, AudioBusBuffers& buffers, int32_t channels);
    void fill(const Bus& bus, double value);

    int32_t maxSamples_;
    bool inPlace_ = false;
    Bus in_;
    Bus out_;
    AudioBusBuffers inputBus_{};
    AudioBusBuffers outputBus_{};
    ParameterChanges inputChanges_;
    ParameterChanges outputChanges_;
    EventList inputEvents_;
    EventList outputEvents_;
    ProcessContext context_{};
    ProcessData data_{};
};

template <>
inline float* ProcessBlock::input<float>(int32_t c) { return input32(c); }
template <>
inline double* ProcessBlock::input<double>(int32_t c) { return input64(c); }
template <>
inline float* ProcessBlock::output<float>(int32_t c) { return output32(c); }
template <>
inline double* ProcessBlock::output<double>(int32_t c) { return output64(c); }

} // namespace LYR3::Host
