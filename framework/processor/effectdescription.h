#pragma once
// What sets one effect's processor apart from another's, as data: its parameters'
// defaults and ramp times, its buses, its legacy program state and its controller. The
// effect hooks of DescribedEffect read it; an effect overrides a hook only where it does
// something of its own. Every effect's description header fills the same fields with its
// own values: the repetition is data.
#include <cstddef>
#include <cstdint>
#include <span>

#include "framework/base/fuid.h"
#include "framework/interfaces/processdata.h"
#include "framework/processor/parameterrampset.h"

namespace LYR3::Processor {

// A ramp's shortest glide: the sample rate divided by perSecond (100: a hundredth of a
// second). Ids without one keep the ramps' 8 samples.
struct RampTime {
    uint32_t id;
    double perSecond;
};

struct EffectDescription {
    // Normalized defaults, indexed by id.
    std::span<const double> defaults = {};
    // The order in which the ramps get their defaults (a new kernel replays them in that
    // order); empty: by id.
    std::span<const uint32_t> defaultOrder = {};
    std::span<const RampTime> rampTimes = {};

    // The legacy program state: chunk id, the id the header's bypass flag stands for, and
    // how many values of a program reach the ramps.
    uint32_t chunkId = 0;
    uint32_t bypassId = 0;
    size_t programValueCount = 0;

    // Stereo main buses, an event input when it has a name, and equal arrangements of up
    // to maxChannels channels.
    const char* eventInputName = nullptr;
    int32_t maxChannels = 6;
    // Arrangements are reported to the controller ("ChannelCount"), whose MonoStereo
    // switch means something only for two channels.
    bool reportsChannelCount = false;
    uint32_t processContextRequirements = 0;

    Corvane::FUID controllerClassId = {};
};

// The host values an effect whose LFO follows the tempo and transport asks for.
inline constexpr uint32_t kTempoSyncedRequirements = kNeedProjectTimeMusic | kNeedTempo | kNeedTransportState;

// Gives every described ramp its default, in the described order.
void initRampDefaults(const EffectDescription& description, ParameterRampSet& ramps);
// Sets the described ramps' shortest glides for the sample rate.
void setRampTimes(const EffectDescription& description, ParameterRampSet& ramps, double sampleRate);

} // namespace LYR3::Processor
