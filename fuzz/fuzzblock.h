/*
 * Wires sample storage, channel pointers and one bus each way together in the constructor, so that
 * a target only fills the input, changes the sample count if it needs to and hands data to the
 * processor.
 */
#pragma once
// One audio block of N channels of T for driving a processor in a fuzz target.
#include <array>
#include <cstdint>

#include "framework/interfaces/processdata.h"

// The pointers lead into the object's own arrays, so use a block where it was built: a copy would
// still address the original's samples.
template <class T, int N, int Samples>
struct FuzzBlock {
    FuzzBlock()
    {
        for (int c = 0; c < N; ++c) {
            inPointers[c] = in[c].data();
            outPointers[c] = out[c].data();
        }
        setPointers(inputBus, inPointers.data());
        setPointers(outputBus, outPointers.data());
        inputBus.channelCount = outputBus.channelCount = N;
        data.symbolicSampleSize = sizeof(T) == 4 ? LYR3::kSample32 : LYR3::kSample64;
        data.sampleCount = Samples;
        data.inputCount = data.outputCount = 1;
        data.inputs = &inputBus;
        data.outputs = &outputBus;
    }
    void fill(T v)
    {
        for (auto& c : in)
            c.fill(v);
    }

    std::array<std::array<T, Samples>, N> in{};
    std::array<std::array<T, Samples>, N> out{};
    std::array<T*, N> inPointers{};
    std::array<T*, N> outPointers{};
    LYR3::AudioBusBuffers inputBus{};
    LYR3::AudioBusBuffers outputBus{};
    LYR3::ProcessData data{};

private:
    static void setPointers(LYR3::AudioBusBuffers& bus, T** p)
    {
        // Decided at compile time, because T** fits just one of the two fields.
        if constexpr (sizeof(T) == 4)
            bus.channels32 = p;
        else
            bus.channels64 = p;
    }
};
