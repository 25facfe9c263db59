#include "framework/controller/channelcountfollower.h"

#include <optional>
#include <utility>

#include "framework/messages/message.h"
#include "framework/messages/messageids.h"

namespace Corvane::Lyr {

LYR3::MessageCallback makeChannelCountFollower(std::shared_ptr<LYR3::Controller::ParameterContainer> container,
                                               LYR3::ParamID monoStereoId)
{
    return [container = std::move(container), monoStereoId](const LYR3::Message& message) {
        const std::optional<uint32_t> count = message.getUInt32(LYR3::MessageIds::kChannelCount);
        if (!count || !container)
            return;
        LYR3::Controller::Parameter* monoStereo = container->parameterById(monoStereoId);
        if (!monoStereo)
            return;
        const bool stereo = *count == 2;
        monoStereo->setFlagBit1(!stereo);
        if (!stereo)
            monoStereo->setNormalizedValue(0.0);
    };
}

} // namespace Corvane::Lyr
