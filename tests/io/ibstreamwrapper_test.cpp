/*
 * Checks the adapter that lets the framework's stream code run on a stream supplied by the host. A
 * scripted host stream returns chosen answers, counts and positions and notes what it was asked,
 * which shows how the wrapper translates requests and which answers it rejects. The last tests put
 * a real in-memory stream underneath and a ByteOrderStream on top, so that typed reads and writes
 * pass through all three layers.
 */
#include "framework/io/ibstreamwrapper.h"

#include <gtest/gtest.h>

#include "framework/io/byteorderstream.h"
#include "tools/hostobjects/hostmemorystream.h"

using namespace LYR3;
using namespace LYR3::IO;
using LYR3::Host::HostMemoryStream;

namespace {

// A host stream that answers whatever it is told to, and counts calls.
class ScriptedHostStream : public IHostStream {
public:
    int32_t queryInterface(const IdBytes, void** obj) override {
        if (obj)
            *obj = nullptr;
        return kNoInterface;
    }
    uint32_t addRef() override { return ++refs; }
    // Only the count changes. The tests keep this object on the stack, so reaching zero must not
    // delete it.
    uint32_t release() override { return --refs; }
    // The buffer is never touched; only the claimed count is reported, so a test can claim more
    // bytes than were asked for without any memory being overrun.
    int32_t read(void*, int32_t, int32_t* n) override {
        ++calls;
        *n = claimed;
        return answer;
    }
    int32_t write(const void*, int32_t, int32_t* n) override {
        ++calls;
        *n = claimed;
        return answer;
    }
    int32_t seek(int64_t pos, int32_t mode, int64_t* out) override {
        ++calls;
        lastSeek = pos;
        lastMode = mode;
        *out = position;
        return answer;
    }
    int32_t tell(int64_t* out) override {
        ++calls;
        *out = position;
        return answer;
    }

    // Starts at 1 for the test's own reference, so a wrapper holding one brings it to 2.
    uint32_t refs = 1;
    int calls = 0;
    int32_t answer = kResultOk;
    int32_t claimed = 0;
    int64_t position = 0;
    int64_t lastSeek = 0;
    int32_t lastMode = -1;
};

TEST(IBStreamWrapper, HoldsOneReferenceForItsLifetime) {
    ScriptedHostStream host;
    {
        auto w = IBStreamWrapper::sharing(&host);
        EXPECT_EQ(host.refs, 2u);
    }
    EXPECT_EQ(host.refs, 1u);
}

TEST(IBStreamWrapper, RequestsOf2To31BytesAreRefusedWithoutCallingTheHost) {
    ScriptedHostStream host;
    auto w = IBStreamWrapper::sharing(&host);
    char byte;
    // The host interface takes a signed 32-bit count, and 0x80000000 is one more than it can hold.
    // The one-byte buffer is enough because the request must be refused before any call is made.
    EXPECT_EQ(w.read(StreamBuffer{0x80000000ull, &byte}).status, kStreamTooLarge);
    EXPECT_EQ(w.write(StreamBuffer{0x80000000ull, &byte}).status, kStreamTooLarge);
    EXPECT_EQ(host.calls, 0);
}

TEST(IBStreamWrapper, HostAnswersMapToStatus) {
    ScriptedHostStream host;
    auto w = IBStreamWrapper::sharing(&host);
    char buf[8];
    host.claimed = 5;
    StreamResult r = w.read(StreamBuffer{8, buf});
    EXPECT_EQ(r.status, kStreamOk);
    // Fewer bytes than asked is still a success at this level, 5 of 8 here; it is for the caller
    // to compare the value with its request.
    EXPECT_EQ(r.value, 5);
    host.answer = kResultFalse;
    EXPECT_EQ(w.read(StreamBuffer{8, buf}).status, kStreamFailure);
    // A host that claims more bytes than asked is not believed.
    host.answer = kResultOk;
    host.claimed = 9;
    EXPECT_EQ(w.read(StreamBuffer{8, buf}).status, kStreamFailure);
    host.claimed = -1;
    EXPECT_EQ(w.write(StreamBuffer::of(buf, 8)).status, kStreamFailure);
    // Success with a negative position is a failure.
    host.position = -1;
    // The host still answers kResultOk here, so the wrapper has to look at the position as well as
    // the result.
    EXPECT_EQ(w.seek(kSeekFromStart, 0).status, kStreamFailure);
    EXPECT_EQ(w.tell().status, kStreamFailure);
    host.position = 12;
    r = w.tell();
    EXPECT_EQ(r.status, kStreamOk);
    EXPECT_EQ(r.value, 12);
}

TEST(IBStreamWrapper, SeekModesMapToTheHostsModes) {
    ScriptedHostStream host;
    auto w = IBStreamWrapper::sharing(&host);
    w.seek(kSeekFromStart, 3);
    EXPECT_EQ(host.lastMode, IHostStream::kSeekSet);
    w.seek(kSeekRelative, 3);
    EXPECT_EQ(host.lastMode, IHostStream::kSeekCurrent);
    EXPECT_EQ(host.lastSeek, 3);
    w.seek(kSeekFromEnd, 3);
    EXPECT_EQ(host.lastMode, IHostStream::kSeekEnd);
    // From the end, the framework counts backwards with a positive distance while the host expects
    // a signed offset, so 3 must reach it as -3.
    EXPECT_EQ(host.lastSeek, -3);
    // A mode that is none of the known ones is treated as a seek from the start.
    w.seek(9, 3);
    EXPECT_EQ(host.lastMode, IHostStream::kSeekSet);
}

TEST(IBStreamWrapper, NullHostStreamFailsEveryCall) {
    // The braces are needed: with parentheses this line would declare a function instead of a
    // wrapper.
    IBStreamWrapper w{InterfacePtr<IHostStream>()};
    char b;
    EXPECT_EQ(w.read(StreamBuffer{1, &b}).status, kStreamFailure);
    EXPECT_EQ(w.write(StreamBuffer{1, &b}).status, kStreamFailure);
    EXPECT_EQ(w.seek(0, 0).status, kStreamFailure);
    EXPECT_EQ(w.tell().status, kStreamFailure);
}

TEST(IBStreamWrapper, ShortHostReadFailsATypedRead) {
    auto host = HostMemoryStream::withBytes({0, 0, 0, 8, 0, 0});
    auto w = IBStreamWrapper::sharing(host.get());
    BigEndianStream s(w);
    int32_t v = 0;
    EXPECT_EQ(s.read(v).status, kStreamOk);
    EXPECT_EQ(v, 8);
    v = 42;
    EXPECT_NE(s.read(v).status, kStreamOk); // two bytes left
    EXPECT_EQ(v, 42);

    host->rewind();
    // Six bytes are available again after the rewind, but each host read now gives at most three.
    // The four-byte value must fail as it did at the end of the data.
    host->setReadChunkLimit(3);
    v = 42;
    EXPECT_NE(s.read(v).status, kStreamOk);
    EXPECT_EQ(v, 42);
}

TEST(IBStreamWrapper, WritesPatchAFieldThroughTheHostStream) {
    auto host = HostMemoryStream::make();
    auto w = IBStreamWrapper::sharing(host.get());
    BigEndianStream s(w);
    // This is how a size field is filled in once its content is known: remember where it starts,
    // write a zero, write the content, go back to patch the field, then return to the end. Here
    // the field is at 0, the content takes 4 bytes and the end is 8.
    const int64_t sizeAt = s.tell().value;
    s.write(uint32_t(0));
    s.write(uint32_t(0x11223344));
    const int64_t end = s.tell().value;
    ASSERT_EQ(s.seek(kSeekFromStart, sizeAt).status, kStreamOk);
    s.write(uint32_t(4));
    ASSERT_EQ(s.seek(kSeekFromStart, end).value, 8);
    EXPECT_EQ(host->bytes(), (std::vector<uint8_t>{0, 0, 0, 4, 0x11, 0x22, 0x33, 0x44}));
    // Four back from the end of 8 bytes is position 4, which confirms the direction with a real
    // stream.
    EXPECT_EQ(s.seek(kSeekFromEnd, 4).value, 4);
}

} // namespace
