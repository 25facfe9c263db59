#pragma once
// Dravik's processor logic: parameter defaults and ramp lengths, buses with the channel
// count reported to the controller, the transport the LFO needs, kernels, and the legacy
// program state "Drv3" with its rule for the fixed square wave.

#include "framework/interfaces/iconnectionpoint.h"
#include "framework/processor/programlistdatasupport.h"
#include "framework/processor/temposyncedeffect.h"
#include "source/dravik/dravikparameterids.h"

namespace Corvane::Lyr::Dravik {

inline constexpr double kDefaults[kParameterCount] = {0.5, 1.0, 1.0, 0.0, 1.0, 1.0, 1.0, 1.0, 1.0, 0.0};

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

// Whether a state stream is restored as part of a project: no attribute store counts as
// one, otherwise the text attribute "StateType" must read exactly "Project".
bool isProjectState(LYR3::IAttributeStore* attributes);

} // namespace Corvane::Lyr::Dravik
