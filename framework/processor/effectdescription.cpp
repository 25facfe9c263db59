/*
 * Fills a ramp set from an effect's description, first with the defaults and then with the glide
 * lengths for a sample rate.
 */
#include "framework/processor/effectdescription.h"

#include "framework/base/saturate.h"

namespace LYR3::Processor {

void initRampDefaults(const EffectDescription& description, ParameterRampSet& ramps)
{
    if (description.defaultOrder.empty()) {
        for (uint32_t id = 0; id < description.defaults.size(); ++id)
            ramps.setDefault(id, description.defaults[id]);
        return;
    }
    // Ids beyond the defaults are skipped, and an id missing from the order gets no default here.
    for (uint32_t id : description.defaultOrder)
        if (id < description.defaults.size())
            ramps.setDefault(id, description.defaults[id]);
}

void setRampTimes(const EffectDescription& description, ParameterRampSet& ramps, double sampleRate)
{
    // A perSecond of 100 gives 441 samples at 44100 Hz; at 22050 Hz, 220.5 is cut to 220.
    for (const RampTime& t : description.rampTimes)
        ramps.findOrCreate(t.id).minimumLength = Corvane::Lyr::saturatingTrunc(sampleRate / t.perSecond);
}

} // namespace LYR3::Processor
