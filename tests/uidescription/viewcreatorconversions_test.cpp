// The creators' shared conversions: colours and bitmaps by name and back, gradient
// names made unique, style flags from exact texts and the shared lists.
#include <gtest/gtest.h>

#include "lyrgui/lib/cbitmap.h"
#include "lyrgui/lib/cgradient.h"
#include "lyrgui/uidescription/detail/uicolornode.h"
#include "lyrgui/uidescription/viewcreator/uiviewcreator.h"
#include "tests/uidescription/documentbuilder.h"
#include "tests/uidescription/uidtestplatform.h"

namespace LYRGUI::TestPlatform {
namespace {

using namespace LYRGUI::UIViewCreator;

TEST_F(UIDescTest, sharedConversions)
{
    auto description = adoptNew<UIDescription>(ResourceDescription("c.uidesc"));
    auto root = makeRoot();
    // The colour is given as red, green, blue, alpha, so "#ff0000ff" is opaque red and equals the
    // CColor looked up by value below.
    addNode<Detail::UIColorNode>(section(*root, "colors"), "color", {{"name", "Red"}, {"rgba", "#ff0000ff"}});
    ASSERT_TRUE(UIDescriptionTestAccess::adoptRoot(*description, root));

    std::string text;
    // Without a description there are no names to search, so the colour is written as hex with its
    // alpha. With one, the same colour comes back as "Red".
    EXPECT_TRUE(colorToText(CColor(255, 0, 0, 255), text, nullptr));
    EXPECT_EQ(text, "#ff0000ff");
    EXPECT_TRUE(colorToText(CColor(255, 0, 0, 255), text, description.get()));
    EXPECT_EQ(text, "Red");

    // An unusual starting colour shows that a null text, meaning the attribute is absent, reports
    // false and leaves the target alone.
    CColor color(1, 2, 3, 4);
    EXPECT_FALSE(textToColor(nullptr, color, description.get()));
    EXPECT_EQ(color, CColor(1, 2, 3, 4));
    const std::string empty, green = "#00ff00", unknown = "nothing";
    // Empty text counts as a colour and succeeds with white at alpha 0, unlike null. Six hex
    // digits are enough as well and imply alpha 255, while a text that is neither a name nor hex
    // fails.
    EXPECT_TRUE(textToColor(&empty, color, description.get()));
    EXPECT_EQ(color, CColor(255, 255, 255, 0));
    EXPECT_TRUE(textToColor(&green, color, description.get()));
    EXPECT_EQ(color, CColor(0, 255, 0, 255));
    EXPECT_FALSE(textToColor(&unknown, color, description.get()));

    // The pointer is a marker that must never be followed. It proves that an unknown name really
    // writes null: the conversion returns true because a text was given, even though no bitmap was
    // found.
    CBitmap* bitmap = reinterpret_cast<CBitmap*>(1);
    EXPECT_FALSE(textToBitmap(nullptr, bitmap, description.get()));
    EXPECT_TRUE(textToBitmap(&unknown, bitmap, description.get()));
    EXPECT_EQ(bitmap, nullptr);
    // Neither bitmap is listed in the description, so the text comes from its resource: the file
    // name as it is, or the number 128 in decimal.
    auto byName = adoptNew<CBitmap>(ResourceDescription("knob.png"));
    auto byId = adoptNew<CBitmap>(ResourceDescription(128));
    EXPECT_TRUE(bitmapToText(byName, text, description.get()));
    EXPECT_EQ(text, "knob.png");
    EXPECT_TRUE(bitmapToText(byId, text, description.get()));
    EXPECT_EQ(text, "128");

    // The gradients differ in their first colour, so none can pass for another. Sharing one base
    // name, the third becomes "TextButton 3". Asking again for a gradient that already has a name
    // adds nothing, which keeps the list at three.
    auto gradient = CGradient::create(0, 1, CColor(0, 0, 0, 255), CColor(1, 1, 1, 255));
    auto other = CGradient::create(0, 1, CColor(9, 0, 0, 255), CColor(1, 1, 1, 255));
    auto third = CGradient::create(0, 1, CColor(8, 0, 0, 255), CColor(1, 1, 1, 255));
    ensureGradientName(description.get(), gradient, "TextButton");
    ensureGradientName(description.get(), other, "TextButton");
    ensureGradientName(description.get(), third, "TextButton");
    ensureGradientName(description.get(), third, "TextButton");
    EXPECT_STREQ(description->nameOfGradient(third), "TextButton 3");
    UIDescriptionNameList names;
    description->collectGradientNames(names);
    EXPECT_EQ(names.size(), 3u);

    // Bit 0x10 stands for flags that don't belong to this attribute and has to survive each call.
    // A null text changes nothing, "true" sets bit 1 to give 0x11, and any other text clears it,
    // so "True" goes back to 0x10.
    uint32_t flags = 0x10;
    const std::string yes = "true", capital = "True";
    setFlagFromBoolText(nullptr, 1, flags);
    EXPECT_EQ(flags, 0x10u);
    setFlagFromBoolText(&yes, 1, flags);
    EXPECT_EQ(flags, 0x11u);
    setFlagFromBoolText(&capital, 1, flags);
    EXPECT_EQ(flags, 0x10u);

    // The values are appended to the vector, not put in place of what it holds: after both
    // successful calls "none" from the first list is at the front and "vertical" from the second
    // is last. The entries are pointers to strings the caller doesn't own. An attribute without a
    // shared list returns false and adds nothing.
    std::vector<const std::string*> values;
    EXPECT_FALSE(collectSharedListValues("style", values));
    EXPECT_TRUE(values.empty());
    EXPECT_TRUE(collectSharedListValues("truncate-mode", values));
    EXPECT_TRUE(collectSharedListValues("orientation", values));
    ASSERT_EQ(values.size(), 5u);
    EXPECT_EQ(*values[0], "none");
    EXPECT_EQ(*values[4], "vertical");
}

} // namespace
} // namespace LYRGUI::TestPlatform
