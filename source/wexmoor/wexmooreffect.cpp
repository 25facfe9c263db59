#include "source/wexmoor/wexmooreffect.h"

#include "framework/interfaces/icomponent.h"
#include "framework/messages/hostmessage.h"
#include "framework/messages/messageids.h"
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

bool Effect::setupBuses(BusHandler& buses)
{
    constexpr LYR3::SpeakerArrangement kStereo = 3;
    buses.addAudioInput("Audio Input", kStereo, LYR3::kMainBus, LYR3::kDefaultActive);
    buses.addAudioOutput("Audio Output", kStereo, LYR3::kMainBus, LYR3::kDefaultActive);
    return true;
}

bool Effect::checkBusArrangements(const Arrangements& inputs, const Arrangements& outputs)
{
    if (!acceptEqualArrangements(inputs, outputs, 6))
        return false;
    // The controller locks MonoStereo unless there are exactly two channels; it hears of
    // every accepted arrangement, changed or not.
    if (LYR3::MessageHandlerBase* handler = messageHandler())
        LYR3::sendHostMessage(*handler, LYR3::MessageIds::kChannelCount, [this](const LYR3::Message& m) {
            m.setInteger(LYR3::MessageIds::kChannelCount, channelCount);
        });
    return true;
}

Corvane::FUID Effect::controllerClassId() const { return kControllerClassId; }

void Effect::setProcessContextRequirements()
{
    processContextRequirements = LYR3::kNeedProjectTimeMusic | LYR3::kNeedTempo | LYR3::kNeedTransportState;
}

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
