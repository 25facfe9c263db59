#pragma once
// Per-block parameter changes: a list of value queues, one per parameter id. The
// list owns its queues; both are members of their owner and are never destroyed
// through release.
#include <memory>
#include <optional>
#include <vector>

#include "framework/base/implementsimpl.h"
#include "framework/interfaces/processdata.h"

namespace LYR3::Host {

class ParamValueQueue
    : public QIM::ImplementsImpl<QIM::Detail::QueryInterfaceEnd<QIM::Detail::NonDestroyable>, QIM::Directly<IParamValueQueue>> {
public:
    struct Point {
        int32_t sampleOffset;
        double value;
        bool operator==(const Point&) const = default;
    };

    explicit ParamValueQueue(ParamID id) : id_(id) { points_.reserve(64); }

    ParamID parameterId() override { return id_; }
    int32_t pointCount() override { return static_cast<int32_t>(points_.size()); }
    int32_t readPoint(int32_t index, int32_t* sampleOffset, double* value) override;
    int32_t addPoint(int32_t sampleOffset, double value, int32_t* index) override;

    const std::vector<Point>& points() const { return points_; }

private:
    ParamID id_;
    std::vector<Point> points_;
};

class ParameterChanges
    : public QIM::ImplementsImpl<QIM::Detail::QueryInterfaceEnd<QIM::Detail::NonDestroyable>, QIM::Directly<IParameterChanges>> {
public:
    ParameterChanges() { queues_.reserve(64); }

    int32_t parameterCount() override { return static_cast<int32_t>(queues_.size()); }
    IParamValueQueue* parameterData(int32_t index) override;
    IParamValueQueue* addParameterData(ParamID id, int32_t* index) override;

    // Host side: append a point to id's queue (made when missing).
    void add(ParamID id, int32_t sampleOffset, double value);
    // The queue of id, or null.
    const ParamValueQueue* queue(ParamID id) const;
    // The last point's value of id's queue, when there is one.
    std::optional<double> lastValue(ParamID id) const;
    void clear() { queues_.clear(); }

private:
    std::vector<std::unique_ptr<ParamValueQueue>> queues_;
};

} // namespace LYR3::Host
