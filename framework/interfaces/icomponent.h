#pragma once
// The processor's component interface: initialise, buses, activation, state.
#include <cstddef>

#include "framework/interfaces/ibstream.h"
#include "framework/interfaces/ipluginbase.h"
#include "framework/interfaces/lyr3types.h"

namespace LYR3 {

// Bus description read by the host (fields 1 to 6 of a bus record).
struct BusInfo {
    int32_t mediaType;    // kAudio or kEvent
    int32_t direction;    // kInput or kOutput
    int32_t channelCount;
    String128 name;
    int32_t busType;
    uint32_t flags;
};
static_assert(sizeof(BusInfo) == 276);
static_assert(offsetof(BusInfo, channelCount) == 8 && offsetof(BusInfo, name) == 12 &&
              offsetof(BusInfo, busType) == 268 && offsetof(BusInfo, flags) == 272);

constexpr int32_t kMainBus = 0;          // bus type
constexpr uint32_t kDefaultActive = 1;   // bus flag

// Routing question of describeRouting (layout chosen by us; the bundle never answers it).
struct RoutingInfo {
    int32_t mediaType;
    int32_t busIndex;
    int32_t channel;
};
static_assert(sizeof(RoutingInfo) == 12);

class IComponent : public IPluginBase {
public:
    virtual int32_t queryControllerClassId(uint8_t* classId /*16 bytes*/) = 0;                      // 5
    virtual int32_t selectIoMode(int32_t mode) = 0;                                                 // 6
    virtual int32_t countBuses(int32_t mediaType, int32_t direction) = 0;                           // 7
    virtual int32_t describeBus(int32_t mediaType, int32_t direction, int32_t index, BusInfo* info) = 0; // 8
    virtual int32_t describeRouting(RoutingInfo* in, RoutingInfo* out) = 0;                         // 9
    virtual int32_t setBusActive(int32_t mediaType, int32_t direction, int32_t index, bool state) = 0; // 10
    virtual int32_t setComponentActive(bool state) = 0;                                             // 11
    virtual int32_t restoreState(IHostStream* stream) = 0;                                          // 12
    virtual int32_t storeState(IHostStream* stream) = 0;                                            // 13

    static const FUID iid;
};

} // namespace LYR3
