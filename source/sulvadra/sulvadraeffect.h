#pragma once
// Sulvadra's processor logic: parameter defaults and ramp lengths, buses, kernels and the
// legacy program state "Sulv".
#include "framework/processor/audioeffect.h"
#include "framework/processor/programlistdatasupport.h"
#include "source/sulvadra/sulvadraparameters.h"

namespace Corvane::Lyr::Sulvadra {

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

} // namespace Corvane::Lyr::Sulvadra
