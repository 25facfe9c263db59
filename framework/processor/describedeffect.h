/*
 * Answers the adapter's hooks from one effect's data instead of from code written for each effect.
 * Defaults and ramp times go into the ramps, buses into the bus table, and state passes through
 * the base's program state functions under the described ids. A derived effect hands its
 * description to the constructor and overrides only the hooks in which it differs.
 */
#pragma once
// The effect hooks every effect shares, implemented once from its EffectDescription.
#include "framework/interfaces/icomponent.h"
#include "framework/processor/audioeffect.h"
#include "framework/processor/channelcountmessage.h"
#include "framework/processor/effectdescription.h"
#include "framework/processor/stereomainbuses.h"

namespace LYR3::Processor {

template <class E>
class DescribedEffect : public AudioEffect<E> {
public:
    bool initDefaults(ParameterRampSet& ramps) override
    {
        initRampDefaults(description, ramps);
        return true;
    }

    bool setupBuses(BusHandler& buses) override
    {
        addStereoMainBuses(buses);
        // A null name means the effect has no event input.
        if (description.eventInputName)
            buses.addEventInput(description.eventInputName, 1, kMainBus, kDefaultActive);
        return true;
    }

    bool checkBusArrangements(const Arrangements& inputs, const Arrangements& outputs) override
    {
        // This call stores channelCount, so the message below has to come after it to carry the
        // new count.
        if (!this->acceptEqualArrangements(inputs, outputs, description.maxChannels))
            return false;
        if (description.reportsChannelCount)
            sendChannelCount(*this);
        return true;
    }

    Corvane::FUID controllerClassId() const override { return description.controllerClassId; }

    void setProcessContextRequirements() override
    {
        this->processContextRequirements = description.processContextRequirements;
    }

    bool prepareProcessing(const ProcessSetup& setup) override
    {
        // Glide lengths are kept in samples, so they are worked out again for each set-up's sample
        // rate.
        setRampTimes(description, this->ramps(), setup.sampleRate);
        return true;
    }

    bool loadState(IO::IStream& stream, IAttributeStore*) override
    {
        return this->loadProgramState(stream, description.chunkId, description.bypassId,
                                      description.programValueCount);
    }

    bool saveState(IO::IStream& stream, IAttributeStore* attributes) override
    {
        // The ids must be those loadState uses, so that a saved state reads back.
        return this->saveProgramState(stream, attributes, description.chunkId, description.bypassId);
    }

protected:
    explicit DescribedEffect(const EffectDescription& d) : description(d) {}

    // Held by reference: the description has to outlive the effect, as a static table does.
    const EffectDescription& description;
};

} // namespace LYR3::Processor
