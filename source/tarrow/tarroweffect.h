#pragma once
// Tarrow's processor logic: the note-driven gate's described hooks (parameters, audio and
// event buses, the Bypass smoothing, the 'aTrw' state) and its kernel.
#include "framework/processor/describedeffect.h"
#include "framework/processor/programlistdatasupport.h"
#include "source/tarrow/tarrowparameters.h"

namespace Corvane::Lyr::Tarrow {

class Effect : public LYR3::Processor::DescribedEffect<Effect>,
               public LYR3::Processor::SampleTemplateProcessingTag,
               public LegacyProgramListDataSupport<Effect, kChunkId> {
public:
    Effect();
    bool createKernel() override;
};

} // namespace Corvane::Lyr::Tarrow
