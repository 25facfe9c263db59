#pragma once
// Tarrow's processor logic: the note-driven gate's parameters, its audio and event
// buses, the Bypass smoothing, the kernel and the 'aTrw' state.
#include <cstdint>

#include "framework/processor/audioeffect.h"
#include "framework/processor/programlistdatasupport.h"
#include "source/tarrow/tarrowparameters.h"

namespace Corvane::Lyr::Tarrow {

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

} // namespace Corvane::Lyr::Tarrow
