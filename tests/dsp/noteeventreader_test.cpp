// The note events of a block taken sub-block by sub-block: each once, by the first
// sub-block whose end it does not pass, in list order, whatever order the host sent.
#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "framework/dsp/noteeventreader.h"
#include "tools/hostobjects/eventlist.h"

namespace Corvane::Lyr::DSP {
namespace {

struct Taken {
    int subBlock;
    int32_t offset;
    int16_t pitch;
    float velocity;
    bool on;
    bool operator==(const Taken&) const = default;
};

// What sub-blocks of 8 samples over n samples take from the list.
std::vector<Taken> takeBySubBlock(LYR3::IEventList& list, int32_t n)
{
    NoteEventReader reader;
    reader.begin(&list);
    std::vector<Taken> got;
    for (int32_t offset = 0, b = 0; offset < n; offset += 8, ++b)
        reader.takeUpTo(offset + 8, [&](const NoteEvent& e) {
            got.push_back({b, e.sampleOffset, e.pitch, e.velocity, e.on});
        });
    return got;
}

TEST(NoteEventReader, EachNoteIsTakenOnceByTheSubBlockThatReachesIt)
{
    LYR3::Host::EventList sorted, shuffled;
    sorted.addNoteOn(0, 36, 0.5f);
    sorted.addNoteOff(8, 36, 0.9f);
    sorted.addNoteOn(9, 40, 1.0f);
    sorted.addNoteOn(30, 41, 0.25f);
    const std::vector<Taken> expected = {
        {0, 0, 36, 0.5f, true}, {0, 8, 36, 0.0f, false}, {1, 9, 40, 1.0f, true}, {3, 30, 41, 0.25f, true}};
    EXPECT_EQ(takeBySubBlock(sorted, 32), expected);

    // Out of order: the same sub-blocks take the same notes, in list order within one.
    shuffled.addNoteOn(30, 41, 0.25f);
    shuffled.addNoteOn(9, 40, 1.0f);
    shuffled.addNoteOn(0, 36, 0.5f);
    shuffled.addNoteOff(8, 36, 0.9f);
    const std::vector<Taken> reordered = {
        {0, 0, 36, 0.5f, true}, {0, 8, 36, 0.0f, false}, {1, 9, 40, 1.0f, true}, {3, 30, 41, 0.25f, true}};
    EXPECT_EQ(takeBySubBlock(shuffled, 32), reordered);

    NoteEventReader reader;
    reader.beginInListOrder(&shuffled, shuffled.eventCount());
    std::vector<int32_t> offsets;
    reader.takeAll([&](const NoteEvent& e) { offsets.push_back(e.sampleOffset); });
    EXPECT_EQ(offsets, (std::vector<int32_t>{30, 9, 0, 8}));
}

// A list whose second event cannot be read.
class BrokenList : public LYR3::Host::EventList {
public:
    int32_t readEvent(int32_t index, LYR3::Event* e) override
    {
        return index == 1 ? LYR3::kInvalidArgument : EventList::readEvent(index, e);
    }
};

TEST(NoteEventReader, OtherEventsAreSkippedAndAFailedReadEndsTheList)
{
    LYR3::Host::EventList list;
    list.addNoteOn(1, 50, 1.0f);
    LYR3::Event data{};
    data.type = LYR3::Event::kData;
    data.sampleOffset = 2;
    list.addEvent(&data);
    list.addNoteOn(3, 51, 1.0f);
    std::vector<int16_t> pitches;
    NoteEventReader reader;
    reader.begin(&list);
    reader.takeAll([&](const NoteEvent& e) { pitches.push_back(e.pitch); });
    EXPECT_EQ(pitches, (std::vector<int16_t>{50, 51}));

    BrokenList broken;
    broken.addNoteOn(1, 50, 1.0f);
    broken.addNoteOn(2, 51, 1.0f);
    broken.addNoteOn(3, 52, 1.0f);
    pitches.clear();
    reader.begin(&broken);
    reader.takeAll([&](const NoteEvent& e) { pitches.push_back(e.pitch); });
    EXPECT_EQ(pitches, std::vector<int16_t>{50});

    // All at once in list order, without a pass ahead: the same notes.
    pitches.clear();
    reader.beginInListOrder(&broken, broken.eventCount());
    reader.takeAll([&](const NoteEvent& e) { pitches.push_back(e.pitch); });
    EXPECT_EQ(pitches, std::vector<int16_t>{50});

    NoteEventReader none;
    none.begin(nullptr);
    EXPECT_TRUE(none.empty());
    none.takeAll([&](const NoteEvent&) { ADD_FAILURE(); });
}

TEST(NoteEventReader, NextOffsetIsTheFirstEventNotTakenYet)
{
    LYR3::Host::EventList sorted, shuffled;
    for (LYR3::Host::EventList* list : {&sorted, &shuffled}) {
        const bool inOrder = list == &sorted;
        list->addNoteOn(inOrder ? 2 : 30, 36, 1.0f);
        list->addNoteOn(inOrder ? 20 : 2, 37, 1.0f);
        list->addNoteOn(inOrder ? 30 : 20, 38, 1.0f);
        NoteEventReader reader;
        reader.begin(list);
        EXPECT_EQ(reader.nextOffset(), 2);
        reader.takeUpTo(8, [](const NoteEvent&) {});
        EXPECT_EQ(reader.nextOffset(), 20);
        reader.takeUpTo(24, [](const NoteEvent&) {});
        EXPECT_EQ(reader.nextOffset(), 30);
        reader.takeUpTo(32, [](const NoteEvent&) {});
        EXPECT_EQ(reader.nextOffset(), std::numeric_limits<int32_t>::max());
    }
}

} // namespace
} // namespace Corvane::Lyr::DSP
