/*
 * Builds the callback that writes a message's block of floats into the container's parameters,
 * using each float's position as the parameter id. A message lacking either attribute is dropped
 * before anything changes.
 */
#include "framework/controller/programdatalistener.h"

#include <algorithm>
#include <cstring>

#include "framework/controller/loadedvalues.h"

namespace Corvane::Lyr {

LYR3::MessageCallback makeLegacyProgramListDataListener(std::shared_ptr<LYR3::Controller::ParameterContainer> container,
                                                        LYR3::ComponentHandler handler) {
    return [container = std::move(container), handler = std::move(handler)](const LYR3::Message& message) {
        const std::optional<uint32_t> points = message.getUInt32(LYR3::MessageIds::kDataPoints);
        if (!points)
            return;
        const auto data = message.getBinary(LYR3::MessageIds::kData);
        if (!data)
            return;
        // Never past the end of the attribute, whatever "DataPoints" claims.
        const uint64_t n = std::min<uint64_t>(*points, data->size() / sizeof(float));
        // With a count of 10 and 18 bytes of data, n is 4 and the last two bytes are ignored.
        for (uint64_t i = 0; i < n; ++i) {
            float value = 0.0f;
            // Copied bytewise because the data need not be aligned for a float.
            std::memcpy(&value, data->data() + i * sizeof(float), sizeof value);
            LYR3::Controller::applyLoadedValue(*container, LYR3::ParamID(i), value);
        }
        // Sent once after all values, and also when n is 0.
        handler.restartComponent(LYR3::kRestartParamValuesChanged);
    };
}

} // namespace Corvane::Lyr
