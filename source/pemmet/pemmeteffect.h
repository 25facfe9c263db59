#pragma once

#include <cstdint>

#include "framework/processor/audioeffect.h"
#include "framework/processor/programlistdatasupport.h"
#include "source/pemmet/pemmetparameters.h"

// Pemmet's processor logic: the table waveshaper's parameters, buses, kernel and state.

namespace Corvane::Lyr::Pemmet {

class Effect : public LYR3::Processor::AudioEffect<Effect>,
               public LYR3::Processor::SampleTemplateProcessingTag,
               public LegacyProgramListDataSupport<Effect, kChunkId>
{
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

} // namespace Corvane::Lyr::Pemmet
