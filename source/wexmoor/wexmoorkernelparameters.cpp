/*
 * Keeps the LFO's step in degrees per sample current by recomputing it after each change made
 * here.
 */
#include "source/wexmoor/wexmoorkernelparameters.h"

namespace Corvane::Lyr::Wexmoor {

// At tempo 120, syncRate 1 and 48000 Hz the synced step is 720 / 48000 = 0.015 degrees.
void KernelParameters::updateLfoIncrement() {
    // Synced: tempo / 60 quarter notes per second x syncRate cycles x 360 degrees.
    lfoIncrement = sync ? tempo * 6.0 * syncRate * inverseSampleRate : inverseSampleRate * 360.0 * speedHz;
}

void KernelParameters::setSpeed(double x) {
    speed = x;
    speedHz = 0.01 + 9.99 * x;
    updateLfoIncrement();
}

void KernelParameters::setSync(bool on) {
    sync = on;
    updateLfoIncrement();
}

void KernelParameters::updateFromTransport(double newTempo, double newPosition, bool newResync) {
    // Stored first, because the synced step is computed from the stored tempo.
    storeTransport(newTempo, newPosition, newResync);
    updateLfoIncrement();
}

} // namespace Corvane::Lyr::Wexmoor
