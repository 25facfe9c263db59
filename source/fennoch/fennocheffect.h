#pragma once
// Fennoch's processor logic: the described hooks (defaults, ramp times, buses with the
// channel count reported to the controller, the transport the synced LFO needs, the legacy
// program state "Fen3") and its kernels.
#include "framework/processor/describedeffect.h"
#include "framework/processor/programlistdatasupport.h"
#include "source/fennoch/fennochparameters.h"

namespace Corvane::Lyr::Fennoch {

class Effect : public LYR3::Processor::DescribedEffect<Effect>,
               public LYR3::Processor::SampleTemplateProcessingTag,
               public LegacyProgramListDataSupport<Effect, kChunkId> {
public:
    Effect();
    bool createKernel() override;
};

} // namespace Corvane::Lyr::Fennoch
