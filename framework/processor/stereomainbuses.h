#pragma once
// The audio buses every effect of the bundle declares: one stereo main input and output.
#include "framework/interfaces/icomponent.h"
#include "framework/processor/bushandler.h"

namespace LYR3::Processor {

// "Audio Input" and "Audio Output", stereo (arrangement 3), main buses, active by default.
void addStereoMainBuses(BusHandler& buses);

} // namespace LYR3::Processor
