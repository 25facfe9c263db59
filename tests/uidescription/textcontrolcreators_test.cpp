// The parameter display and label creators.
#include <gtest/gtest.h>

#include "lyrgui/lib/controls/cparamdisplay.h"
#include "lyrgui/lib/controls/ctextlabel.h"
#include "tests/uidescription/creatortestsupport.h"

namespace LYRGUI::TestPlatform {
namespace {

using PD = CParamDisplay;

// Each row gives the attributes to apply, a check on the finished view or nullptr for none, and
// then an attribute with the text expected when it is read back. The empty first row pins the
// defaults: 100 by 20, no style bits and centred text.
TEST_F(CreatorTest, paramDisplayAttributes)
{
    // Lets a row's check take the display type directly and leaves the cast to as.
    auto pd = [](std::function<bool(PD&)> c) { return as<PD>(c); };
    // Looks at a single style flag and ignores the others. Rows that compare getStyle() as a whole
    // also prove that no other bit was set.
    auto bit = [pd](int32_t mask, bool set) {
        return pd([mask, set](PD& d) { return ((d.getStyle() & mask) != 0) == set; });
    };
    // Precision texts come back as one byte: 300 - 256 = 44, and 99999999999 ends in the byte
    // 0xFF, hence 255. A text without digits gives 0. Names match by exact case, so "Right" leaves
    // the default "center", and a flag given "yes" stays off. A rotation of -90 is turned into
    // 270, while 720 ends at 360 and not at 0. Antialiasing is no style bit, so turning it off
    // leaves only k3DIn in the style.
    runRows("CParamDisplay",
            {
                {{}, pd([](PD& d) { return d.getViewRect() == CRect(0, 0, 100, 20) && d.getStyle() == 0; }),
                 "text-alignment", "center"},
                {{{"font", "Big"}}, pd([this](PD& d) { return d.getFont() == description->fontByName("Big"); }),
                 "font", "Big"},
                {{{"font", "Nothing"}}, nullptr, "font", "~ NormalFont"},
                {{{"font-color", "red"}}, pd([](PD& d) { return d.getFontColor() == CColor(255, 0, 0, 255); }),
                 "font-color", "red"},
                {{{"back-color", "#01020304"}}, nullptr, "back-color", "#01020304"},
                {{{"frame-color", "#05060708"}}, nullptr, "frame-color", "#05060708"},
                {{{"shadow-color", "#090a0b0c"}}, nullptr, "shadow-color", "#090a0b0c"},
                {{{"round-rect-radius", "4.5"}}, nullptr, "round-rect-radius", "4.5"},
                {{{"frame-width", "2"}}, nullptr, "frame-width", "2"},
                {{{"text-alignment", "left"}}, pd([](PD& d) { return d.getTextAlignment() == 0; }), "text-alignment",
                 "left"},
                {{{"text-alignment", "Right"}}, pd([](PD& d) { return d.getTextAlignment() == 1; }),
                 "text-alignment", "center"},
                {{{"text-alignment", "right"}}, nullptr, "text-alignment", "right"},
                {{{"text-inset", "3, 4"}}, pd([](PD& d) { return d.getTextInset() == CPoint(3, 4); }), "text-inset",
                 "3, 4"},
                {{{"text-shadow-offset", "1, 2"}}, nullptr, "text-shadow-offset", "1, 2"},
                {{{"background-offset", "5, 6"}}, nullptr, "background-offset", "5, 6"},
                {{{"value-precision", "3"}}, pd([](PD& d) { return d.getValuePrecision() == 3; }), "value-precision",
                 "3"},
                {{{"value-precision", "300"}}, nullptr, "value-precision", "44"},
                {{{"value-precision", "255"}}, nullptr, "value-precision", "255"},
                {{{"value-precision", "digits"}}, nullptr, "value-precision", "0"},
                {{{"value-precision", "99999999999"}}, nullptr, "value-precision", "255"},
                {{{"font-antialias", "false"}, {"style-3D-in", "true"}},
                 pd([](PD& d) { return !d.getAntialias() && d.getStyle() == PD::k3DIn; }), "font-antialias", "false"},
                {{{"font-antialias", "true"}}, pd([](PD& d) { return d.getStyle() == 0; }), "font-antialias", "true"},
                {{{"style-3D-in", "yes"}}, bit(PD::k3DIn, false), "style-3D-in", "false"},
                {{{"style-3D-out", "true"}}, bit(PD::k3DOut, true), "style-3D-out", "true"},
                {{{"style-no-frame", "true"}}, pd([](PD& d) { return d.getStyle() == PD::kNoFrame; }),
                 "style-no-frame", "true"},
                {{{"style-no-text", "true"}}, bit(PD::kNoTextStyle, true), "style-no-text", "true"},
                {{{"style-no-draw", "true"}}, bit(PD::kNoDrawStyle, true), "style-no-draw", "true"},
                {{{"style-shadow-text", "true"}}, bit(PD::kShadowText, true), "style-shadow-text", "true"},
                {{{"style-round-rect", "true"}}, bit(PD::kRoundRectStyle, true), "style-round-rect", "true"},
                {{{"text-rotation", "-90"}}, pd([](PD& d) { return d.getTextRotation() == 270.; }), "text-rotation",
                 "270"},
                {{{"text-rotation", "720"}}, nullptr, "text-rotation", "360"},
                {{{"control-tag", "Gain"}}, nullptr, "control-tag", "Gain"},
            });
}

// In a title the two characters backslash and n stand for a line break, in both directions. A
// doubled backslash is no escape: of backslash, backslash, n the first stays and the other two
// become the break. Truncate mode 0 is written as an empty text, which is also what "none" and the
// wrongly cased "Head" lead to.
TEST_F(CreatorTest, labelAttributes)
{
    auto label = [](std::function<bool(CTextLabel&)> c) { return as<CTextLabel>(c); };
    runRows("CTextLabel",
            {
                {{}, label([](CTextLabel& l) { return l.getText().getString().empty(); }), "truncate-mode", ""},
                {{{"title", "Line\\nTwo"}}, label([](CTextLabel& l) { return l.getText().getString() == "Line\nTwo"; }),
                 "title", "Line\\nTwo"},
                {{{"title", "\\\\n"}}, label([](CTextLabel& l) { return l.getText().getString() == "\\\n"; }), "title",
                 "\\\\n"},
                {{{"truncate-mode", "head"}}, label([](CTextLabel& l) { return l.getTextTruncateMode() == 1; }),
                 "truncate-mode", "head"},
                {{{"truncate-mode", "tail"}}, nullptr, "truncate-mode", "tail"},
                {{{"truncate-mode", "none"}}, label([](CTextLabel& l) { return l.getTextTruncateMode() == 0; }),
                 "truncate-mode", ""},
                {{{"truncate-mode", "Head"}}, label([](CTextLabel& l) { return l.getTextTruncateMode() == 0; }),
                 "truncate-mode", ""},
                {{{"style-no-frame", "true"}, {"font-color", "red"}}, nullptr, "font-color", "red"},
            });

    // A label creator given a display that is no label ends the walk: the display's
    // own attributes are not applied either.
    auto display = build("CParamDisplay", {});
    UIAttributes set;
    set.storeValue("title", "x");
    // Calls the label creator alone on a display, which it must refuse because the view is no
    // label.
    EXPECT_FALSE(UIViewFactory::findCreator("CTextLabel")->applyAttributes(display, set, description));
    // Made directly and not by the factory, so that the class to apply can be named freely below.
    auto asLabel = SharedPointer<CView>::adopt(new CParamDisplay(CRect(0, 0, 10, 10)));
    // Adds an attribute that a display does understand. If the walk went on to the base creator
    // after the label's refusal, this colour would change.
    set.storeValue("font-color", "red");
    EXPECT_FALSE(defaultViewFactory()->applyAttributesAsClass(asLabel, "CTextLabel", set, description));
    // The other display was never given a font colour, so it still shows the default to compare
    // with.
    EXPECT_EQ(asLabel.cast<PD>()->getFontColor(), display.cast<PD>()->getFontColor());
}

} // namespace
} // namespace LYRGUI::TestPlatform
