// The UTF-8 text value and its cached platform string.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "lyrgui/lib/utf8text.h"
#include "tests/gui/support/guitest.h"
#include "tests/gui/support/teststring.h"

namespace LYRGUI::TestPlatform {
namespace {

using Utf8TextTest = GuiTest;

struct CacheCase {
    const char* name;
    const char* initial;
    std::function<void(Utf8Text&)> change;
    const char* expectedText;
    // True when the change must cost exactly one new platform string at the next request, false
    // when the old one must be handed out again.
    bool cacheDropped;
};

TEST_F(Utf8TextTest, OnlyARealChangeOfTheBytesDropsThePlatformString)
{
    // A dropped cache does not always mean different bytes: assigning null to an empty text,
    // move-assigning an equal std::string and appending an empty C string each expect a new
    // platform string. Appending an empty std::string keeps the old one.
    const CacheCase cases[] = {
        {"assign equal C string", "abc", [](Utf8Text& t) { t.assign("abc"); }, "abc", false},
        {"assign other C string", "abc", [](Utf8Text& t) { t.assign("abd"); }, "abd", true},
        {"assign null to empty", "", [](Utf8Text& t) { t.assign(static_cast<const char*>(nullptr)); }, "", true},
        {"assign equal std::string", "abc", [](Utf8Text& t) { t.assign(std::string("abc")); }, "abc", false},
        {"assign other std::string", "abc", [](Utf8Text& t) { t.assign(std::string("ab")); }, "ab", true},
        {"operator= equal C string", "abc", [](Utf8Text& t) { t = "abc"; }, "abc", false},
        {"move-assign std::string", "abc", [](Utf8Text& t) { t = std::string("abc"); }, "abc", true},
        {"append empty std::string", "abc", [](Utf8Text& t) { t += std::string(); }, "abc", false},
        {"append std::string", "abc", [](Utf8Text& t) { t += std::string("d"); }, "abcd", true},
        {"append empty C string", "abc", [](Utf8Text& t) { t += ""; }, "abc", true},
        {"append one byte", "abc", [](Utf8Text& t) { t += 'd'; }, "abcd", true},
        {"clear", "abc", [](Utf8Text& t) { t.clear(); }, "", true},
    };
    for (const CacheCase& c : cases) {
        SCOPED_TRACE(c.name);
        Utf8Text text(c.initial);
        // The string is made on request, so it has to be asked for before the counter is read;
        // otherwise its own creation would be counted as the change's.
        IPlatformString* before = text.getPlatformString();
        ASSERT_NE(before, nullptr);
        const int made = platform().stringsCreated;
        c.change(text);
        EXPECT_EQ(text.getString(), c.expectedText);
        IPlatformString* after = text.getPlatformString();
        EXPECT_EQ(platform().stringsCreated - made, c.cacheDropped ? 1 : 0);
        // Pointers are compared just for a kept cache. After a drop the new string could land at
        // the freed address, so there the creation count is the proof.
        if (!c.cacheDropped) {
            EXPECT_EQ(after, before);
        }
        EXPECT_EQ(dynamic_cast<TestString*>(after)->text(), c.expectedText);
    }
}

TEST_F(Utf8TextTest, CopiesShareTheCachedPlatformString)
{
    Utf8Text text("label");
    IPlatformString* cached = text.getPlatformString();
    const int made = platform().stringsCreated;

    Utf8Text copy(text);
    EXPECT_EQ(copy.getPlatformString(), cached);
    Utf8Text assigned;
    assigned = text;
    EXPECT_EQ(assigned.getPlatformString(), cached);
    // The move hands over the reference that copy held, so the count does not grow.
    Utf8Text moved(std::move(copy));
    EXPECT_EQ(moved.getPlatformString(), cached);
    EXPECT_EQ(platform().stringsCreated, made);
    // One reference per holder: the text, the assigned copy and the moved one.
    EXPECT_EQ(cached->getReferenceCount(), 3);
}

TEST_F(Utf8TextTest, ConcatenationCopiesTheLeftSideAndDropsItsCacheOnlyWhenSomethingWasAppended)
{
    Utf8Text text("ab");
    IPlatformString* cached = text.getPlatformString();
    // Nothing was appended, so the temporary result still shares the left side's string.
    EXPECT_EQ((text + std::string()).getPlatformString(), cached);
    const Utf8Text joined = text + std::string("c");
    EXPECT_EQ(joined, "abc");
    // text still holds its string, so that address cannot have been reused and differing pointers
    // do mean differing strings.
    EXPECT_NE(joined.getPlatformString(), cached);
    EXPECT_EQ(text + 'x', "abx");
    EXPECT_EQ(text + "yz", "abyz");
    EXPECT_EQ(text, "ab");
}

TEST_F(Utf8TextTest, NullCStringsAreEmptyAndEqualNothing)
{
    const Utf8Text fromNull(static_cast<const char*>(nullptr));
    EXPECT_TRUE(fromNull.empty());
    // A null C string compares unequal even to a text built from null, although that text is empty
    // and equals "".
    EXPECT_FALSE(fromNull == static_cast<const char*>(nullptr));
    EXPECT_TRUE(fromNull != static_cast<const char*>(nullptr));
    EXPECT_TRUE(fromNull == "");
    EXPECT_TRUE(Utf8Text("a") == std::string("a"));
    EXPECT_TRUE(Utf8Text("a") != Utf8Text("b"));
    const Utf8Text xyz("xyz");
    EXPECT_EQ(xyz.end() - xyz.begin(), 3);
    // end() points at the terminator, which may be read.
    EXPECT_EQ(*xyz.end(), '\0');
}

TEST_F(Utf8TextTest, CopyToTruncatesToTheBufferWithATerminator)
{
    const Utf8Text text("abcde");
    // Filled without a zero, so the terminator found by EXPECT_STREQ must come from copyTo(). Four
    // bytes leave room for three characters and the zero.
    char buffer[4] = {'x', 'x', 'x', 'x'};
    text.copyTo(buffer, sizeof(buffer));
    EXPECT_STREQ(buffer, "abc");
    char big[16];
    text.copyTo(big, sizeof(big));
    EXPECT_STREQ(big, "abcde");
    char untouched = 'u';
    // With a size of 0 not even the terminator may be written.
    text.copyTo(&untouched, 0);
    EXPECT_EQ(untouched, 'u');
}

TEST_F(Utf8TextTest, NoPlatformStringWhenThePlatformMakesNone)
{
    platform().failStrings = true;
    const Utf8Text text("abc");
    // A caller has to expect null here even though the text itself is not empty.
    EXPECT_EQ(text.getPlatformString(), nullptr);
}

} // namespace
} // namespace LYRGUI::TestPlatform
