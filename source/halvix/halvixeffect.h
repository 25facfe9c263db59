#pragma once
// Halvix's processor logic: the ring modulator's parameter ramps (two of them, ids 11 and
// 13, name no parameter but are smoothed and saved), one stereo input and output that
// take any pair of speakers, the smoothing of Bypass, Mix and Output, the kernel for the
// sample type, the 'HLVX' state and program import.
#include <cstdint>

#include "framework/processor/audioeffect.h"
#include "framework/processor/programlistdatasupport.h"
#include "source/halvix/halvixparameters.h"

namespace Corvane::Lyr::Halvix {

class Effect : public LYR3::Processor::AudioEffect<Effect>,
               public LYR3::Processor::SampleTemplateProcessingTag,
               public LegacyProgramListDataSupport<Effect, kChunkId> {
public:
    bool initDefaults(ParameterRampSet& ramps) override;
    bool setupBuses(BusHandler& buses) override;
    bool checkBusArrangements(const Arrangements& inputs, const Arrangements& outputs) override;
    Corvane::FUID controllerClassId() const override;
    bool prepareProcessing(const LYR3::ProcessSetup& setup) override;
    bool createKernel() override;
    bool loadState(LYR3::IO::IStream& stream, LYR3::IAttributeStore* attributes) override;
    bool saveState(LYR3::IO::IStream& stream, LYR3::IAttributeStore* attributes) override;
};

} // namespace Corvane::Lyr::Halvix
