/*
 * Sends an effect's channel count through its message handler, under one identifier that serves as
 * both message id and attribute name.
 */
#include "framework/processor/channelcountmessage.h"

#include "framework/messages/hostmessage.h"
#include "framework/messages/messageids.h"

namespace LYR3::Processor {

void sendChannelCount(const AudioEffectBase& effect)
{
    MessageHandlerBase* handler = effect.messageHandler();
    if (!handler)
        return;
    // Copied out so that the callback holds the number itself and no reference to the effect.
    const int32_t count = effect.channelCount;
    sendHostMessage(*handler, MessageIds::kChannelCount,
                    [count](const Message& m) { m.setInteger(MessageIds::kChannelCount, count); });
}

} // namespace LYR3::Processor
