#pragma once
// "ChannelCount": how an effect whose controller depends on the channel count (a
// MonoStereo switch that means something only for two channels) tells its controller.
#include "framework/processor/audioeffect.h"

namespace LYR3::Processor {

// Sends the effect's channelCount to the controller, in the attribute "ChannelCount".
// Call it after every accepted arrangement, changed or not; nothing is sent without a
// message handler.
void sendChannelCount(const AudioEffectBase& effect);

} // namespace LYR3::Processor
