#include "source/halvix/halvixeffect.h"

#include <bit>
#include <limits>
#include <vector>

#include "framework/interfaces/icomponent.h"
#include "framework/io/byteorderstream.h"
#include "framework/messages/hostmessage.h"
#include "framework/messages/messageids.h"
#include "framework/processor/stereomainbuses.h"
#include "framework/state/legacyprogramchunk.h"
#include "source/classlist.h"
#include "source/halvix/halvixkernel.h"

namespace Corvane::Lyr::Halvix {

namespace {

// The order in which the ramps come to rest at their defaults.
constexpr uint32_t kDefaultOrder[kRampCount] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 12, 14, 15, 16, 17, 11, 13};

} // namespace

bool Effect::initDefaults(ParameterRampSet& ramps)
{
    for (uint32_t id : kDefaultOrder)
        ramps.setDefault(id, kProcessorDefaults[id]);
    return true;
}

bool Effect::setupBuses(BusHandler& buses)
{
    LYR3::Processor::addStereoMainBuses(buses);
    return true;
}

// The kernel always works on two channels: any one pair of speakers, the same on both sides.
bool Effect::checkBusArrangements(const Arrangements& inputs, const Arrangements& outputs)
{
    return inputs.size() == 1 && outputs.size() == 1 && inputs[0] == outputs[0] && std::popcount(inputs[0]) == 2;
}

Corvane::FUID Effect::controllerClassId() const
{
    return kControllerClassId;
}

// Bypass over a tenth of a second (the kernel steps it twice, so a change takes half
// that), Mix and Output over a hundredth; every other id keeps its 8 samples.
bool Effect::prepareProcessing(const LYR3::ProcessSetup& setup)
{
    setMinimumLength(kBypassId, setup.sampleRate / 10.0);
    setMinimumLength(kMixId, setup.sampleRate / 100.0);
    setMinimumLength(kOutputId, setup.sampleRate / 100.0);
    return true;
}

bool Effect::createKernel()
{
    return makeSampleKernel<KernelProcessor>(processSetup.sampleRate);
}

// Seventeen values and the header's bypass flag; values beyond the seventeenth are
// dropped, so a state never reaches ids the effect does not have.
bool Effect::loadState(LYR3::IO::IStream& stream, LYR3::IAttributeStore*)
{
    return loadProgramState(stream, kChunkId, kBypassId, kStateValueCount);
}

bool Effect::saveState(LYR3::IO::IStream& stream, LYR3::IAttributeStore* attributes)
{
    return saveProgramState(stream, attributes, kChunkId, kBypassId);
}

} // namespace Corvane::Lyr::Halvix
