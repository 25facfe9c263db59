#pragma once
// The Speed parameter of the tempo-synced LFO effects has two forms: a frequency in Hz
// while free-running, the list of 18 note values while synced. The normalized value
// survives a switch; only its meaning changes.
#include "framework/controller/componenthandler.h"
#include "framework/controller/parametercontainer.h"

namespace Corvane::Lyr {

// Rebuilds Speed (speedId) for Sync's new normalized value: the note list above 0.5,
// else the range 0.01 to maxHz with 2 decimals; restores Speed's value and asks the
// host, when there is a handler, to reread the values (restart 4). Nothing without Speed.
void updateSyncedSpeedForm(LYR3::Controller::ParameterContainer& container, LYR3::ParamID speedId, double syncValue,
                           double maxHz, const LYR3::ComponentHandler& handler);

} // namespace Corvane::Lyr
