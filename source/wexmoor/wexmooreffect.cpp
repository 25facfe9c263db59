#include "source/wexmoor/wexmooreffect.h"

#include "source/classlist.h"
#include "source/wexmoor/wexmoorkernel.h"

namespace Corvane::Lyr::Wexmoor {

bool Effect::initDefaults(ParameterRampSet& ramps)
{
    // Waveform first: a new kernel replays the ramps in this order.
    for (uint32_t id : {kWaveformId, kPitchId, kDepthId, kSyncId, kSpeedId, kInputLevelId, kOutputId, kMixId,
                        kEnableLfoId, kMonoStereoId, kBypassId})
        ramps.setDefault(id, kProcessorDefaults[id]);
    ramps.reserveChanged();
    return true;
}

Corvane::FUID Effect::controllerClassId() const { return kControllerClassId; }

bool Effect::prepareProcessing(const LYR3::ProcessSetup& setup)
{
    setMinimumLength(kBypassId, setup.sampleRate / 10.0);
    for (uint32_t id : {kInputLevelId, kOutputId, kMixId})
        setMinimumLength(id, setup.sampleRate / 100.0);
    return true;
}

bool Effect::createKernel() { return makeKernel<KernelProcessor>(processSetup.sampleRate); }

bool Effect::loadState(LYR3::IO::IStream& stream, LYR3::IAttributeStore*)
{
    return loadProgramState(stream, kChunkId, kBypassId, kProgramValueCount);
}

bool Effect::saveState(LYR3::IO::IStream& stream, LYR3::IAttributeStore* attributes)
{
    return saveProgramState(stream, attributes, kChunkId, kBypassId);
}

} // namespace Corvane::Lyr::Wexmoor
