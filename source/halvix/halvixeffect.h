#pragma once
// Halvix's processor logic: the ring modulator's parameter ramps (two of them, ids 11 and
// 13, name no parameter but are smoothed and saved), one stereo input and output that
// take any pair of speakers, the smoothing of Bypass, Mix and Output, the kernel for the
// sample type, the 'HLVX' state and program import.
#include <cstdint>

#include "framework/processor/describedeffect.h"
#include "framework/processor/programlistdatasupport.h"
#include "source/halvix/halvixparameters.h"

namespace Corvane::Lyr::Halvix {

class Effect : public LYR3::Processor::DescribedEffect<Effect>,
               public LYR3::Processor::SampleTemplateProcessingTag,
               public LegacyProgramListDataSupport<Effect, kChunkId> {
public:
    Effect();
    bool checkBusArrangements(const Arrangements& inputs, const Arrangements& outputs) override;
    bool createKernel() override;
};

} // namespace Corvane::Lyr::Halvix
