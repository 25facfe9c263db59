#pragma once
// Wexmoor's processor logic: the described hooks (defaults, ramp times, stereo buses with
// the channel count reported to the controller, the transport the LFO needs, the legacy
// program state "Wxm3") and its kernels.
#include "framework/processor/describedeffect.h"
#include "framework/processor/programlistdatasupport.h"
#include "source/wexmoor/wexmoorparameters.h"

namespace Corvane::Lyr::Wexmoor {

class Effect : public LYR3::Processor::DescribedEffect<Effect>,
               public LYR3::Processor::SampleTemplateProcessingTag,
               public LegacyProgramListDataSupport<Effect, kChunkId> {
public:
    Effect();
    bool createKernel() override;
};

} // namespace Corvane::Lyr::Wexmoor
