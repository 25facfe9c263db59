#pragma once
// Parameter changes in storage made up front: the host adds points before a block, the
// processor adds its output points during it, and clearing keeps the storage, so a timed
// loop allocates nothing on either side. Points past the capacity are refused.
#include <array>
#include <cstddef>
#include <cstdint>

#include "framework/base/implementsimpl.h"
#include "framework/interfaces/processdata.h"

namespace Bench {

class FixedParameterChanges final
    : public LYR3::QIM::ImplementsImpl<LYR3::QIM::Detail::QueryInterfaceEnd<LYR3::QIM::Detail::NonDestroyable>,
                                       LYR3::QIM::Directly<LYR3::IParameterChanges>> {
public:
    static constexpr size_t kQueues = 32;
    static constexpr size_t kPoints = 64;

    class Queue final
        : public LYR3::QIM::ImplementsImpl<LYR3::QIM::Detail::QueryInterfaceEnd<LYR3::QIM::Detail::NonDestroyable>,
                                           LYR3::QIM::Directly<LYR3::IParamValueQueue>> {
    public:
        LYR3::ParamID parameterId() override { return id_; }
        int32_t pointCount() override { return static_cast<int32_t>(count_); }
        int32_t readPoint(int32_t index, int32_t* sampleOffset, double* value) override;
        int32_t addPoint(int32_t sampleOffset, double value, int32_t* index) override;

    private:
        friend class FixedParameterChanges;
        struct Point {
            int32_t offset;
            double value;
        };
        LYR3::ParamID id_ = 0;
        size_t count_ = 0;
        std::array<Point, kPoints> points_{};
    };

    int32_t parameterCount() override { return static_cast<int32_t>(count_); }
    LYR3::IParamValueQueue* parameterData(int32_t index) override;
    LYR3::IParamValueQueue* addParameterData(LYR3::ParamID id, int32_t* index) override;

    // Host side: a point for id (its queue made when missing).
    void add(LYR3::ParamID id, int32_t sampleOffset, double value);
    void clear() { count_ = 0; }
    // Host side, for a host that moves the same parameters in every block: queue index
    // (below the queue count, or the next one) holds id with one point, replaced in place.
    void setOnlyPoint(size_t index, LYR3::ParamID id, int32_t sampleOffset, double value);

private:
    std::array<Queue, kQueues> queues_{};
    size_t count_ = 0;
};

} // namespace Bench
