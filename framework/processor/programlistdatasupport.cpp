/*
 * Turns one legacy program from a stream into updates for two sides: values whose index has a ramp
 * are published to the audio thread, and the full list of floats goes to the controller as a
 * message. Parsing comes first, so a stream without a matching program publishes and sends
 * nothing.
 */
#include "framework/processor/programlistdatasupport.h"

#include <bit>
#include <limits>
#include <vector>

#include "framework/io/byteorderstream.h"
#include "framework/messages/hostmessage.h"
#include "framework/messages/messageids.h"
#include "framework/processor/audioeffect.h"
#include "framework/state/legacyprogramchunk.h"

namespace Corvane::Lyr {

bool importLegacyProgram(LYR3::Processor::AudioEffectBase& effect, LYR3::IO::IStream& stream, uint32_t chunkId)
{
    LYR3::IO::BigEndianStream in(stream);
    const auto program = LYR3::readLegacyProgram(in, chunkId);
    if (!program)
        return false;
    const std::vector<float>& values = program->values;

    LYR3::ParameterValueMap map;
    for (size_t i = 0; i < values.size(); ++i)
        if (effect.ramps().find(static_cast<uint32_t>(i)))
            map.emplace(static_cast<uint32_t>(i), static_cast<double>(values[i]));
    effect.publishParameters(map);

    // The message is optional: without a handler the values are still published and the import
    // succeeds.
    if (LYR3::MessageHandlerBase* handler = effect.messageHandler()) {
        // The values as they were read, as little-endian IEEE floats.
        std::vector<uint8_t> data;
        data.reserve(values.size() * 4);
        // Shifting the bits out fixes the byte order on any machine: 1.0f is 0x3F800000 and goes
        // out as 00 00 80 3F.
        for (float v : values) {
            const uint32_t bits = std::bit_cast<uint32_t>(v);
            for (int b = 0; b < 4; ++b)
                data.push_back(static_cast<uint8_t>(bits >> (8 * b)));
        }
        LYR3::sendHostMessage(*handler, LYR3::MessageIds::kOnSetProgramData, [&](const LYR3::Message& m) {
            m.setInteger(LYR3::MessageIds::kDataPoints, static_cast<int64_t>(values.size()));
            if (data.size() <= std::numeric_limits<uint32_t>::max())
                m.setBinary(LYR3::MessageIds::kData, data.data(), static_cast<uint32_t>(data.size()));
        });
    }
    return true;
}

} // namespace Corvane::Lyr
