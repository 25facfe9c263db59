#pragma once

#include <algorithm>
#include <cstdint>

#include "framework/base/saturate.h"

#include "framework/dsp/synctimeinfoparameter.h"

namespace Corvane::Lyr::Dravik {

enum Waveform : int32_t { kSinus = 0, kSquare = 1, kSawPos = 2, kSawNeg = 3, kTriangle = 4 };

// Waveform's normalized value to its table choice, 4 x v truncated, kept within 0 to 4.
inline int32_t waveformFromNormalized(double v) {
    return std::clamp(saturatingTrunc(4.0 * v), static_cast<int32_t>(kSinus), static_cast<int32_t>(kTriangle));
}

// Everything the Dravik LFO and its gains read, set by the kernel's parameter
// application and by the host's transport.
class KernelParameters final : public SyncTimeInfoParameter {
public:
    int32_t waveform = kSawPos;
    double sampleRate = 48000.0;
    double inputLevel = 1.0;
    double outputLevel = 1.0;
    double mix = 1.0;
    double effectiveInputLevel = 1.0;
    double depth = 2.0; // 0.1 to 2.0
    double effectiveOutputLevel = 1.0;
    double effectiveMix = 1.0;
    double effectiveDry = 0.0;
    double increment = 0.0; // tenths of a degree per sample
    bool sync = false;
    bool stereo = true;
    bool useFixedSquareWave = true;

    // Stores Speed; the increment follows at once only while free-running.
    void setSpeed(double v);
    // Switching sync on looks the rate up and asks for re-alignment.
    void setSync(bool on);
    void updateFromTransport(double newTempo, double newPosition, bool newReset) override;

private:
    void updateFreeIncrement();
    void updateSyncedIncrement();
};

} // namespace Corvane::Lyr::Dravik
