#pragma once
// Measurements on Wexmoor's output: with a constant input of 1 the output is the
// carrier itself, so its zero crossings give the carrier frequency.

#include <cmath>
#include <cstddef>
#include <vector>

namespace Corvane::Lyr::Wexmoor::Testing {

// The frequency of y over [start, start + n), from the spacing of its sign changes
// (linearly interpolated); 0 when fewer than two.
inline double crossingFrequency(const std::vector<double>& y, size_t start, size_t n, double sampleRate)
{
    double first = -1, last = -1;
    int crossings = 0;
    for (size_t i = start + 1; i < start + n && i < y.size(); ++i) {
        if ((y[i - 1] >= 0) == (y[i] >= 0))
            continue;
        const double t = double(i - 1) + y[i - 1] / (y[i - 1] - y[i]);
        if (first < 0)
            first = t;
        last = t;
        ++crossings;
    }
    return crossings < 2 || last <= first ? 0.0 : (crossings - 1) * sampleRate / (2.0 * (last - first));
}

// Largest step between neighbouring samples.
inline double largestStep(const std::vector<double>& y, size_t from = 1, size_t to = size_t(-1))
{
    double m = 0;
    for (size_t i = from < 1 ? 1 : from; i < y.size() && i < to; ++i)
        m = std::fmax(m, std::fabs(y[i] - y[i - 1]));
    return m;
}

} // namespace Corvane::Lyr::Wexmoor::Testing
