#pragma once
// The note-ons and note-offs of one block's event list, taken sub-block by sub-block: each
// is taken once, by the first sub-block whose end its offset does not exceed, in list
// order. Events of other types are passed over, and the bus and channel are not looked at.
// A failed read ends the list. Hosts send events in offset order, which is walked once;
// any other order is scanned per sub-block, with the same result.
#include <cstdint>
#include <limits>

#include "framework/base/funknown.h"
#include "framework/interfaces/processdata.h"

namespace Corvane::Lyr::DSP {

struct NoteEvent {
    int32_t sampleOffset = 0;
    int16_t pitch = 0;
    float velocity = 0.0f; // a note-off's own velocity is not read: 0
    bool on = false;
};

class NoteEventReader {
public:
    // Counts the readable events of the first announced ones and sees whether they come
    // in offset order.
    void begin(LYR3::IEventList* events, int32_t announced)
    {
        list = events;
        count = 0;
        next = 0;
        previousEnd = std::numeric_limits<int64_t>::min();
        inOrder = true;
        if (!list)
            return;
        int32_t lastOffset = std::numeric_limits<int32_t>::min();
        for (int32_t i = 0; i < announced; ++i) {
            LYR3::Event e{};
            if (list->readEvent(i, &e) != LYR3::kResultOk)
                break;
            if (e.sampleOffset < lastOffset)
                inOrder = false;
            lastOffset = e.sampleOffset;
            ++count;
        }
    }
    void begin(LYR3::IEventList* events) { begin(events, events ? events->eventCount() : 0); }

    // For a block that takes all its notes at once, in list order whatever their offsets:
    // no pass ahead (a failed read still ends the list), so empty() is not known.
    void beginInListOrder(LYR3::IEventList* events, int32_t announced)
    {
        list = events;
        count = events ? announced : 0;
        next = 0;
        previousEnd = std::numeric_limits<int64_t>::min();
        inOrder = true;
    }

    bool empty() const { return count == 0; }

    // Calls take(const NoteEvent&) for every note event not taken yet whose offset is at
    // most end.
    template <class Take>
    void takeUpTo(int32_t end, Take&& take)
    {
        if (inOrder) {
            for (; next < count; ++next) {
                LYR3::Event e{};
                if (list->readEvent(next, &e) != LYR3::kResultOk) {
                    count = next;
                    break;
                }
                if (e.sampleOffset > end)
                    break;
                offer(e, take);
            }
            return;
        }
        for (int32_t i = 0; i < count; ++i) {
            LYR3::Event e{};
            if (list->readEvent(i, &e) != LYR3::kResultOk)
                break;
            if (e.sampleOffset > previousEnd && e.sampleOffset <= end)
                offer(e, take);
        }
        previousEnd = end;
    }

    // The smallest offset of the events not taken yet (of any type), or the largest
    // int32 when none is left: sub-blocks that end before it take nothing.
    int32_t nextOffset()
    {
        int32_t smallest = std::numeric_limits<int32_t>::max();
        if (inOrder) {
            LYR3::Event e{};
            if (next < count) {
                if (list->readEvent(next, &e) == LYR3::kResultOk)
                    smallest = e.sampleOffset;
                else
                    count = next;
            }
            return smallest;
        }
        for (int32_t i = 0; i < count; ++i) {
            LYR3::Event e{};
            if (list->readEvent(i, &e) != LYR3::kResultOk)
                break;
            if (e.sampleOffset > previousEnd && e.sampleOffset < smallest)
                smallest = e.sampleOffset;
        }
        return smallest;
    }

    // Every note event of the list not taken yet, whatever its offset.
    template <class Take>
    void takeAll(Take&& take)
    {
        takeUpTo(std::numeric_limits<int32_t>::max(), take);
    }

private:
    template <class Take>
    static void offer(const LYR3::Event& e, Take& take)
    {
        if (e.type == LYR3::Event::kNoteOn)
            take(NoteEvent{e.sampleOffset, e.noteOn.pitch, e.noteOn.velocity, true});
        else if (e.type == LYR3::Event::kNoteOff)
            take(NoteEvent{e.sampleOffset, e.noteOff.pitch, 0.0f, false});
    }

    LYR3::IEventList* list = nullptr;
    int32_t count = 0;
    int32_t next = 0;
    int64_t previousEnd = std::numeric_limits<int64_t>::min();
    bool inOrder = true;
};

} // namespace Corvane::Lyr::DSP
