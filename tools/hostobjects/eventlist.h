/*
 * Carries events between a host and a processor through one reusable vector: the owner clears it,
 * adds the block's events, and the other side reads them by count and index.
 */
#pragma once
// Per-block event list; a member of its owner, never destroyed through release.
#include <vector>

#include "framework/base/implementsimpl.h"
#include "framework/interfaces/processdata.h"

namespace LYR3::Host {

class EventList
    : public QIM::ImplementsImpl<QIM::Detail::QueryInterfaceEnd<QIM::Detail::NonDestroyable>, QIM::Directly<IEventList>> {
public:
    // Room for 128 events is taken up front, and clear keeps the capacity, so filling a block
    // allocates only when it goes beyond what was reserved or reached before.
    EventList() { events_.reserve(128); }

    int32_t eventCount() override { return static_cast<int32_t>(events_.size()); }
    int32_t readEvent(int32_t index, Event* e) override;
    int32_t addEvent(const Event* e) override;

    // Host side helpers.
    void addNoteOn(int32_t sampleOffset, int16_t pitch, float velocity, int16_t channel = 0, int32_t busIndex = 0);
    void addNoteOff(int32_t sampleOffset, int16_t pitch, float velocity = 0.0f, int16_t channel = 0, int32_t busIndex = 0);
    // A view of the live list: adding events or clearing may invalidate references to its
    // elements.
    const std::vector<Event>& events() const { return events_; }
    void clear() { events_.clear(); }

private:
    std::vector<Event> events_;
};

} // namespace LYR3::Host
