#pragma once
// The coefficients Halvix's engine runs on, the same for both sample types, and how each
// parameter's normalized value sets them.
#include <cstdint>

namespace Corvane::Lyr::Halvix {

struct KernelParameters {
    explicit KernelParameters(double sampleRate);

    // Sets the coefficients of parameter id from its normalized value x; ids without a
    // meaning for the engine (11, 13, Bypass, above 16) change nothing.
    void applyParameter(uint32_t id, double x);
    // Range and Frequency: each stores its value, then the oscillator increment follows
    // from the pair.
    void setRange(double x);
    void setFrequency(double x);
    // The gains while Bypass moves, from its value e: the wet signal fades out and the dry
    // gain moves towards 0.8.
    void applyBypass(double e);

    double sampleRate;
    double samplePeriod;
    double wet = 0.0;
    double dry = 0.0;
    int32_t lfoTable = 0;
    int32_t oscTable = 0;
    double oscEnvAmount = 0.0;
    double lfoDepth = 0.0;
    double lfoEnvAmount = 0.0;
    double attackCoefficient = 0.0;
    double attackWeight = 0.0;
    double decayCoefficient = 0.0;
    double decayWeight = 0.0;
    double oscIncrement = 0.0; // cycles per sample
    double lfoIncrement = 0.0;
    double rollOffCoefficient = 0.0;
    double rollOffWeight = 0.0;
    double range = 0.0;
    double frequency = 1.0;
    double mix = 1.0;
    double output = 1.0;
    bool invert = false;
    bool lock = false;

private:
    void computeOscillatorIncrement();
};

// The base frequencies of the four Range entries, in Hz.
inline constexpr double kRangeBaseFrequencies[4] = {10.0, 60.0, 250.0, 1000.0};

} // namespace Corvane::Lyr::Halvix
