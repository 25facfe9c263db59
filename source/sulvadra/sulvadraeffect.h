#pragma once
// Sulvadra's processor logic: the described hooks (defaults, ramp times, buses, the legacy
// program state "Sulv") and its kernels.
#include "framework/processor/describedeffect.h"
#include "framework/processor/programlistdatasupport.h"
#include "source/sulvadra/sulvadraparameters.h"

namespace Corvane::Lyr::Sulvadra {

class Effect : public LYR3::Processor::DescribedEffect<Effect>,
               public LYR3::Processor::SampleTemplateProcessingTag,
               public LegacyProgramListDataSupport<Effect, kChunkId> {
public:
    Effect();
    bool createKernel() override;
};

} // namespace Corvane::Lyr::Sulvadra
