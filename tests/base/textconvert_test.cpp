#include "framework/base/textconvert.h"

#include <gtest/gtest.h>

using namespace LYR3;

namespace {

TEST(TextConvert, RoundTripsEveryPlane) {
    const std::string text = "A\xC3\xA9\xE2\x82\xAC\xF0\x9F\x8E\xB5"; // A, e-acute, euro, U+1F3B5
    const auto wide = utf8ToUtf16(text);
    ASSERT_TRUE(wide);
    EXPECT_EQ(*wide, (std::u16string{u'A', 0x00E9, 0x20AC, 0xD83C, 0xDFB5}));
    EXPECT_EQ(utf16ToUtf8(*wide), text);
}

TEST(TextConvert, FileNameConvertsToItsEightBytes) {
    EXPECT_EQ(utf16ToUtf8(u"FileName"), std::string("FileName"));
    EXPECT_EQ(utf16ToUtf8(static_cast<const char16_t*>(nullptr)), std::string());
}

TEST(TextConvert, MalformedUtf8AnswersFailureWithoutThrowing) {
    const char* bad[] = {
        "\x80",             // lone continuation
        "\xC3",             // truncated two-byte sequence
        "\xE2\x82",         // truncated three-byte sequence
        "\xC0\xAF",         // overlong
        "\xE0\x80\xAF",     // overlong
        "\xED\xA0\x80",     // encoded surrogate
        "\xF4\x90\x80\x80", // above U+10FFFF
        "\xFF",
        "ok\xC3(",          // bad continuation
    };
    for (const char* b : bad)
        EXPECT_FALSE(utf8ToUtf16(b)) << b;
}

TEST(TextConvert, UnpairedSurrogatesAnswerFailure) {
    const std::u16string bad[] = {{0xD800}, {0xDC00}, {u'a', 0xD800, u'b'}, {0xDFFF, 0xD800}};
    for (const auto& b : bad)
        EXPECT_FALSE(utf16ToUtf8(b));
}

TEST(TextConvert, FixedBufferIsReadOnlyUpToItsEnd) {
    // No terminator inside the buffer: the bytes after it are never looked at.
    char16_t storage[6] = {u'N', u'a', u'm', u'e', u'X', u'X'};
    EXPECT_EQ(utf16ToUtf8(storage, 4), std::string("Name"));
    const char16_t early[4] = {u'a', 0, u'b', u'c'};
    EXPECT_EQ(utf16ToUtf8(early, 4), std::string("a"));
    EXPECT_EQ(boundedLength(storage, 4), 4u);
    EXPECT_EQ(boundedLength(nullptr, 4), 0u);
}

} // namespace
