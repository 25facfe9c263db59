/*
 * Copies a block's transport into the rate record, sanitizing tempo and position on the way.
 */
#include "framework/dsp/synctimeinfoparameter.h"

#include "framework/dsp/notevalues.h"
#include "framework/dsp/transportvalues.h"

namespace Corvane::Lyr {

// Speed must be set before this call: changing it afterwards leaves syncRate at the old note
// value.
void SyncTimeInfoParameter::storeTransport(double newTempo, double newPosition, bool newReset) {
    reset = newReset;
    position = DSP::sanitizedPosition(newPosition);
    tempo = DSP::sanitizedTempo(newTempo);
    syncRate = noteValueRate(speed);
}

void SyncTimeInfoParameter::updateFromTransport(double newTempo, double newPosition, bool newReset) {
    storeTransport(newTempo, newPosition, newReset);
}

} // namespace Corvane::Lyr
