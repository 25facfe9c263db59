#include "source/fennoch/fennochkernelparameters.h"

namespace Corvane::Lyr::Fennoch {

void KernelParameters::updateFreeIncrement()
{
    // 0.01 Hz at Speed 0 to 10 Hz at Speed 1, in degrees per sample.
    increment = 360.0 / sampleRate * (speed * 9.99 + 0.01);
}

void KernelParameters::updateLfoSpeed(double x)
{
    speed = x;
    if (!sync)
        updateFreeIncrement();
}

void KernelParameters::setSync(bool on)
{
    const bool wasOn = sync;
    sync = on;
    if (wasOn && !on)
        updateFreeIncrement();
}

void KernelParameters::updateFromTransport(double newTempo, double newPosition, bool newReset)
{
    storeTransport(newTempo, newPosition, newReset);
    // tempo / 60 quarter notes per second, syncRate cycles per quarter, 360 degrees a cycle.
    if (sync)
        increment = tempo * 6.0 * syncRate / sampleRate;
}

} // namespace Corvane::Lyr::Fennoch
