#include "source/sulvadra/sulvadraeffect.h"

#include "framework/interfaces/icomponent.h"
#include "framework/module/moduleinit.h"
#include "framework/module/shareduidescription.h"
#include "source/classlist.h"
#include "source/sulvadra/sulvadrakernel.h"

namespace Corvane::Lyr::Sulvadra {

namespace {

// The shared description goes at module exit; the first unit to run this releases it.
const LYR3::ModuleExitRegistration sharedUIDescriptionExitRegistration(LYR3::UI::releaseSharedUIDescription,
                                                                       0x7fffffff);

} // namespace

bool Effect::initDefaults(ParameterRampSet& ramps)
{
    for (uint32_t id = 0; id < kParameterCount; ++id)
        ramps.setDefault(id, kDefaults[id]);
    return true;
}

bool Effect::setupBuses(BusHandler& buses)
{
    constexpr LYR3::SpeakerArrangement kStereo = 3;
    buses.addAudioInput("Audio Input", kStereo, LYR3::kMainBus, LYR3::kDefaultActive);
    buses.addAudioOutput("Audio Output", kStereo, LYR3::kMainBus, LYR3::kDefaultActive);
    return true;
}

bool Effect::checkBusArrangements(const Arrangements& inputs, const Arrangements& outputs)
{
    return acceptEqualArrangements(inputs, outputs, 6);
}

Corvane::FUID Effect::controllerClassId() const { return kControllerClassId; }

bool Effect::prepareProcessing(const LYR3::ProcessSetup& setup)
{
    // Levels glide over 10 ms, Bypass over 100 ms (heard in half of it); the rest keep 8 samples.
    setMinimumLength(kBypassId, setup.sampleRate / 10.0);
    for (uint32_t id : {kCrackleId, kAcId, kMixId})
        setMinimumLength(id, setup.sampleRate / 100.0);
    return true;
}

bool Effect::createKernel() { return makeKernel<KernelProcessor>(processSetup.sampleRate); }

bool Effect::loadState(LYR3::IO::IStream& stream, LYR3::IAttributeStore*)
{
    // Ids 0 to 7 from the program, Bypass from the header's flag; nothing beyond.
    return loadProgramState(stream, kChunkId, kBypassId, kProgramValueCount);
}

bool Effect::saveState(LYR3::IO::IStream& stream, LYR3::IAttributeStore* attributes)
{
    return saveProgramState(stream, attributes, kChunkId, kBypassId);
}

} // namespace Corvane::Lyr::Sulvadra
