#pragma once
// Measuring Halvix's sound: the strongest frequency of a stretch of signal, the local
// frequency from zero crossings, and the kernel driven directly over a ramp set.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <complex>
#include <cstdint>
#include <memory>
#include <vector>

#include "framework/processor/parameterrampset.h"
#include "source/halvix/halvixkernel.h"
#include "source/halvix/halvixparameters.h"
#include "tools/hostobjects/processblock.h"

namespace Corvane::Lyr::Halvix::Testing {

inline void fft(std::vector<std::complex<double>>& a)
{
    const size_t n = a.size();
    for (size_t i = 1, j = 0; i < n; ++i) {
        size_t bit = n >> 1;
        for (; j & bit; bit >>= 1)
            j ^= bit;
        j ^= bit;
        if (i < j)
            std::swap(a[i], a[j]);
    }
    for (size_t len = 2; len <= n; len <<= 1) {
        const double angle = -2.0 * std::numbers::pi / double(len);
        const std::complex<double> step(std::cos(angle), std::sin(angle));
        for (size_t i = 0; i < n; i += len) {
            std::complex<double> w(1.0);
            for (size_t k = 0; k < len / 2; ++k) {
                const std::complex<double> u = a[i + k];
                const std::complex<double> v = a[i + k + len / 2] * w;
                a[i + k] = u + v;
                a[i + k + len / 2] = u - v;
                w *= step;
            }
        }
    }
}

// The frequency of the strongest component of signal[start, start + n) (n a power of
// two), mean removed, Hann window, peak refined between bins.
inline double peakFrequency(const std::vector<double>& signal, size_t start, size_t n, double sampleRate)
{
    double mean = 0.0;
    for (size_t i = 0; i < n; ++i)
        mean += signal[start + i];
    mean /= double(n);
    std::vector<std::complex<double>> a(n);
    for (size_t i = 0; i < n; ++i)
        a[i] = (signal[start + i] - mean) * (0.5 - 0.5 * std::cos(2.0 * std::numbers::pi * double(i) / double(n)));
    fft(a);
    size_t k = 1;
    for (size_t i = 2; i < n / 2; ++i)
        if (std::abs(a[i]) > std::abs(a[k]))
            k = i;
    const double l = std::log(std::abs(a[k - 1]) + 1e-300);
    const double m = std::log(std::abs(a[k]) + 1e-300);
    const double r = std::log(std::abs(a[k + 1]) + 1e-300);
    const double delta = 0.5 * (l - r) / (l - 2.0 * m + r);
    return (double(k) + delta) * sampleRate / double(n);
}

// The times (in samples) at which the signal crosses zero upwards.
inline std::vector<double> upwardCrossings(const std::vector<double>& s, size_t start, size_t end)
{
    std::vector<double> t;
    for (size_t i = start + 1; i < end; ++i)
        if (s[i - 1] < 0.0 && s[i] >= 0.0)
            t.push_back(double(i - 1) + s[i - 1] / (s[i - 1] - s[i]));
    return t;
}

// Peak-to-peak half amplitude of a stretch.
inline double amplitude(const std::vector<double>& s, size_t start, size_t end)
{
    const auto [lo, hi] = std::minmax_element(s.begin() + long(start), s.begin() + long(end));
    return 0.5 * (*hi - *lo);
}

// A kernel of sample type T at 48 kHz over its own ramp set, at the processor defaults.
template <class T>
class KernelHarness {
public:
    explicit KernelHarness(double rate = 48000.0, int32_t maxBlock = 4096)
        : block(sizeof(T) == 4 ? LYR3::kSample32 : LYR3::kSample64, 2, 2, maxBlock)
    {
        for (uint32_t id = 0; id < kRampCount; ++id)
            ramps.setDefault(id, kProcessorDefaults[id]);
        ramps.reserveChanged();
        kernel = std::make_unique<KernelProcessor<T>>(ramps, rate);
        kernel->applyAllParameters(ramps);
    }

    // Parameter values at once, as a replayed ramp would give them.
    void set(uint32_t id, double x)
    {
        ramps.findOrCreate(id).setImmediate(x);
        kernel->applyParameter(id, *ramps.find(id));
    }
    // A value that glides over `length` samples from the next block on.
    void queue(uint32_t id, double x, int32_t length)
    {
        LYR3::Processor::ParameterRamp& r = ramps.findOrCreate(id);
        if (r.queueValue(x, x, length))
            ramps.markChanged(id, r);
    }

    // Processes left[i], right[i] in blocks; answers the outputs (empty when a block is
    // declined).
    bool run(const std::vector<double>& left, const std::vector<double>& right, std::vector<double>& outLeft,
             std::vector<double>& outRight, int32_t blockSize = 256)
    {
        outLeft.assign(left.size(), 0.0);
        outRight.assign(left.size(), 0.0);
        bool all = true;
        for (size_t start = 0; start < left.size(); start += size_t(blockSize)) {
            const int32_t n = int32_t(std::min<size_t>(size_t(blockSize), left.size() - start));
            for (int32_t i = 0; i < n; ++i) {
                block.input<T>(0)[i] = T(left[start + size_t(i)]);
                block.input<T>(1)[i] = T(right[start + size_t(i)]);
            }
            block.beginBlock(n);
            all = kernel->processBlock(block.data(), ramps) && all;
            for (int32_t i = 0; i < n; ++i) {
                outLeft[start + size_t(i)] = double(block.output<T>(0)[i]);
                outRight[start + size_t(i)] = double(block.output<T>(1)[i]);
            }
        }
        return all;
    }

    LYR3::Processor::ParameterRampSet ramps;
    LYR3::Host::ProcessBlock block;
    std::unique_ptr<KernelProcessor<T>> kernel;
};

} // namespace Corvane::Lyr::Halvix::Testing
