#include "source/pemmet/pemmeteffect.h"

#include <cstdint>

#include "framework/interfaces/icomponent.h"
#include "framework/processor/audioeffectadapter.h"
#include "framework/processor/stereomainbuses.h"
#include "source/classlist.h"
#include "source/pemmet/pemmetkernel.h"
#include "source/pemmet/pemmetparameters.h"
#include "source/pemmet/pemmetramps.h"

namespace Corvane::Lyr::Pemmet {

bool Effect::initDefaults(ParameterRampSet& ramps)
{
    initRampDefaults(ramps);
    return true;
}

bool Effect::setupBuses(BusHandler& buses)
{
    LYR3::Processor::addStereoMainBuses(buses);
    return true;
}

bool Effect::checkBusArrangements(const Arrangements& inputs, const Arrangements& outputs)
{
    return acceptEqualArrangements(inputs, outputs);
}

Corvane::FUID Effect::controllerClassId() const
{
    return kControllerClassId;
}

bool Effect::prepareProcessing(const LYR3::ProcessSetup& setup)
{
    setRampLengths(ramps(), setup.sampleRate);
    return true;
}

bool Effect::createKernel()
{
    return makeKernel<KernelProcessor>(processSetup);
}

// Every stored value lands on the id of its index, without an upper limit; Bypass comes
// from the chunk's flag.
bool Effect::loadState(LYR3::IO::IStream& stream, LYR3::IAttributeStore*)
{
    return loadProgramState(stream, kChunkId, kBypassId, SIZE_MAX);
}

bool Effect::saveState(LYR3::IO::IStream& stream, LYR3::IAttributeStore* attributes)
{
    return saveProgramState(stream, attributes, kChunkId, kBypassId);
}

} // namespace Corvane::Lyr::Pemmet

LYR3::FUnknown* Corvane::Lyr::Pemmet::createProcessorObject(void* context)
{
    return LYR3::Processor::AudioEffectAdapter<Effect>::createProcessorObject(context);
}
