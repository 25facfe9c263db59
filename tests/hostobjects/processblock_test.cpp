/*
 * Checks the objects a test host needs to drive an audio processor: a block that owns its sample
 * buffers and fills in ProcessData, the parameter change and event lists attached to it, and
 * recorders for component handler calls and test results. A block is set up once, its inputs are
 * added, and beginBlock then sets the length and resets the outputs before each processing call.
 * Inputs stay until clearInputs, and transport moves only when advanceTransport is called while
 * playing.
 */
#include "tools/hostobjects/processblock.h"

#include <gtest/gtest.h>

#include "tools/hostobjects/componenthandler.h"
#include "tools/hostobjects/testresultsink.h"

using namespace LYR3;
using namespace LYR3::Host;

namespace {

TEST(ProcessBlock, PointsAtItsOwnBuffersInTheBlocksSampleType) {
    ProcessBlock block(kSample64, 2, 2, 64);
    ProcessData& d = block.data();
    EXPECT_EQ(d.symbolicSampleSize, kSample64);
    EXPECT_EQ(d.sampleCount, 64);
    ASSERT_EQ(d.inputs->channelCount, 2);
    EXPECT_EQ(d.inputs->channels64[1], block.input64(1));
    EXPECT_EQ(d.outputs->channels64[0], block.output64(0));
    EXPECT_NE(block.input64(0), block.output64(0));
    // The accessors return null for the sample type the block was not built with, and for a
    // channel past the last one, so index 2 of two channels fails below.
    EXPECT_EQ(block.input32(0), nullptr);
    EXPECT_EQ(block.input64(2), nullptr);
    block.fillInput(0.5);
    // Sample 63 is the last of 64, so this shows the fill reaches the end of the second channel.
    EXPECT_EQ(block.input<double>(1)[63], 0.5);

    // The last argument asks for in-place processing: input and output then share the same channel
    // pointers, so a processor overwrites its own input.
    ProcessBlock inPlace(kSample32, 1, 1, 16, true);
    EXPECT_EQ(inPlace.data().inputs->channels32, inPlace.data().outputs->channels32);
    EXPECT_EQ(inPlace.output32(0), inPlace.input32(0));

    // With no channels the bus record still exists and can be read; only its channel array is
    // null.
    ProcessBlock empty(kSample32, 0, 0, 16);
    EXPECT_EQ(empty.data().inputs->channelCount, 0);
    EXPECT_EQ(empty.data().inputs->channels32, nullptr);
}

TEST(ProcessBlock, BeginBlockResetsOutputsAndKeepsInputs) {
    ProcessBlock block(kSample32, 2, 2, 32);
    block.inputChanges().add(3, 0, 0.25);
    block.inputEvents().addNoteOn(4, 60, 1.0f);
    int32_t index = -1;
    block.data().outputParameterChanges->addParameterData(9, &index)->addPoint(0, 0.75, nullptr);
    // Bits 0 and 1 are set here, so that the reset by beginBlock below has something to clear.
    block.data().outputs->silenceFlags = 3;
    EXPECT_EQ(block.outputChanges().lastValue(9), 0.75);

    // The length is held to the 32 samples the buffers were made for: 1000 becomes 32, and -5
    // further down becomes 0.
    block.beginBlock(1000);
    EXPECT_EQ(block.sampleCount(), 32);
    EXPECT_EQ(block.outputSilence(), 0u);
    EXPECT_EQ(block.outputChanges().parameterCount(), 0);
    // Inputs survive beginBlock, so changes and events may be queued before it. They also stay for
    // the next block unless clearInputs is called.
    EXPECT_EQ(block.inputChanges().parameterCount(), 1);
    EXPECT_EQ(block.inputEvents().eventCount(), 1);
    block.clearInputs();
    EXPECT_EQ(block.inputChanges().parameterCount(), 0);
    EXPECT_EQ(block.inputEvents().eventCount(), 0);
    block.beginBlock(-5);
    EXPECT_EQ(block.sampleCount(), 0);

    // Switching a part off puts a null pointer into ProcessData, which lets a test present a
    // processor with a host that leaves it out.
    block.setHasContext(false);
    block.setHasEvents(false);
    block.setHasInputChanges(false);
    EXPECT_EQ(block.data().processContext, nullptr);
    EXPECT_EQ(block.data().inputEvents, nullptr);
    EXPECT_EQ(block.data().inputParameterChanges, nullptr);
}

TEST(ParameterChanges, QueuesAreFoundByIdAndPointsReadBack) {
    ParameterChanges changes;
    changes.add(7, 0, 0.1);
    changes.add(7, 100, 0.2);
    changes.add(2, 5, 0.9);
    int32_t index = -1;
    // Adding an id that already has a queue returns that queue instead of a second one: 7 was
    // added first, so its index is 0 and both its points are there.
    IParamValueQueue* q = changes.addParameterData(7, &index);
    EXPECT_EQ(index, 0);
    ASSERT_EQ(q->pointCount(), 2);
    int32_t offset = 0;
    double value = 0;
    EXPECT_EQ(q->readPoint(1, &offset, &value), kResultOk);
    EXPECT_EQ(offset, 100);
    EXPECT_EQ(value, 0.2);
    EXPECT_EQ(q->readPoint(2, &offset, &value), kInvalidArgument);
    EXPECT_EQ(changes.parameterData(1)->parameterId(), 2u);
    EXPECT_EQ(changes.parameterData(2), nullptr);
    EXPECT_EQ(changes.parameterData(-1), nullptr);
    // Members of their owner: counting never destroys them.
    EXPECT_EQ(q->release(), 1000u);
}

TEST(EventList, NoteRecordsHaveTheOffsetsKernelsRead) {
    EventList events;
    events.addNoteOn(10, 36, 0.5f);
    events.addNoteOff(40, 36);
    Event e{};
    ASSERT_EQ(events.readEvent(0, &e), kResultOk);
    // The fields are read at fixed byte offsets instead of by name, so reordering or resizing
    // members of Event fails here even though code using the names would still compile. The copies
    // through memcpy avoid alignment and aliasing trouble.
    const auto* raw = reinterpret_cast<const uint8_t*>(&e);
    int32_t offset;
    uint16_t type;
    int16_t pitch;
    float velocity;
    std::memcpy(&offset, raw + 4, 4);
    std::memcpy(&type, raw + 18, 2);
    std::memcpy(&pitch, raw + 26, 2);
    std::memcpy(&velocity, raw + 32, 4);
    EXPECT_EQ(offset, 10);
    EXPECT_EQ(type, Event::kNoteOn);
    EXPECT_EQ(pitch, 36);
    EXPECT_EQ(velocity, 0.5f);
    ASSERT_EQ(events.readEvent(1, &e), kResultOk);
    EXPECT_EQ(e.type, Event::kNoteOff);
    EXPECT_EQ(events.readEvent(2, &e), kInvalidArgument);
    EXPECT_EQ(events.readEvent(0, nullptr), kInvalidArgument);
}

TEST(ProcessBlock, TransportAdvancesOnlyWhilePlaying) {
    ProcessBlock block(kSample32, 1, 1, 512);
    block.setTransport(48000.0, 120.0, true);
    block.advanceTransport(24000);
    EXPECT_EQ(block.context().projectTimeSamples, 24000);
    EXPECT_DOUBLE_EQ(block.context().projectTimeMusic, 1.0); // half a second at 2 beats/s
    EXPECT_TRUE(block.context().state & ProcessContext::kPlaying);
    block.setTransport(48000.0, 120.0, false);
    block.advanceTransport(24000);
    // The second setTransport keeps the position reached so far, and advancing while stopped adds
    // nothing: still 24000.
    EXPECT_EQ(block.context().projectTimeSamples, 24000);
}

TEST(RecordingComponentHandler, RecordsCallsInOrder) {
    auto handler = RecordingComponentHandler::make();
    IComponentHandler* h = handler.get();
    h->beginEdit(3);
    h->performEdit(3, 0.5);
    h->endEdit(3);
    h->restartComponent(kRestartParamTitlesChanged);
    using K = RecordingComponentHandler::Kind;
    const std::vector<RecordingComponentHandler::Call> expected = {
        {K::BeginEdit, 3, 0.0, 0}, {K::PerformEdit, 3, 0.5, 0}, {K::EndEdit, 3, 0.0, 0}, {K::Restart, 0, 0.0, 16}};
    EXPECT_EQ(handler->calls(), expected);
    EXPECT_EQ(handler->count(K::Restart), 1u);
    void* out = reinterpret_cast<void*>(1);
    EXPECT_EQ(handler->queryInterface(IContextMenuHost::iid, &out), kNoInterface);
    EXPECT_EQ(out, nullptr);
}

TEST(TestResultSink, CollectsMessagesAndErrors) {
    auto sink = TestResultSink::make();
    sink->addMessage(u"* A");
    sink->addErrorMessage(u"66 != 65");
    // 0xD800 is the first half of a surrogate pair with no second half, so it has no valid UTF-8
    // form. The sink must still keep an entry for it, with a marker as its text, and not count it
    // as an error.
    const char16_t lone[] = {0xD800, 0};
    sink->addMessage(lone);
    ASSERT_EQ(sink->entries().size(), 3u);
    EXPECT_EQ(sink->entries()[0], (TestResultSink::Entry{false, "* A"}));
    EXPECT_EQ(sink->entries()[1], (TestResultSink::Entry{true, "66 != 65"}));
    EXPECT_EQ(sink->entries()[2].text, "<malformed>");
    EXPECT_EQ(sink->errorCount(), 1u);

    auto collection = TestCollection::make();
    // A null test is refused and leaves the collection empty.
    EXPECT_EQ(collection->addTest(nullptr, nullptr), kInvalidArgument);
    EXPECT_TRUE(collection->tests().empty());
}

} // namespace
