#include "source/fennoch/fennocheffect.h"

#include "source/classlist.h"
#include "source/fennoch/fennochkernel.h"

namespace Corvane::Lyr::Fennoch {

bool Effect::initDefaults(ParameterRampSet& ramps)
{
    for (uint32_t id = 0; id < kParameterCount; ++id)
        ramps.setDefault(id, kProcessorDefaults[id]);
    ramps.reserveChanged();
    return true;
}

Corvane::FUID Effect::controllerClassId() const { return kControllerClassId; }

bool Effect::prepareProcessing(const LYR3::ProcessSetup& setup)
{
    setMinimumLength(kBypassId, setup.sampleRate / 10.0);
    for (uint32_t id : {kOutputId, kMixId, kToneId})
        setMinimumLength(id, setup.sampleRate / 100.0);
    return true;
}

bool Effect::createKernel() { return makeKernel<KernelProcessor>(processSetup.sampleRate); }

bool Effect::loadState(LYR3::IO::IStream& stream, LYR3::IAttributeStore*)
{
    // Values past the ninth name no ramp; Bypass comes from the header's flag.
    return loadProgramState(stream, kChunkId, kBypassId, kProgramValueCount);
}

bool Effect::saveState(LYR3::IO::IStream& stream, LYR3::IAttributeStore* attributes)
{
    return saveProgramState(stream, attributes, kChunkId, kBypassId);
}

} // namespace Corvane::Lyr::Fennoch
