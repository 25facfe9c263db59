#pragma once
// One Sulvadra kernel on ramps of its own, fed whole signals block by block: the sound
// engine without the processor around it.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <memory>
#include <numbers>
#include <vector>

#include "framework/processor/parameterrampset.h"
#include "source/sulvadra/sulvadrakernel.h"
#include "source/sulvadra/sulvadraparameters.h"
#include "tools/hostobjects/processblock.h"

namespace Corvane::Lyr::Sulvadra::Testing {

using Signal = std::vector<std::vector<double>>; // [channel][sample]

// Normalized values of ids 0 to 8.
struct Values {
    std::array<double, kParameterCount> v;
    Values with(uint32_t id, double x) const
    {
        Values r = *this;
        r.v[id] = x;
        return r;
    }
};

// Every stage off, the wet signal alone: the input passes unchanged.
inline Values allOff() { return {{0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 1.0, 0.0}}; }
inline Values defaults()
{
    Values r;
    for (uint32_t id = 0; id < kParameterCount; ++id)
        r.v[id] = kDefaults[id];
    return r;
}

inline Signal silence(int channels, int n) { return Signal(channels, std::vector<double>(n, 0.0)); }
inline Signal sine(int channels, int n, double frequency, double amplitude, double rate)
{
    Signal s(channels, std::vector<double>(n));
    for (int c = 0; c < channels; ++c)
        for (int i = 0; i < n; ++i)
            s[c][i] = float(amplitude * std::sin(2.0 * std::numbers::pi * frequency * i / rate));
    return s;
}

template <class T, int N>
struct Engine {
    explicit Engine(const Values& values, double rate = 48000.0, int32_t maxBlock = 4096)
        : block(sizeof(T) == 4 ? LYR3::kSample32 : LYR3::kSample64, N, N, maxBlock)
    {
        for (uint32_t id = 0; id < kParameterCount; ++id)
            ramps.setDefault(id, values.v[id]);
        ramps.reserveChanged();
        kernel = std::make_unique<KernelProcessor<T, N>>(ramps, rate);
        kernel->applyAllParameters(ramps);
    }

    // Queues a glide of id to value over length samples, as the process entry does.
    void glide(uint32_t id, double value, int32_t length)
    {
        LYR3::Processor::ParameterRamp& r = ramps.findOrCreate(id);
        if (r.queueValue(value, value, length))
            ramps.markChanged(id, r);
    }

    // One block; answers what the kernel answered.
    bool process(const Signal& in, Signal& out, int32_t start, int32_t n)
    {
        for (int c = 0; c < N; ++c)
            for (int32_t i = 0; i < n; ++i)
                block.template input<T>(c)[i] = static_cast<T>(in[c][start + i]);
        block.beginBlock(n);
        const bool wrote = kernel->processBlock(block.data(), ramps);
        for (int c = 0; c < N; ++c)
            for (int32_t i = 0; i < n; ++i)
                out[c][start + i] = wrote ? double(block.template output<T>(c)[i]) : in[c][start + i];
        return wrote;
    }

    Signal run(const Signal& in, int32_t blockSize = 512)
    {
        const int32_t total = int32_t(in[0].size());
        Signal out(N, std::vector<double>(total));
        for (int32_t start = 0; start < total; start += blockSize)
            process(in, out, start, std::min(blockSize, total - start));
        return out;
    }
    Signal run(int32_t samples, int32_t blockSize = 512) { return run(silence(N, samples), blockSize); }

    EngineState<T, N>& state() { return kernel->engineState(); }

    LYR3::Processor::ParameterRampSet ramps;
    std::unique_ptr<KernelProcessor<T, N>> kernel;
    LYR3::Host::ProcessBlock block;
};

// A scripted random source: answers the listed values in turn, then repeats the last,
// and counts the draws.
struct ScriptedDraws {
    std::vector<uint32_t> values;
    size_t draws = 0;
    static uint32_t next(void* self)
    {
        auto& s = *static_cast<ScriptedDraws*>(self);
        const uint32_t v = s.values.empty() ? 0 : s.values[std::min(s.draws, s.values.size() - 1)];
        ++s.draws;
        return v;
    }
    template <class T, int N>
    void attach(EngineState<T, N>& state) { state.random.inject(&ScriptedDraws::next, this); }
};

} // namespace Corvane::Lyr::Sulvadra::Testing
