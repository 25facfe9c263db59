#include "framework/processor/processentry.h"

#include <algorithm>
#include <cstring>
#include <limits>

#include "framework/processor/kernelframe.h"

namespace LYR3::Processor {
namespace {

int32_t clampToInt32(int64_t v)
{
    return static_cast<int32_t>(std::clamp<int64_t>(v, std::numeric_limits<int32_t>::min(),
                                                    std::numeric_limits<int32_t>::max()));
}

} // namespace

PublishedParameters* applyPublishedParameters(ParameterHandOver& handOver, ParameterRampSet& ramps)
{
    PublishedParameters* published = handOver.take();
    if (!published)
        return nullptr;
    for (const auto& [id, value] : published->values) {
        ParameterRamp* ramp = ramps.find(id);
        if (!ramp)
            continue;
        const int32_t length = std::max(ramp->minimumLength, 0);
        if (ramp->queueValue(value, value, length))
            ramps.markChanged(id, *ramp);
    }
    return published;
}

void queueParameterChanges(IParameterChanges* changes, ParameterRampSet& ramps)
{
    if (!changes)
        return;
    const int32_t queues = changes->parameterCount();
    for (int32_t q = 0; q < queues; ++q) {
        IParamValueQueue* queue = changes->parameterData(q);
        if (!queue)
            continue;
        const ParamID id = queue->parameterId();
        ParameterRamp* ramp = ramps.find(id);
        if (!ramp)
            continue; // parameters the processor does not smooth (UI-only ones)
        bool queued = false;
        int32_t previous = 0;
        const int32_t points = queue->pointCount();
        for (int32_t i = 0; i < points; ++i) {
            int32_t offset = 0;
            double value = 0.0;
            if (queue->readPoint(i, &offset, &value) != kResultOk || value != value)
                continue; // a NaN point carries no value to glide to
            value = std::clamp(value, 0.0, 1.0);
            const int32_t distance = clampToInt32(int64_t{offset} - int64_t{previous});
            const int32_t length = std::max(distance, ramp->minimumLength);
            previous = offset;
            queued = ramp->queueValue(value, value, length) || queued;
        }
        if (queued)
            ramps.markChanged(id, *ramp);
    }
}

template <class T>
void passThrough(ProcessData& data)
{
    if (data.sampleCount <= 0 || data.symbolicSampleSize != Corvane::Lyr::symbolicSampleSizeOf<T>())
        return;
    if (data.inputCount < 1 || data.outputCount < 1 || !data.inputs || !data.outputs)
        return;
    const AudioBusBuffers& in = data.inputs[0];
    AudioBusBuffers& out = data.outputs[0];
    T** ic = Corvane::Lyr::busChannels<T>(in);
    T** oc = Corvane::Lyr::busChannels<T>(out);
    if (!ic || !oc)
        return;
    const int32_t channels = std::min(in.channelCount, out.channelCount);
    // The host reuses its process data: every copied channel's flag is assigned, never
    // left from an earlier block.
    for (int32_t c = 0; c < channels; ++c) {
        if (c < 64) {
            const uint64_t bit = uint64_t{1} << c;
            out.silenceFlags = (out.silenceFlags & ~bit) | (in.silenceFlags & bit);
        }
        if (ic[c] && oc[c] && ic[c] != oc[c])
            std::memcpy(oc[c], ic[c], sizeof(T) * static_cast<size_t>(data.sampleCount));
    }
}

template <class T>
void processEntry(ParameterRampSet& ramps, ParameterHandOver& handOver, Corvane::Lyr::KernelProcessorBase* kernel,
                  ProcessData& data)
{
    PublishedParameters* loaded = applyPublishedParameters(handOver, ramps);
    queueParameterChanges(data.inputParameterChanges, ramps);
    if (!kernel || !kernel->processBlock(data, ramps))
        passThrough<T>(data);
    handOver.park(loaded);
}

template void passThrough<float>(ProcessData&);
template void passThrough<double>(ProcessData&);
template void processEntry<float>(ParameterRampSet&, ParameterHandOver&, Corvane::Lyr::KernelProcessorBase*,
                                  ProcessData&);
template void processEntry<double>(ParameterRampSet&, ParameterHandOver&, Corvane::Lyr::KernelProcessorBase*,
                                   ProcessData&);

} // namespace LYR3::Processor
