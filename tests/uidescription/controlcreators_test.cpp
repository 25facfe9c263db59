// The control creators: multi-bitmap controls and switches, knobs, sliders, buttons,
// auto animation, VU meter and XY pad.
#include <gtest/gtest.h>

#include <cmath>

#include "lyrgui/lib/cbitmap.h"
#include "lyrgui/lib/controls/cautoanimation.h"
#include "lyrgui/lib/controls/ccheckbox.h"
#include "lyrgui/lib/controls/ckickbutton.h"
#include "lyrgui/lib/controls/cknob.h"
#include "lyrgui/lib/controls/cmoviebitmap.h"
#include "lyrgui/lib/controls/conoffbutton.h"
#include "lyrgui/lib/controls/crockerswitch.h"
#include "lyrgui/lib/controls/cslider.h"
#include "lyrgui/lib/controls/cswitch.h"
#include "lyrgui/lib/controls/cvumeter.h"
#include "lyrgui/lib/controls/cxypad.h"
#include "tests/uidescription/creatortestsupport.h"

namespace LYRGUI::TestPlatform {
namespace {

// Each row holds the attributes to build the view with, an optional check on the typed view, the
// attribute to read back and the text expected from it. A null check leaves only the read-back to
// judge the row, and a null text stands for a read that gives nothing. The rows cover the controls
// that show one image out of a strip; the part after them sets values through the control itself
// and hands one creator the view of another.
TEST_F(CreatorTest, multiBitmapAttributes)
{
    // Wraps a check on the concrete class as a row check, so that the lambdas in the table can
    // call the switch's own getters without casting.
    auto sw = [](std::function<bool(CVerticalSwitch&)> c) { return as<CVerticalSwitch>(c); };
    // The image height is never derived from the view: a size of "10, 30" alone leaves it at 0.
    // The text "12.7" is not a whole number, so it is not taken and the height also stays 0
    // instead of becoming 12. For the flag only the exact text "true" switches it on; "1" reads
    // back as "false".
    runRows("CVerticalSwitch",
            {
                {{{"height-of-one-image", "20"}, {"sub-pixmaps", "5"}},
                 sw([](CVerticalSwitch& s) { return s.getHeightOfOneImage() == 20. && s.getSubPixmaps() == 5; }),
                 "height-of-one-image", "20"},
                {{{"height-of-one-image", "20"}, {"sub-pixmaps", "5"}}, nullptr, "sub-pixmaps", "5"},
                {{{"size", "10, 30"}}, nullptr, "height-of-one-image", "0"},
                {{{"height-of-one-image", "12.7"}}, nullptr, "height-of-one-image", "0"},
                {{{"inverse-bitmap", "true"}}, sw([](CVerticalSwitch& s) { return s.getInverseBitmap(); }),
                 "inverse-bitmap", "true"},
                {{{"inverse-bitmap", "1"}}, nullptr, "inverse-bitmap", "false"},
            });
    runRows("CHorizontalSwitch", {{{{"sub-pixmaps", "3"}}, nullptr, "sub-pixmaps", "3"}});
    runRows("CKickButton", {{{{"height-of-one-image", "15"}}, nullptr, "height-of-one-image", "15"}});
    runRows("CMovieBitmap", {{{{"sub-pixmaps", "4"}}, nullptr, "sub-pixmaps", "4"}});
    runRows("CMovieButton", {{{{"sub-pixmaps", "2"}}, nullptr, "sub-pixmaps", "2"}});
    // The check also pins the rocker switch's starting rectangle, which is empty when no size is
    // given.
    runRows("CRockerSwitch",
            {{{{"sub-pixmaps", "3"}}, as<CRockerSwitch>([](CRockerSwitch& r) { return r.getViewRect() == CRect(); }),
              "sub-pixmaps", "3"}});

    // A height set by other code reads back cut toward zero, and saturates.
    auto view = build("CMovieBitmap", {});
    // A plain pointer to the object that view holds, so view has to stay alive for as long as
    // movie is used below.
    auto* movie = view.cast<CMovieBitmap>().get();
    // The kick button's creator is used on a movie bitmap from here on, to show that the two strip
    // attributes depend on the multi-bitmap interface and not on the exact class.
    const IViewCreator* kick = UIViewFactory::findCreator("CKickButton");
    // A fraction can get in only through the setter, since the attribute text has to be a whole
    // number. 12.7 is stored as a double and loses its fraction when it is read as an integer
    // text, giving "12".
    movie->setHeightOfOneImage(12.7);
    EXPECT_EQ(read(view, "CKickButton", "height-of-one-image"), "12");
    // 1e300 is far beyond what a 32-bit integer holds, and converting such a double directly is
    // undefined in C++. The read has to clamp it first, which gives the largest value, 2147483647.
    movie->setHeightOfOneImage(1e300);
    EXPECT_EQ(read(view, "CKickButton", "height-of-one-image"), "2147483647");
    UIAttributes set;
    set.storeValue("sub-pixmaps", "6");
    EXPECT_TRUE(kick->applyAttributes(movie, set, description)) << "any multi-bitmap control will do";
    EXPECT_EQ(movie->getSubPixmaps(), 6);
    // A plain control has no strip, so the creator reports failure instead of skipping the
    // attribute quietly. The same set was accepted for the movie bitmap above.
    EXPECT_FALSE(kick->applyAttributes(build("CControl", {}), set, description));
    // The vertical switch's creator is stricter than the kick button's: a movie bitmap does carry
    // a strip, yet it is refused here.
    EXPECT_FALSE(UIViewFactory::findCreator("CVerticalSwitch")->applyAttributes(movie, set, description));
}

// Besides the plain round trips, this pins the knob's defaults, the texts it turns down, and how
// the handle bitmap and the value inset affect each other.
TEST_F(CreatorTest, knobAttributes)
{
    auto knob = [](std::function<bool(CKnob&)> c) { return as<CKnob>(c); };
    // A fresh knob has draw style 242. Turning the circle on gives 243, and "True" for the corona
    // gives 240: a flag that is present but not exactly "true" is switched off, it does not keep
    // its default. Angles are written in degrees and kept in radians, so 135 becomes 135 * pi /
    // 180 = 2.3561945. A knob range of 0 or -3 is not taken and leaves 200. In the dash lengths an
    // entry that is no number is dropped, so "2,x,3" becomes "2,3", while an empty text clears the
    // default list.
    runRows("CKnob",
            {
                {{}, knob([](CKnob& k) { return k.getDrawStyle() == 242 && k.getValue() == 1.f; }), "corona-drawing",
                 "true"},
                {{}, nullptr, "circle-drawing", "false"},
                {{}, nullptr, "corona-color", "red"},
                {{}, nullptr, "corona-dash-dot-lengths", "1.26,0.1"},
                {{}, nullptr, "handle-bitmap", nullptr},
                {{{"angle-start", "135"}}, knob([](CKnob& k) { return std::fabs(k.getStartAngle() - 2.3561945f) < 1e-6f; }),
                 "angle-start", "135"},
                {{{"angle-range", "22.5"}}, nullptr, "angle-range", "22.5"},
                {{{"knob-range", "0"}}, nullptr, "knob-range", "200"},
                {{{"knob-range", "-3"}}, nullptr, "knob-range", "200"},
                {{{"knob-range", "150"}}, nullptr, "knob-range", "150"},
                {{{"zoom-factor", "2.5"}}, nullptr, "zoom-factor", "2.5"},
                {{{"circle-drawing", "true"}}, knob([](CKnob& k) { return k.getDrawStyle() == 243; }), "circle-drawing",
                 "true"},
                {{{"corona-drawing", "True"}}, knob([](CKnob& k) { return k.getDrawStyle() == 240; }), "corona-drawing",
                 "false"},
                {{{"corona-outline", "false"}}, nullptr, "corona-outline", "false"},
                {{{"corona-from-center", "true"}}, nullptr, "corona-from-center", "true"},
                {{{"corona-inverted", "true"}}, nullptr, "corona-inverted", "true"},
                {{{"corona-dash-dot", "false"}}, nullptr, "corona-dash-dot", "false"},
                {{{"corona-line-cap-butt", "false"}}, nullptr, "corona-line-cap-butt", "false"},
                {{{"skip-handle-drawing", "false"}}, nullptr, "skip-handle-drawing", "false"},
                {{{"corona-inset", "3"}}, nullptr, "corona-inset", "3"},
                {{{"handle-shadow-color", "red"}}, nullptr, "handle-shadow-color", "red"},
                {{{"handle-color", "#01020304"}}, nullptr, "handle-color", "#01020304"},
                {{{"handle-line-width", "2"}}, nullptr, "handle-line-width", "2"},
                {{{"corona-outline-width-add", "1.5"}}, nullptr, "corona-outline-width-add", "1.5"},
                {{{"corona-dash-dot-lengths", "2,x,3"}}, nullptr, "corona-dash-dot-lengths", "2,3"},
                {{{"corona-dash-dot-lengths", ""}},
                 knob([](CKnob& k) { return k.getCoronaDashDotLengths().empty(); }), "corona-dash-dot-lengths", ""},
                {{{"handle-bitmap", "knob"}}, knob([](CKnob& k) { return k.getValueInset() == 13.; }), "handle-bitmap",
                 "knob"},
                {{{"handle-bitmap", "knob"}, {"value-inset", "4"}}, nullptr, "value-inset", "4"},
                {{{"value-inset", "4"}, {"handle-bitmap", "nothing"}},
                 knob([](CKnob& k) { return !k.getHandleBitmap() && k.getValueInset() == 4.; }), "handle-bitmap",
                 nullptr},
            });
}

// This knob's creator has CControl as its base, not CKnob, so the angles and the strip attributes
// are its own and have to be tested here again.
TEST_F(CreatorTest, animatedKnobAttributes)
{
    auto knob = [](std::function<bool(CAnimKnob&)> c) { return as<CAnimKnob>(c); };
    // The first strip row has no bitmap, so the given count of 7 stays. "yes" is no more accepted
    // as a true flag than "1" is for the switches.
    runRows("CAnimKnob",
            {
                {{{"inverse-bitmap", "true"}}, knob([](CAnimKnob& k) { return k.getInverseBitmap(); }),
                 "inverse-bitmap", "true"},
                {{{"inverse-bitmap", "yes"}}, nullptr, "inverse-bitmap", "false"},
                {{{"height-of-one-image", "30"}, {"sub-pixmaps", "7"}},
                 knob([](CAnimKnob& k) { return k.getHeightOfOneImage() == 30. && k.getSubPixmaps() == 7; }),
                 "sub-pixmaps", "7"},
                {{{"height-of-one-image", "30"}}, nullptr, "height-of-one-image", "30"},
                // The strip comes with the view's attributes, after the count: the knob
                // then counts the images of the strip itself.
                {{{"bitmap", "strip"}, {"height-of-one-image", "30"}, {"sub-pixmaps", "7"}}, nullptr, "sub-pixmaps",
                 "3"},
                {{{"angle-start", "-45"}}, nullptr, "angle-start", "-45"},
            });
}

// The style number combines orientation and direction, so the rows compare it whole; the part
// after the table turns a flag off again on a view that already has it.
TEST_F(CreatorTest, sliderAttributes)
{
    auto slider = [](std::function<bool(CSlider&)> c) { return as<CSlider>(c); };
    // Builds a check for one style number. Both captures are by value because the returned
    // function runs after this lambda has returned, when a reference to expected would dangle.
    auto style = [slider](int32_t expected) {
        return slider([expected](CSlider& s) { return s.getStyle() == expected; });
    };
    // An explicit "false" for the reverse flag is not the same as leaving it out: vertical alone
    // gives 6, with "false" it gives 38 (6 + 32) and with "true" 22 (6 + 16). "Vertical" is not
    // recognized and ends up horizontal. The free-click flag counts only when mode names no valid
    // entry: "ramp" wins over it, but "Touch" with a capital falls through to "free click". With
    // no handle set, the bitmap reads back as an empty text, where the knob gives nothing at all.
    runRows("CSlider",
            {
                {{}, style(5), "orientation", "horizontal"},
                {{{"orientation", "vertical"}}, style(6), "orientation", "vertical"},
                {{{"orientation", "vertical"}, {"reverse-orientation", "false"}}, style(38), "reverse-orientation",
                 "false"},
                {{{"orientation", "vertical"}, {"reverse-orientation", "true"}}, style(22), "reverse-orientation",
                 "true"},
                {{{"orientation", "horizontal"}, {"reverse-orientation", "true"}}, style(9), "reverse-orientation",
                 "true"},
                {{{"orientation", "Vertical"}}, style(5), "orientation", "horizontal"},
                {{{"free-click", "true"}, {"mode", "ramp"}},
                 slider([](CSlider& s) { return s.getSliderMode() == CSliderMode::Ramp; }), "mode", "ramp"},
                {{{"free-click", "true"}}, nullptr, "mode", "free click"},
                {{{"mode", "Touch"}, {"free-click", "true"}}, nullptr, "mode", "free click"},
                {{{"mode", "use global"}}, nullptr, "mode", "use global"},
                {{{"mode", "relative touch"}}, nullptr, "mode", "relative touch"},
                {{{"handle-offset", "2, 3"}}, nullptr, "handle-offset", "2, 3"},
                {{{"zoom-factor", "4"}}, nullptr, "zoom-factor", "4"},
                {{}, nullptr, "handle-bitmap", ""},
                {{{"handle-bitmap", "knob"}}, slider([](CSlider& s) { return s.getHandleBitmap(); }), "handle-bitmap",
                 "knob"},
                {{{"bitmap-offset", "1, 1"}}, nullptr, "bitmap-offset", "1, 1"},
                {{{"draw-frame", "true"}}, slider([](CSlider& s) { return s.getDrawStyle() & CSlider::kDrawFrame; }),
                 "draw-frame", "true"},
                {{{"draw-back", "true"}}, nullptr, "draw-back", "true"},
                {{{"draw-value", "true"}, {"draw-value-from-center", "true"}}, nullptr, "draw-value-from-center",
                 "true"},
                {{{"draw-value-inverted", "true"}}, nullptr, "draw-value-inverted", "true"},
                {{{"draw-value", "true"}}, nullptr, "draw-value", "true"},
                {{{"frame-width", "2"}}, nullptr, "frame-width", "2"},
                {{{"draw-frame-color", "red"}}, nullptr, "draw-frame-color", "red"},
                {{{"draw-back-color", "#01020304"}}, nullptr, "draw-back-color", "#01020304"},
                {{{"draw-value-color", "#05060708"}}, nullptr, "draw-value-color", "#05060708"},
            });

    // Starts with the flag on, so that the second apply proves "false" clears the bit and does not
    // merely leave a fresh view's style alone.
    auto view = build("CSlider", {{"draw-value", "true"}});
    UIAttributes set;
    set.storeValue("draw-value", "false");
    const IViewCreator* creator = UIViewFactory::findCreator("CSlider");
    EXPECT_TRUE(creator->applyAttributes(view, set, description));
    EXPECT_EQ(view.cast<CSlider>()->getDrawStyle() & CSlider::kDrawValue, 0);
    std::vector<const std::string*> modes;
    EXPECT_TRUE(creator->listPossibleValues("mode", modes));
    // An assertion that stops the test, because the next line indexes the list and would read past
    // its end if it were shorter than three.
    ASSERT_EQ(modes.size(), 5u);
    EXPECT_EQ(*modes[2], "free click");
}

// Covers the checkbox's texts, colors and fitting, and the on/off button, which adds no attributes
// of its own.
TEST_F(CreatorTest, buttonAttributes)
{
    auto box = [](std::function<bool(CCheckBox&)> c) { return as<CCheckBox>(c); };
    // Fitting changes the default 100 by 20 rectangle, but a size given along with it wins: "80,
    // 30" ends as exactly that. The view's attributes are applied after the checkbox's own, so the
    // explicit size replaces the fitted one, while the flag still reads "true".
    runRows("CCheckBox",
            {
                {{}, box([](CCheckBox& b) { return b.getViewRect() == CRect(0, 0, 100, 20); }), "title", "Title"},
                {{{"title", "Mute"}}, nullptr, "title", "Mute"},
                {{{"font", "Big"}}, nullptr, "font", "Big"},
                {{{"font-color", "red"}}, nullptr, "font-color", "red"},
                {{{"boxframe-color", "#01020304"}}, nullptr, "boxframe-color", "#01020304"},
                {{{"boxfill-color", "#05060708"}}, nullptr, "boxfill-color", "#05060708"},
                {{{"checkmark-color", "#090a0b0c"}}, nullptr, "checkmark-color", "#090a0b0c"},
                {{{"frame-width", "2"}}, nullptr, "frame-width", "2"},
                {{{"round-rect-radius", "3"}}, nullptr, "round-rect-radius", "3"},
                {{{"draw-crossbox", "true"}}, box([](CCheckBox& b) { return b.getStyle() == CCheckBox::kDrawCrossBox; }),
                 "draw-crossbox", "true"},
                {{{"autosize-to-fit", "true"}}, box([](CCheckBox& b) { return b.getViewRect() != CRect(0, 0, 100, 20); }),
                 "autosize-to-fit", "true"},
                {{{"autosize-to-fit", "true"}, {"size", "80, 30"}},
                 box([](CCheckBox& b) { return b.getViewRect() == CRect(0, 0, 80, 30); }), "autosize-to-fit", "true"},
            });
    // Neither attribute belongs to the button's own creator: the minimum comes from the control's
    // and the size from the view's, so this shows that the chain is walked to its end.
    auto onOff = build("COnOffButton", {{"min-value", "0.5"}, {"size", "10, 10"}});
    ASSERT_TRUE(onOff.cast<COnOffButton>());
    EXPECT_EQ(onOff.cast<COnOffButton>()->getMin(), 0.5f);
    EXPECT_EQ(onOff->getViewRect(), CRect(0, 0, 10, 10));
    // With no attributes to apply, this creator does not insist on its own class and accepts even
    // a plain view, unlike the kick button's creator above.
    EXPECT_TRUE(UIViewFactory::findCreator("COnOffButton")->applyAttributes(build("CView", {}), UIAttributes(),
                                                                          description));
}

// Three smaller creators share this test; the points of interest are attributes that are not
// offered and defaults that differ from the fallback.
TEST_F(CreatorTest, animationMeterAndPadAttributes)
{
    // The animation does not offer the image height, so "9" is ignored and the height stays 0.
    // That row reads an empty attribute name, for which no text is expected.
    runRows("CAutoAnimation",
            {
                {{{"animation-time", "40"}},
                 as<CAutoAnimation>([](CAutoAnimation& a) { return a.getAnimationTime() == 40; }), "animation-time",
                 "40"},
                {{{"bitmap-offset", "1, 2"}}, nullptr, "bitmap-offset", "1, 2"},
                {{{"height-of-one-image", "9"}},
                 as<CAutoAnimation>([](CAutoAnimation& a) { return a.getHeightOfOneImage() == 0.; }), "", nullptr},
            });
    auto meter = [](std::function<bool(CVuMeter&)> c) { return as<CVuMeter>(c); };
    // A fresh meter is vertical, with style 2 and 100 LEDs. "Vertical" does not keep that default:
    // a text that is present but not exactly "vertical" makes the meter horizontal. A missing off
    // bitmap reads back as an empty text.
    runRows("CVuMeter",
            {
                {{}, meter([](CVuMeter& m) { return m.getNbLed() == 100 && m.getStyle() == 2; }), "orientation",
                 "vertical"},
                {{{"num-led", "20"}, {"orientation", "horizontal"}},
                 meter([](CVuMeter& m) { return m.getNbLed() == 20 && m.getStyle() == 1; }), "num-led", "20"},
                {{{"orientation", "Vertical"}}, nullptr, "orientation", "horizontal"},
                {{}, nullptr, "off-bitmap", ""},
                {{{"off-bitmap", "strip"}}, nullptr, "off-bitmap", "strip"},
                {{{"decrease-step-value", "0.25"}}, nullptr, "decrease-step-value", "0.25"},
            });
    // The pad starts at 60 by 60. Its own creator offers only the handle bitmap; the font color
    // comes from the parameter display and the maximum from the control, further up its chain.
    runRows("CXYPad",
            {
                {{}, as<CXYPad>([](CXYPad& p) { return p.getViewRect() == CRect(0, 0, 60, 60); }), "handle-bitmap",
                 nullptr},
                {{{"handle-bitmap", "knob"}, {"font-color", "red"}, {"max-value", "2"}},
                 as<CXYPad>([](CXYPad& p) { return p.getMax() == 2.f; }), "font-color", "red"},
                {{{"handle-bitmap", "knob"}}, nullptr, "handle-bitmap", "knob"},
            });
}

} // namespace
} // namespace LYRGUI::TestPlatform
