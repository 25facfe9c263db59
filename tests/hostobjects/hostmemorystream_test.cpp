/*
 * Checks the in-memory host stream that other tests use in place of a host's file or state stream.
 * It covers positions and counts across writes, seeks and reads, the optional attributes that
 * describe a preset, and the switches that make calls fall short or fail on purpose.
 */
#include "tools/hostobjects/hostmemorystream.h"

#include <gtest/gtest.h>

#include "framework/base/textconvert.h"

using namespace LYR3;
using namespace LYR3::Host;

namespace {

TEST(HostMemoryStream, ReadsWritesAndSeeksInHostModes) {
    auto s = HostMemoryStream::make();
    const uint8_t data[5] = {1, 2, 3, 4, 5};
    int32_t n = 0;
    EXPECT_EQ(s->write(data, 5, &n), kResultOk);
    EXPECT_EQ(n, 5);
    int64_t pos = -1;
    // Offsets from the end are signed: 5 - 2 gives 3, and the relative step back by 1 then gives
    // 2, so the read below finds the three bytes 3, 4 and 5.
    EXPECT_EQ(s->seek(-2, IHostStream::kSeekEnd, &pos), kResultOk);
    EXPECT_EQ(pos, 3);
    EXPECT_EQ(s->seek(-1, IHostStream::kSeekCurrent, &pos), kResultOk);
    EXPECT_EQ(pos, 2);
    uint8_t out[8] = {};
    EXPECT_EQ(s->read(out, 8, &n), kResultOk);
    EXPECT_EQ(n, 3);
    EXPECT_EQ(out[0], 3);
    // At the end of the data a read still succeeds and reports zero bytes; callers must look at
    // the count to notice the end.
    EXPECT_EQ(s->read(out, 8, &n), kResultOk);
    EXPECT_EQ(n, 0);
    // A seek before the start is refused and leaves the position where the last read ended, at 5.
    EXPECT_EQ(s->seek(-1, IHostStream::kSeekSet, &pos), kInvalidArgument);
    EXPECT_EQ(s->tell(&pos), kResultOk);
    EXPECT_EQ(pos, 5);
    // Writing past the end leaves a zero-filled gap.
    s->seek(7, IHostStream::kSeekSet, nullptr);
    // The data ends at 5 and the write lands at 7, so bytes 5 and 6 become zero and the size grows
    // to 8.
    s->write(data, 1, nullptr);
    EXPECT_EQ(s->bytes(), (std::vector<uint8_t>{1, 2, 3, 4, 5, 0, 0, 1}));
    EXPECT_EQ(s->read(nullptr, 1, &n), kInvalidArgument);
    EXPECT_EQ(s->read(out, -1, &n), kInvalidArgument);
}

TEST(HostMemoryStream, OffersAttributesOnlyWhenAskedTo) {
    auto plain = HostMemoryStream::make();
    void* out = reinterpret_cast<void*>(1);
    // Without the flag passed to make(), the interface is absent altogether, not present with an
    // empty store.
    EXPECT_EQ(plain->queryInterface(IStreamAttributeSource::iid, &out), kNoInterface);
    EXPECT_EQ(out, nullptr);

    auto s = HostMemoryStream::make(true);
    s->setName("My Preset");
    s->setFileName("preset.lyrpreset");
    s->setStateType("Project");
    auto source = InterfacePtr<IStreamAttributeSource>::query(static_cast<IHostStream*>(s.get()));
    ASSERT_TRUE(source);
    IAttributeStore* attributes = source->attributes();
    ASSERT_NE(attributes, nullptr);
    for (const auto& [key, expected] : {std::pair<const char*, const char*>{"Name", "My Preset"},
                                        {"FileName", "preset.lyrpreset"},
                                        {"StateType", "Project"}}) {
        char16_t buffer[256] = {};
        EXPECT_EQ(attributes->getText(key, buffer, sizeof buffer), kResultOk);
        EXPECT_EQ(utf16ToUtf8(buffer, 256), std::string(expected));
    }
    String128 name;
    // The file name is reachable both as the FileName attribute and through this call, and the two
    // must agree.
    EXPECT_EQ(source->fileName(name), kResultOk);
    EXPECT_EQ(std::u16string(name), u"preset.lyrpreset");
}

TEST(HostMemoryStream, InjectedFaults) {
    auto s = HostMemoryStream::withBytes({1, 2, 3, 4, 5, 6});
    uint8_t out[6];
    int32_t n = 0;
    s->setReadChunkLimit(2);
    // The limit yields a short read that still reports success, 2 of 6 bytes, which a caller must
    // be ready for.
    EXPECT_EQ(s->read(out, 6, &n), kResultOk);
    EXPECT_EQ(n, 2);
    s->setFailReads(true);
    EXPECT_EQ(s->read(out, 6, &n), kResultFalse);
    // The count is overwritten with 0 on failure, so the 2 from the previous read cannot be
    // mistaken for data.
    EXPECT_EQ(n, 0);
    s->setFailWrites(true);
    EXPECT_EQ(s->write(out, 1, &n), kResultFalse);
    s->setFailSeeks(true);
    EXPECT_EQ(s->seek(0, IHostStream::kSeekSet, nullptr), kResultFalse);
}

} // namespace
