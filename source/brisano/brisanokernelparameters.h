#pragma once
// What Brisano's kernel and both filter models read of the parameters: each normalized
// value turned into the number the DSP uses, kept current by the kernel's ramps.
#include <cstdint>

namespace Corvane::Lyr::Brisano {

struct StepValues {
    double cutoff = 0.0;
    double resonance = 0.0;
};

struct KernelParameters {
    explicit KernelParameters(double sampleRate);

    // Stores what the normalized value x of parameter id means; ids without a field
    // (Bypass, the outputs, unknown ids) store nothing. Derived indices stay inside
    // their tables whatever x is.
    void apply(uint32_t id, double x);
    // The per-sub-block gains from the bypass value f (f = 0 gives apply's gains).
    void updateGains(double f);
    // A host tempo and position; a negative or non-finite tempo and a non-finite
    // position count as 0.
    void takeTransport(double tempoBpm, double positionQuarters);

    double wetGain = 1.0;
    double dryGain = 0.0;
    double baseCutoff = 0.3;
    double baseResonance = 0.0;
    double legacyGlideFactor = 1.0;
    double filterType = 0.0;
    double mix = 1.0;
    double output = 1.0;
    double sampleRate;
    double sampleRateOver15;
    double twoPiOverSampleRate;
    // Nothing before the first process context: the step stays at 0 until one comes.
    double tempo = 0.0;
    double projectTimeMusic = 0.0;
    double stepsPerQuarter = 1.0;
    double glideFactor = 0.1;
    double hardClipLevel = 1.8;
    double hardClipGain = 1.0;
    double cutoffRandomness = 0.0;
    double resonanceRandomness = 0.0;
    StepValues steps[8][16]{};
    int32_t pattern = 0;     // 0..7
    int32_t numSteps = 16;   // 2..16
    int32_t noteStep = 0;    // 0..15, from notes
    bool syncEnable = false;
    int32_t filterMode = 0;  // 0 legacy, 1 modern
};

// The note rule: pitch 36..51 selects step pitch - 36, pitch 24 advances (wrapping at
// numSteps); other pitches change nothing and answer false.
bool applyNoteRule(int16_t pitch, int32_t numSteps, int32_t& noteStep);

} // namespace Corvane::Lyr::Brisano
