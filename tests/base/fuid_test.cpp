/*
 * Checks the 16-byte interface id in its two forms, the bytes that are compared and the text that
 * is printed and parsed. One example id is built from four words, from text and from raw bytes,
 * and the results are held against each other. The last test pins the ids of several interfaces to
 * fixed texts.
 */
#include "framework/base/fuid.h"

#include <gtest/gtest.h>

#include "framework/base/interfaceids.h"

using Corvane::FUID;

namespace {

const uint8_t kExampleBytes[16] = {0x77, 0x61, 0xD5, 0x77, 0xDE, 0x24, 0x2D, 0x42,
                                   0x94, 0x09, 0xD0, 0x84, 0x48, 0xA7, 0x39, 0xCE};

TEST(FUID, FourWordsGiveGuidByteLayoutAndText) {
    // The first word is stored low byte first (0x77D56177 becomes 77 61 D5 77), the second as two
    // 16-bit halves, each low byte first (DE 24, then 2D 42), and the last two in reading order.
    const FUID id(0x77D56177, 0x24DE422D, 0x9409D084, 0x48A739CE);
    EXPECT_EQ(0, std::memcmp(id.data(), kExampleBytes, 16));
    EXPECT_EQ(id.toString(), "{77D56177-24DE-422D-9409-D08448A739CE}");
}

TEST(FUID, TextRoundTripsToTheSameBytes) {
    FUID id;
    ASSERT_TRUE(id.fromString("{77d56177-24de-422d-9409-d08448a739ce}"));
    EXPECT_EQ(id, FUID(kExampleBytes));
    // Braces are optional, and the lower-case text above shows that the case of the digits does
    // not matter.
    FUID bare;
    ASSERT_TRUE(bare.fromString("936F033B-C6C0-47DB-BB08-82F813C1E613"));
    EXPECT_EQ(bare, LYR3::IHostMessage::iid);
}

TEST(FUID, MalformedTextLeavesIdUnchanged) {
    const FUID original(1, 2, 3, 4);
    // In order: empty, a digit short, a digit too many, a wrong separator, a non-hex digit, wrong
    // brackets.
    for (const char* bad : {"", "{77D56177-24DE-422D-9409-D08448A739C}", "{77D56177-24DE-422D-9409-D08448A739CEE}",
                            "{77D56177_24DE-422D-9409-D08448A739CE}", "{77D5617G-24DE-422D-9409-D08448A739CE}",
                            "(77D56177-24DE-422D-9409-D08448A739CE)"}) {
        FUID id = original;
        EXPECT_FALSE(id.fromString(bad)) << bad;
        EXPECT_EQ(id, original) << bad;
    }
}

TEST(FUID, EveryByteTakesPartInComparison) {
    const FUID id(kExampleBytes);
    for (int i = 0; i < 16; ++i) {
        uint8_t other[16];
        std::memcpy(other, kExampleBytes, 16);
        other[i] ^= 1;
        EXPECT_FALSE(id.matches(other)) << "byte " << i;
        EXPECT_NE(id, FUID(other));
    }
    EXPECT_TRUE(id.matches(kExampleBytes));
    EXPECT_FALSE(id.matches(nullptr));
}

TEST(FUID, TableIdsMatchTheirTexts) {
    struct Case {
        const FUID& id;
        const char* text;
    };
    const Case cases[] = {
        {Corvane::FUnknown::iid, "{00000000-0000-0000-C000-000000000046}"},
        {LYR3::IPluginFactory3::iid, "{4555A2AB-C123-4E57-9B12-291036878931}"},
        {LYR3::IComponent::iid, "{E831FF31-F2D5-4301-928E-BBEE25697802}"},
        {LYR3::IEditController::iid, "{DCD7BBE3-7742-448D-A874-AACC979C759E}"},
        {LYR3::IPlugViewRenderScaleSupport::iid, "{DD4DD269-7876-4981-9A24-8FEB89C625E5}"},
        {LYR3::IStreamAttributeSource::iid, "{D6CE2FFC-EFAF-4B8C-9E74-F1BB12DA44B4}"},
        {LYR3::IContextMenuHost::iid, "{69F11617-D26B-400D-A4B6-B9647B6EBBAB}"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.id.toString(), c.text);
}

} // namespace
