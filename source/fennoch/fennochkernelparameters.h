#pragma once
// Everything Fennoch's render step reads, set by the kernel's parameter application and
// by the host's transport.
#include "framework/dsp/synctimeinfoparameter.h"

namespace Corvane::Lyr::Fennoch {

class KernelParameters final : public SyncTimeInfoParameter {
public:
    double sampleRate = 48000.0;
    double wetGain = 0.0;
    double dryGain = 0.0;
    double feedbackGain = 0.0;
    double sweepDepth = 0.0; // Hz
    double tone = 0.0;
    double increment = 0.0; // degrees per sample
    double mix = 1.0;
    double output = 1.0;
    bool sweepEnabled = false;
    bool stereoOffset = false;
    bool sync = false;

    // Stores Speed; the increment follows at once only while free-running.
    void updateLfoSpeed(double x);
    // Switching Sync off returns the increment to the free rate at once; switching it on
    // waits for the next block with transport information.
    void setSync(bool on);
    void updateFromTransport(double newTempo, double newPosition, bool newReset) override;

private:
    void updateFreeIncrement();
};

} // namespace Corvane::Lyr::Fennoch
