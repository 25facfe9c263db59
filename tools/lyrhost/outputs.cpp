/*
 * Prints one block's output parameter points by walking each queue in turn. A null queue or a
 * point whose read fails is passed over without a line, so there may be fewer lines than the
 * counts suggest.
 */
#include "tools/lyrhost/outputs.h"

namespace LyrHost {

void printOutputPoints(std::FILE* out, int64_t block, LYR3::IParameterChanges& changes)
{
    const int32_t queues = changes.parameterCount();
    for (int32_t q = 0; q < queues; ++q) {
        LYR3::IParamValueQueue* queue = changes.parameterData(q);
        if (!queue)
            continue;
        const uint32_t id = queue->parameterId();
        const int32_t points = queue->pointCount();
        for (int32_t p = 0; p < points; ++p) {
            int32_t offset = 0;
            double value = 0.0;
            if (queue->readPoint(p, &offset, &value) != LYR3::kResultOk)
                continue;
            std::fprintf(out, "output block=%lld id=%u offset=%d value=%.17g\n", static_cast<long long>(block),
                         static_cast<unsigned>(id), static_cast<int>(offset), value);
        }
    }
}

} // namespace LyrHost
