#pragma once
// One of Brisano's filter models on its own: the kernel parameters, a filter state with
// a fixed seed, and signals run through renderLegacy or renderModern in calls of a
// chosen length, so that sound can be measured without the processing frame.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "source/brisano/brisanoparameters.h"
#include "source/brisano/filterstate.h"
#include "source/brisano/brisanokernelparameters.h"
#include "source/brisano/legacyfilter.h"
#include "source/brisano/modernfilter.h"

namespace Corvane::Lyr::Brisano::Testing {

using Samples = std::vector<double>;

inline Samples sine(double frequency, double sampleRate, int32_t n, double amplitude = 1.0)
{
    Samples s(static_cast<size_t>(n));
    for (int32_t i = 0; i < n; ++i)
        s[size_t(i)] = amplitude * std::sin(2.0 * kPi * frequency * i / sampleRate);
    return s;
}

inline double rms(const Samples& s, size_t from, size_t to)
{
    double sum = 0.0;
    for (size_t i = from; i < to; ++i)
        sum += s[i] * s[i];
    return std::sqrt(sum / double(to - from));
}

inline double peak(const Samples& s, size_t from, size_t to)
{
    double m = 0.0;
    for (size_t i = from; i < to; ++i)
        m = std::max(m, std::fabs(s[i]));
    return m;
}

template <class T, int N = 1>
struct FilterModelRig {
    explicit FilterModelRig(double sampleRate = 48000.0, int filterMode = 0, uint32_t seed = 1)
        : parameters(sampleRate), state(seed)
    {
        parameters.apply(kFilterModeId, filterMode);
        parameters.apply(kSyncEnableId, 0.0);
    }

    // Holds the glided step values at c and r (step 0 stays loaded without notes).
    void hold(double c, double r)
    {
        state.cutoff = state.cutoffTarget = T(c);
        state.resonance = state.resonanceTarget = T(r);
    }

    // Runs x (on every channel) in calls of at most `call` samples; channel 0's output.
    Samples run(const Samples& x, int32_t call = 1 << 30, bool inPlace = false)
    {
        const int32_t n = int32_t(x.size());
        std::vector<std::vector<T>> in(N, std::vector<T>(x.size())), out(N, std::vector<T>(x.size(), T(-99)));
        for (auto& c : in)
            for (size_t i = 0; i < x.size(); ++i)
                c[i] = T(x[i]);
        InputPointers<T, N> ip{};
        OutputPointers<T, N> op{};
        for (int c = 0; c < N; ++c) {
            ip[c] = in[c].data();
            op[c] = inPlace ? in[c].data() : out[c].data();
        }
        for (int32_t k = 0; k < n;) {
            const int32_t m = std::min(call, n - k);
            bool notRendered = false;
            if (parameters.filterMode == 1)
                renderModern<T, N>(state, parameters, ip, op, m, false, notRendered, k);
            else
                renderLegacy<T, N>(state, parameters, ip, op, m, false, notRendered, k);
            EXPECT_FALSE(notRendered);
            k += m;
        }
        const std::vector<T>& result = inPlace ? in[0] : out[0];
        return Samples(result.begin(), result.end());
    }

    // Steady-state gain for a sine of frequency f (the second half of a second of it).
    double gainAt(double f, double amplitude = 0.25)
    {
        const int32_t n = int32_t(parameters.sampleRate);
        const Samples x = sine(f, parameters.sampleRate, n, amplitude);
        const Samples y = run(x);
        return rms(y, size_t(n / 2), size_t(n)) / rms(x, size_t(n / 2), size_t(n));
    }

    KernelParameters parameters;
    FilterState<T, N> state;
};

} // namespace Corvane::Lyr::Brisano::Testing
