#pragma once
// Fennoch's processor logic: parameter defaults and ramp lengths, buses with the channel
// count reported to the controller, the transport the synced LFO needs, kernels, and
// the legacy program state "Fen3".
#include "framework/processor/programlistdatasupport.h"
#include "framework/processor/temposyncedeffect.h"
#include "source/fennoch/fennochparameterids.h"

namespace Corvane::Lyr::Fennoch {

class Effect : public LYR3::Processor::TempoSyncedEffect<Effect>,
               public LYR3::Processor::SampleTemplateProcessingTag,
               public LegacyProgramListDataSupport<Effect, kChunkId> {
public:
    bool initDefaults(ParameterRampSet& ramps) override;
    Corvane::FUID controllerClassId() const override;
    bool prepareProcessing(const LYR3::ProcessSetup& setup) override;
    bool createKernel() override;
    bool loadState(LYR3::IO::IStream& stream, LYR3::IAttributeStore* attributes) override;
    bool saveState(LYR3::IO::IStream& stream, LYR3::IAttributeStore* attributes) override;
};

} // namespace Corvane::Lyr::Fennoch
