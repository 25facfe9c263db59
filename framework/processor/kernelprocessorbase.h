#pragma once
// The per-effect DSP object, made for one sample type and channel count at activation.
#include "framework/interfaces/processdata.h"
#include "framework/processor/parameterrampset.h"

namespace Corvane::Lyr {

class KernelProcessorBase {
public:
    virtual ~KernelProcessorBase() = default;
    // True when the output buffers were written; false has the process entry pass the
    // input through.
    virtual bool processBlock(LYR3::ProcessData& data, LYR3::Processor::ParameterRampSet& ramps) = 0;
};

} // namespace Corvane::Lyr
