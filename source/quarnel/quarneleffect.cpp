#include "source/quarnel/quarneleffect.h"

#include "framework/interfaces/icomponent.h"
#include "framework/processor/stereomainbuses.h"
#include "source/classlist.h"
#include "source/quarnel/quarnelkernel.h"

namespace Corvane::Lyr::Quarnel {

bool Effect::initDefaults(ParameterRampSet& ramps)
{
    for (uint32_t id = 0; id < kParameterCount; ++id)
        ramps.setDefault(id, kDefaults[id]);
    return true;
}

bool Effect::setupBuses(BusHandler& buses)
{
    LYR3::Processor::addStereoMainBuses(buses);
    return true;
}

bool Effect::checkBusArrangements(const Arrangements& inputs, const Arrangements& outputs)
{
    return acceptEqualArrangements(inputs, outputs, 6);
}

Corvane::FUID Effect::controllerClassId() const { return kControllerClassId; }

bool Effect::prepareProcessing(const LYR3::ProcessSetup& setup)
{
    // Levels glide over 10 ms, the divider over 5 ms; Mode keeps its 8 samples.
    for (uint32_t id : {kBypassId, kOutputId, kMixId, kDepthId})
        setMinimumLength(id, setup.sampleRate / 100.0);
    setMinimumLength(kSampleDividerId, setup.sampleRate / 200.0);
    return true;
}

bool Effect::createKernel() { return makeKernel<KernelProcessor>(); }

bool Effect::loadState(LYR3::IO::IStream& stream, LYR3::IAttributeStore*)
{
    return loadProgramState(stream, kChunkId, kBypassId, kParameterCount);
}

bool Effect::saveState(LYR3::IO::IStream& stream, LYR3::IAttributeStore* attributes)
{
    return saveProgramState(stream, attributes, kChunkId, kBypassId);
}

} // namespace Corvane::Lyr::Quarnel
