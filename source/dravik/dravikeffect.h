#pragma once
// Dravik's processor logic: the described hooks (defaults, ramp times, buses with the
// channel count reported to the controller, the transport the LFO needs), its kernels,
// and the legacy program state "Drv3" with its rule for the fixed square wave.
#include "framework/interfaces/iconnectionpoint.h"
#include "framework/processor/describedeffect.h"
#include "framework/processor/programlistdatasupport.h"
#include "source/dravik/dravikparameters.h"

namespace Corvane::Lyr::Dravik {

class Effect : public LYR3::Processor::DescribedEffect<Effect>,
               public LYR3::Processor::SampleTemplateProcessingTag,
               public LegacyProgramListDataSupport<Effect, kChunkId> {
public:
    Effect();
    bool createKernel() override;
    bool loadState(LYR3::IO::IStream& stream, LYR3::IAttributeStore* attributes) override;
};

// Whether a state stream is restored as part of a project: no attribute store counts as
// one, otherwise the text attribute "StateType" must read exactly "Project".
bool isProjectState(LYR3::IAttributeStore* attributes);

} // namespace Corvane::Lyr::Dravik
