#include "source/tarrow/tarroweffect.h"

#include "framework/interfaces/icomponent.h"
#include "framework/processor/stereomainbuses.h"
#include "source/classlist.h"
#include "source/tarrow/tarrowkernel.h"

namespace Corvane::Lyr::Tarrow {

bool Effect::initDefaults(ParameterRampSet& ramps)
{
    for (uint32_t id = 0; id < kParameterCount; ++id)
        ramps.setDefault(id, kProcessorDefaults[id]);
    return true;
}

// The event input only declares where the notes come from: the kernel reads them from
// the process data whether or not the host activated the bus.
bool Effect::setupBuses(BusHandler& buses)
{
    LYR3::Processor::addStereoMainBuses(buses);
    buses.addEventInput("Event Input", 1, LYR3::kMainBus, LYR3::kDefaultActive);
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

// Only Bypass is smoothed over more than the ramps' 8 samples: a hundredth of a second.
bool Effect::prepareProcessing(const LYR3::ProcessSetup& setup)
{
    setMinimumLength(kBypassId, setup.sampleRate / 100.0);
    return true;
}

bool Effect::createKernel()
{
    return makeKernel<KernelProcessor>(processSetup.sampleRate);
}

// Seven values and the header's bypass flag; an eighth value is replaced by the flag and
// later ones are dropped, so a state never reaches ids the effect does not have.
bool Effect::loadState(LYR3::IO::IStream& stream, LYR3::IAttributeStore*)
{
    return loadProgramState(stream, kChunkId, kBypassId, kParameterCount);
}

bool Effect::saveState(LYR3::IO::IStream& stream, LYR3::IAttributeStore* attributes)
{
    return saveProgramState(stream, attributes, kChunkId, kBypassId);
}

} // namespace Corvane::Lyr::Tarrow
