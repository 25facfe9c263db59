#pragma once
// Quarnel's processor logic: the described hooks (defaults, ramp times, buses, the legacy
// program state "AH90") and its kernels.
#include "framework/processor/describedeffect.h"
#include "framework/processor/programlistdatasupport.h"
#include "source/quarnel/quarnelparameters.h"

namespace Corvane::Lyr::Quarnel {

class Effect : public LYR3::Processor::DescribedEffect<Effect>,
               public LYR3::Processor::SampleTemplateProcessingTag,
               public LegacyProgramListDataSupport<Effect, kChunkId> {
public:
    Effect();
    bool createKernel() override;
};

} // namespace Corvane::Lyr::Quarnel
