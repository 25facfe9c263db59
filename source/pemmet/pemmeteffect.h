#pragma once
// Pemmet's processor logic: the table waveshaper's described hooks and its kernel.
#include "framework/processor/describedeffect.h"
#include "framework/processor/programlistdatasupport.h"
#include "source/pemmet/pemmetparameters.h"

namespace Corvane::Lyr::Pemmet {

class Effect : public LYR3::Processor::DescribedEffect<Effect>,
               public LYR3::Processor::SampleTemplateProcessingTag,
               public LegacyProgramListDataSupport<Effect, kChunkId> {
public:
    Effect();
    bool createKernel() override;
};

} // namespace Corvane::Lyr::Pemmet
