/*
 * Adds one stereo main input and one stereo main output to a bus handler, both active by default.
 */
#include "framework/processor/stereomainbuses.h"

namespace LYR3::Processor {

void addStereoMainBuses(BusHandler& buses)
{
    constexpr SpeakerArrangement kStereo = 3;
    buses.addAudioInput("Audio Input", kStereo, kMainBus, kDefaultActive);
    buses.addAudioOutput("Audio Output", kStereo, kMainBus, kDefaultActive);
}

} // namespace LYR3::Processor
