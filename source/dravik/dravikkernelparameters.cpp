#include "source/dravik/dravikkernelparameters.h"

namespace Corvane::Lyr::Dravik {

void KernelParameters::updateFreeIncrement() {
    // 0.01 Hz at Speed 0 to 50 Hz at Speed 1, in tenths of a degree per sample.
    increment = (3600.0 / sampleRate) * (speed * 49.99 + 0.01);
}

void KernelParameters::updateSyncedIncrement() {
    // 3600 tenths per cycle x rate cycles per quarter x tempo / 60 quarters per second.
    increment = tempo * 60.0 * syncRate / sampleRate;
}

void KernelParameters::setSpeed(double v) {
    speed = v;
    if (!sync)
        updateFreeIncrement();
}

void KernelParameters::setSync(bool on) {
    sync = on;
    if (on)
        updateFromTransport(tempo, position, true);
    else
        updateFreeIncrement();
}

void KernelParameters::updateFromTransport(double newTempo, double newPosition, bool newReset) {
    storeTransport(newTempo, newPosition, newReset);
    if (sync)
        updateSyncedIncrement();
}

} // namespace Corvane::Lyr::Dravik
