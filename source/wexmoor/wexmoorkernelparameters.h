#pragma once

#include <algorithm>
#include <cstdint>

#include "framework/base/saturate.h"
#include "framework/dsp/synctimeinfoparameter.h"

namespace Corvane::Lyr::Wexmoor {

enum Waveform : int32_t { kSinus = 0, kSquare = 1, kSawPos = 2, kSawNeg = 3, kTriangle = 4 };

// Waveform's normalized value to its table, 4 x v truncated and kept within 0 to 4 (so
// between list points the sound may name another entry than the text does).
inline int32_t waveformFromNormalized(double v) {
    return std::clamp(saturatingTrunc(4.0 * v), static_cast<int32_t>(kSinus), static_cast<int32_t>(kTriangle));
}

// Everything the Wexmoor oscillators and gains read: set by the kernel's parameter
// application and, once per block, by the host's transport. The base's syncRate is the
// LFO's cycles per quarter note and its reset the block's resync flag.
class KernelParameters final : public SyncTimeInfoParameter {
public:
    int32_t waveform = kSinus;
    double inverseSampleRate = 1.0 / 48000.0;
    double inputLevel = 1.0;
    double output = 1.0;
    double mix = 1.0;
    double effectiveInputLevel = 1.0;
    double effectiveOutput = 1.0;
    double wet = 1.0;
    double dry = 0.0;
    double depth = 0.0;
    double pitch = 1.0;   // carrier base frequency in Hz
    double speedHz = 0.01; // free-running LFO rate
    double lfoIncrement = 0.0; // degrees per sample
    bool lfoEnabled = false;
    bool sync = false;
    bool stereo = false;

    // A new Speed takes effect at once as a frequency; as a note value only from the next
    // transport update, which looks the rate up.
    void setSpeed(double x);
    void setSync(bool on);
    void updateFromTransport(double newTempo, double newPosition, bool newResync) override;

    // The gains of the sub-block for a bypass value b; at 1 the output is the input.
    void blendBypass(double b) {
        effectiveInputLevel = inputLevel * (1.0 - b) + b;
        effectiveOutput = output * (1.0 - b) + b;
        wet = (1.0 - b) * mix;
        dry = 1.0 - wet;
    }
    // The gains without bypass, after Input Level, Output or Mix changed (inline: the
    // level was stored just before, and is best taken from the register).
    void resetGains() {
        effectiveInputLevel = inputLevel;
        effectiveOutput = output;
        wet = mix;
        dry = 1.0 - mix;
    }

private:
    void updateLfoIncrement();
};

} // namespace Corvane::Lyr::Wexmoor
