/*
 * Keeps an effect's parameters consistent between loading, saving and processing. Loaded values
 * are not written to the ramps directly: publishParameters filters them into handOver, and as long
 * as they wait there, saving prefers them to what the ramps hold. initialize fills the ramps and
 * the bus table before the effect's own hook runs, and terminate takes down the kernel before the
 * ramps it refers to.
 */
#include "framework/processor/audioeffect.h"

#include <algorithm>

#include "framework/base/saturate.h"
#include "framework/state/frameworkstaterecord.h"
#include "framework/state/programstatereader.h"
#include "framework/state/programstatewriter.h"

namespace LYR3::Processor {

AudioEffectBase::~AudioEffectBase()
{
    // The kernel refers to the ramps, so it goes first.
    kernel.reset();
}

// Has to run before initialize, which fails without a bus handler. Both pointers are borrowed and
// are not freed here.
void AudioEffectBase::attachOwner(MessageHandlerBase* messages, BusHandler* buses)
{
    messages_ = messages;
    buses_ = buses;
}

bool AudioEffectBase::initialize()
{
    const bool defaults = initDefaults(rampSet);
    rampSet.reserveChanged();
    if (!defaults)
        return false;
    // Without a bus handler the hook is not called at all, and a failure of either kind keeps
    // onInitialize from running.
    if (!buses_ || !setupBuses(*buses_))
        return false;
    return onInitialize();
}

bool AudioEffectBase::terminate()
{
    // An effect that refuses keeps its kernel and ramps untouched.
    if (!onTerminate())
        return false;
    // A kernel refers to the ramps that go now; it must not outlive them.
    kernel.reset();
    rampSet.clear();
    return true;
}

void AudioEffectBase::publishParameters(const ParameterValueMap& values)
{
    // The filtered copy holds only ids that have a ramp. With a ramp default of 0.5, an incoming
    // 1.7 is published as 1.0 and a NaN as 0.5.
    ParameterValueMap safe;
    safe.reserve(values.size());
    for (const auto& [id, value] : values)
        if (const ParameterRamp* ramp = rampSet.find(id))
            safe.emplace(id, sanitizeNormalized(value, ramp->defaultValue));
    handOver.publish(safe);
}

double AudioEffectBase::savedValue(uint32_t id, const ParameterRamp& ramp, const ParameterValueMap* unapplied)
{
    // A ramp still at 0.2 whose loaded 0.8 is waiting saves as 0.8; otherwise a save straight
    // after a load would write the old value back.
    if (unapplied) {
        auto it = unapplied->find(id);
        if (it != unapplied->end())
            return it->second;
    }
    return ramp.normalizedValue();
}

ParameterValueMap AudioEffectBase::rampValues() const
{
    // Loaded values the audio thread has not taken yet are what the ramps are about to hold.
    const ParameterValueMap* unapplied = handOver.unapplied();
    ParameterValueMap values;
    values.reserve(rampSet.size());
    for (const auto& [id, ramp] : rampSet)
        values.emplace(id, savedValue(id, ramp, unapplied));
    return values;
}

bool AudioEffectBase::saveProgramState(IO::IStream& stream, IAttributeStore* attributes, uint32_t chunkId,
                                       uint32_t bypassId) const
{
    return writeProgramState(stream, attributes, rampValues(), chunkId, bypassId);
}

bool AudioEffectBase::loadProgramState(IO::IStream& stream, uint32_t chunkId, uint32_t bypassId, size_t maxValues,
                                       ParameterValueMap initial)
{
    // initial is this call's own copy, so whatever a failed read left in it is dropped and never
    // published.
    if (!readProgramState(stream, chunkId, bypassId, maxValues, initial))
        return false;
    publishParameters(initial);
    return true;
}

void AudioEffectBase::setMinimumLength(uint32_t id, double samples)
{
    // An id without a ramp gets one here, and from then on it is saved and accepted by
    // publishParameters like the others.
    rampSet.findOrCreate(id).minimumLength = Corvane::Lyr::saturatingTrunc(samples);
}

bool AudioEffectBase::acceptEqualArrangements(const Arrangements& inputs, const Arrangements& outputs,
                                              int maxChannels)
{
    // The speaker sets themselves must match, not just their counts: two different two-speaker
    // layouts are refused.
    if (inputs.size() != 1 || outputs.size() != 1 || inputs[0] != outputs[0])
        return false;
    const int32_t channels = channelCountOf(inputs[0]);
    // Tested before the store, so a refusal keeps the count of the last accepted arrangement. With
    // a limit of 6, eight speakers are refused and two store 2.
    if (channels > maxChannels)
        return false;
    channelCount = channels;
    return true;
}

bool AudioEffectBase::loadState(IO::IStream& stream, IAttributeStore*)
{
    auto values = readFrameworkStateRecord(stream);
    if (!values)
        return false;
    publishParameters(*values);
    return true;
}

bool AudioEffectBase::saveState(IO::IStream& stream, IAttributeStore*)
{
    // Asked once for the whole save, so that every pair is judged against the same waiting values.
    const ParameterValueMap* unapplied = handOver.unapplied();
    std::vector<std::pair<uint32_t, double>> pairs;
    pairs.reserve(rampSet.size());
    for (const auto& [id, ramp] : rampSet)
        pairs.emplace_back(id, savedValue(id, ramp, unapplied));
    return writeFrameworkStateRecord(stream, pairs);
}

} // namespace LYR3::Processor
