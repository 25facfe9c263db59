/*
 * Sets up the ramps in two steps, because the defaults are fixed while the glide lengths depend on
 * the sample rate.
 */
#include "source/pemmet/pemmetramps.h"

#include "framework/base/saturate.h"
#include "source/pemmet/pemmetparameters.h"

namespace Corvane::Lyr::Pemmet {

void initRampDefaults(LYR3::Processor::ParameterRampSet& ramps)
{
    ramps.setDefault(kDriveId, kDriveDefault);
    ramps.setDefault(kMixId, kMixDefault);
    ramps.setDefault(kOutputId, kOutputDefault);
    ramps.setDefault(kVuId, kVuProcessorDefault);
    ramps.setDefault(kBypassId, kBypassDefault);
    ramps.reserveChanged();
}

void setRampLengths(LYR3::Processor::ParameterRampSet& ramps, double sampleRate)
{
    // Lengths are whole samples, rounded down: 44100 Hz gives 4410 for Bypass and 441 for the
    // others. A changed rate needs a new call.
    const int32_t bypassLength = saturatingTrunc(sampleRate / 10.0);
    const int32_t levelLength = saturatingTrunc(sampleRate / 100.0);
    ramps.findOrCreate(kBypassId).minimumLength = bypassLength;
    ramps.findOrCreate(kMixId).minimumLength = levelLength;
    ramps.findOrCreate(kOutputId).minimumLength = levelLength;
    ramps.findOrCreate(kDriveId).minimumLength = levelLength;
}

} // namespace Corvane::Lyr::Pemmet
