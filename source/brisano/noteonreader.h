#pragma once
// The note-on pitches of one block's event list, taken sub-block by sub-block: each
// note-on is taken once, by the first sub-block whose end its offset does not exceed,
// in list order. A failed read ends the list. Hosts send events in offset order, which
// is walked once; any other order is scanned per sub-block, with the same result.
#include <cstdint>
#include <limits>

#include "framework/base/funknown.h"
#include "framework/interfaces/processdata.h"

namespace Corvane::Lyr::Brisano {

class NoteOnReader {
public:
    // Counts the readable events and sees whether they come in offset order.
    void begin(LYR3::IEventList* events)
    {
        list = events;
        count = 0;
        next = 0;
        previousEnd = std::numeric_limits<int64_t>::min();
        inOrder = true;
        if (!list)
            return;
        const int32_t announced = list->eventCount();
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

    bool empty() const { return count == 0; }

    // Calls take(pitch) for every note-on not taken yet whose offset is at most end.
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
                if (e.type == LYR3::Event::kNoteOn)
                    take(e.noteOn.pitch);
            }
            return;
        }
        for (int32_t i = 0; i < count; ++i) {
            LYR3::Event e{};
            if (list->readEvent(i, &e) != LYR3::kResultOk)
                break;
            if (e.type == LYR3::Event::kNoteOn && e.sampleOffset > previousEnd && e.sampleOffset <= end)
                take(e.noteOn.pitch);
        }
        previousEnd = end;
    }

    // Every note-on of the list, whatever its offset.
    template <class Take>
    void takeAll(Take&& take)
    {
        takeUpTo(std::numeric_limits<int32_t>::max(), take);
    }

private:
    LYR3::IEventList* list = nullptr;
    int32_t count = 0;
    int32_t next = 0;
    int64_t previousEnd = std::numeric_limits<int64_t>::min();
    bool inOrder = true;
};

} // namespace Corvane::Lyr::Brisano
