#pragma once
// The processor's bus table: audio and event buses by direction, filled by the
// effect's setupBuses hook and read by the adapter's bus operations.
#include <array>
#include <cstdint>
#include <vector>

#include "framework/base/stringview.h"
#include "framework/interfaces/icomponent.h"
#include "framework/interfaces/lyr3types.h"

namespace LYR3::Processor {

struct BusRecord {
    int32_t mediaType = 0;
    int32_t direction = 0;
    int32_t channelCount = 0;
    String128 name = {};
    int32_t busType = 0;
    uint32_t flags = 0;
    SpeakerArrangement arrangement = 0;
    int32_t index = 0;
    bool active = false;

    void describe(BusInfo& info) const;
};

int32_t channelCountOf(SpeakerArrangement arrangement);

class BusHandler {
public:
    // A name needing 128 UTF-16 units or more leaves the bus unnamed.
    BusRecord& addBus(int32_t mediaType, int32_t direction, StringView name, int32_t channelCount,
                      SpeakerArrangement arrangement, int32_t busType, uint32_t flags);
    BusRecord& addAudioInput(StringView name, SpeakerArrangement arrangement, int32_t busType, uint32_t flags);
    BusRecord& addAudioOutput(StringView name, SpeakerArrangement arrangement, int32_t busType, uint32_t flags);
    BusRecord& addEventInput(StringView name, int32_t channelCount, int32_t busType, uint32_t flags);
    BusRecord& addEventOutput(StringView name, int32_t channelCount, int32_t busType, uint32_t flags);

    // Media types and directions other than 0 and 1 have no buses.
    int32_t busCount(int32_t mediaType, int32_t direction) const;
    bool hasBus(int32_t mediaType, int32_t direction, int32_t index) const;
    // The caller has checked the index with hasBus.
    BusRecord& busRecord(int32_t mediaType, int32_t direction, int32_t index);
    const BusRecord& busRecord(int32_t mediaType, int32_t direction, int32_t index) const;
    void clear();

private:
    std::vector<BusRecord>* sequence(int32_t mediaType, int32_t direction);
    const std::vector<BusRecord>* sequence(int32_t mediaType, int32_t direction) const;

    // audio inputs, audio outputs, event inputs, event outputs
    std::array<std::vector<BusRecord>, 4> buses;
    BusRecord discarded;
};

} // namespace LYR3::Processor
