/*
 * Stores a block's events in the order they are added and hands them out by index. Nothing is
 * sorted by sample offset, so whoever fills the list must add events in the order the reader
 * should see them.
 */
#include "tools/hostobjects/eventlist.h"

namespace LYR3::Host {

int32_t EventList::readEvent(int32_t index, Event* e) {
    // With three events, indexes 0 to 2 are answered; on a refusal the caller's event is left
    // untouched.
    if (!e || index < 0 || static_cast<size_t>(index) >= events_.size())
        return kInvalidArgument;
    *e = events_[static_cast<size_t>(index)];
    return kResultOk;
}

int32_t EventList::addEvent(const Event* e) {
    if (!e)
        return kInvalidArgument;
    events_.push_back(*e);
    return kResultOk;
}

void EventList::addNoteOn(int32_t sampleOffset, int16_t pitch, float velocity, int16_t channel, int32_t busIndex) {
    // Value-initialized, so that fields not set below do not carry leftover memory into the list.
    Event e{};
    e.busIndex = busIndex;
    e.sampleOffset = sampleOffset;
    e.type = Event::kNoteOn;
    e.noteOn.channel = channel;
    e.noteOn.pitch = pitch;
    e.noteOn.velocity = velocity;
    e.noteOn.noteId = -1;
    events_.push_back(e);
}

void EventList::addNoteOff(int32_t sampleOffset, int16_t pitch, float velocity, int16_t channel, int32_t busIndex) {
    Event e{};
    e.busIndex = busIndex;
    e.sampleOffset = sampleOffset;
    e.type = Event::kNoteOff;
    e.noteOff.channel = channel;
    e.noteOff.pitch = pitch;
    e.noteOff.velocity = velocity;
    e.noteOff.noteId = -1;
    events_.push_back(e);
}

} // namespace LYR3::Host
