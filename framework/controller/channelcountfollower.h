#pragma once
// A MonoStereo switch that follows the processor's "ChannelCount": only a two-channel
// kernel offsets its second channel, so for any other count the switch means nothing and
// is locked to "Mono".
#include <memory>

#include "framework/controller/parametercontainer.h"
#include "framework/messages/messagelistenerlist.h"

namespace Corvane::Lyr {

// The listener for "ChannelCount": exactly two channels make the switch writable (its
// value stays); any other count makes it read-only and sets it to 0. A message without a
// readable count (0..2^32-1), or a container without the id, changes nothing. Values set
// here are no edits: nothing reaches the host, the processor keeps its own value.
// Register it from onInitialize:
//   addMessageListener(LYR3::MessageIds::kChannelCount, makeChannelCountFollower(parameters(), kMonoStereoId));
LYR3::MessageCallback makeChannelCountFollower(std::shared_ptr<LYR3::Controller::ParameterContainer> container,
                                               LYR3::ParamID monoStereoId);

} // namespace Corvane::Lyr
