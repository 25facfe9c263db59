#pragma once

#include "framework/processor/parameterrampset.h"

// The processor's parameter ramps: defaults at initialize, lengths at set-up.

namespace Corvane::Lyr::Pemmet {

// Gives ids 0 to 4 their defaults at once (creating the ramps) and sizes the changed list.
void initRampDefaults(LYR3::Processor::ParameterRampSet& ramps);

// 10 ms glides for Drive, Mix and Output, 100 ms for Bypass; Vu keeps its 8 samples.
void setRampLengths(LYR3::Processor::ParameterRampSet& ramps, double sampleRate);

} // namespace Corvane::Lyr::Pemmet
