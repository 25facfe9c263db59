// The gradient view's creator, with the older two-colour form named in the description.
#include <gtest/gtest.h>

#include "lyrgui/lib/cgradient.h"
#include "lyrgui/lib/cgradientview.h"
#include "tests/uidescription/creatortestsupport.h"
#include "tests/uidescription/documentbuilder.h"

namespace LYRGUI::TestPlatform {
namespace {

using GV = CGradientView;

// Each row gives the attributes to build with, an optional check on the view, then an attribute
// name and the text it should read back as. The empty first row pins the defaults: gradient "Fade"
// and radius 5. Matching is case-sensitive, so "Radial" ends as style 0 and reads "linear"; an
// angle of 450 is kept, not wrapped to 90; and "no" for draw-antialiased reads back "true".
TEST_F(CreatorTest, gradientViewAttributes)
{
    // Naming std::function as the parameter type lets each row pass a bare lambda taking GV&. Rows
    // with nothing to check pass nullptr directly and skip this wrapper.
    auto gv = [](std::function<bool(GV&)> c) { return as<GV>(c); };
    runRows("CGradientView",
            {
                {{}, gv([](GV& v) { return v.getGradient() && v.getRoundRectRadius() == 5.; }), "gradient", "Fade"},
                {{{"gradient-style", "radial"}}, gv([](GV& v) { return v.getGradientStyle() == 1; }), "gradient-style",
                 "radial"},
                {{{"gradient-style", "Radial"}}, gv([](GV& v) { return v.getGradientStyle() == 0; }), "gradient-style",
                 "linear"},
                {{{"gradient", "nothing"}}, gv([](GV& v) { return !v.getGradient(); }), "gradient", ""},
                {{{"gradient-angle", "450"}}, gv([](GV& v) { return v.getGradientAngle() == 450.; }),
                 "gradient-angle", "450"},
                {{{"radial-center", "0.25, 0.75"}}, gv([](GV& v) { return v.getRadialCenter() == CPoint(0.25, 0.75); }),
                 "radial-center", "0.25, 0.75"},
                {{{"radial-radius", "0.5"}}, nullptr, "radial-radius", "0.5"},
                {{{"frame-color", "red"}}, gv([](GV& v) { return v.getFrameColor() == CColor(255, 0, 0, 255); }),
                 "frame-color", "red"},
                {{{"round-rect-radius", "3"}}, nullptr, "round-rect-radius", "3"},
                {{{"frame-width", "2.5"}}, nullptr, "frame-width", "2.5"},
                {{{"draw-antialiased", "false"}}, gv([](GV& v) { return !v.getDrawAntialiased(); }),
                 "draw-antialiased", "false"},
                {{{"draw-antialiased", "no"}}, nullptr, "draw-antialiased", "true"},
            });
}

TEST_F(CreatorTest, olderGradientFormBecomesANamedGradient)
{
    // The order matters: the last case erases index 1, which has to be the end colour.
    const AttributeList older{{"gradient-start-color", "#000000ff"},
                              {"gradient-end-color", "#ff0000ff"},
                              {"gradient-start-color-offset", "0.2"},
                              {"gradient-end-color-offset", "0.1"}};
    auto first = build("CGradientView", older);
    CGradient* gradient = first.cast<GV>()->getGradient();
    ASSERT_TRUE(gradient);
    ASSERT_EQ(gradient->getColorStops().size(), 2u);
    // Stops are keyed by position. The start offset is used as it is, while the end offset counts
    // back from 1, so 0.1 becomes 0.9.
    EXPECT_EQ(gradient->getColorStops().begin()->first, 0.2);
    EXPECT_EQ(gradient->getColorStops().rbegin()->first, 0.9);
    EXPECT_EQ(read(first, "CGradientView", "gradient"), "GradientView");
    // Building again from the same values must reuse the gradient made the first time, so the list
    // below still holds one "GradientView" beside "Fade".
    auto second = build("CGradientView", older);
    UIDescriptionNameList names;
    description->collectGradientNames(names);
    EXPECT_EQ(texts(names), (std::vector<std::string>{"Fade", "GradientView"}));

    AttributeList withName = older;
    // With both forms present, the named gradient wins over the older colours.
    withName.emplace_back("gradient", "Fade");
    EXPECT_EQ(build("CGradientView", withName).cast<GV>()->getGradient(), description->gradientByName("Fade"));
    AttributeList incomplete = older;
    // Without the end colour the older form is incomplete and is passed over, leaving the default
    // "Fade".
    incomplete.erase(incomplete.begin() + 1);
    EXPECT_EQ(build("CGradientView", incomplete).cast<GV>()->getGradient(), description->gradientByName("Fade"));
}

TEST_F(CreatorTest, gradientViewsWithoutDescriptionGradients)
{
    // With no gradients to name, the default leaves the view without one instead of failing the
    // build.
    auto bare = load("<lyrgui-ui-description/>");
    ASSERT_TRUE(bare);
    auto view = build("CGradientView", {}, bare);
    EXPECT_FALSE(view.cast<GV>()->getGradient());
    const IViewCreator* creator = UIViewFactory::findCreator("CGradientView");
    // Creating with a null description must still give a gradient view. The last check covers the
    // opposite mismatch: applying to a plain CView reports false.
    auto made = SharedPointer<CView>::adopt(creator->create(UIAttributes(), nullptr));
    EXPECT_TRUE(made.cast<GV>());
    EXPECT_FALSE(creator->applyAttributes(build("CView", {}), UIAttributes(), description));
}

} // namespace
} // namespace LYRGUI::TestPlatform
