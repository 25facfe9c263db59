// Documents whose values the controls cannot use as given: each builds and draws on
// the test platform, attached to a frame with its timers running, without a crash, a
// hang or a sanitizer report.
#include <gtest/gtest.h>

#include "tests/uidescription/creatortestsupport.h"

namespace LYRGUI::TestPlatform {
namespace {

// The label is what a failing check prints through the trace. The views are XML elements that
// become the direct children of one template, so a single entry can hold several controls that are
// built and drawn together.
struct HostileDocument {
    const char* what;
    std::string views;
};

// Joins the numbers from 0 with commas and no trailing one: a count of 3 gives "0,1,2", and a
// count of 0 gives an empty string.
std::string manyNames(int count)
{
    std::string names;
    for (int i = 0; i < count; ++i)
        names += (i ? "," : "") + std::to_string(i);
    return names;
}

// Kept as text because it is spliced into attributes, with a minus sign put before it where a
// negative is wanted. The value fits a double but is far above the largest float, about 3.4e38,
// whereas the 1.0e30 used in some rows fits a float but no 64-bit integer. It must stay defined
// above the table, since objects in one source file are initialised in order of definition and the
// table copies its text while being built.
const std::string kHuge = "1.0e300";

// Several entries repeat a class with one thing changed, such as the orientation, the sign or the
// order of two attributes: the segment buttons with 40 names set selection-mode once before and
// once after the names, so neither order may be relied on. Every outermost view needs a registered
// class other than CViewContainer, because the test reads that name as a failed lookup. Views
// nested inside a row, column or split view are built and drawn too, but their class is not
// checked.
const std::vector<HostileDocument> kDocuments{
    {"sub-pixmaps 0 and 1 on switches",
     "<view class=\"CVerticalSwitch\" bitmap=\"strip\" size=\"20, 20\" sub-pixmaps=\"0\" value=\"1\"/>"
     "<view class=\"CHorizontalSwitch\" bitmap=\"strip\" size=\"20, 20\" sub-pixmaps=\"1\" max-value=\"5\"/>"
     "<view class=\"CVerticalSwitch\" bitmap=\"strip\" size=\"20, 20\" sub-pixmaps=\"-3\"/>"},
    {"height-of-one-image 0 or absent",
     "<view class=\"CMovieBitmap\" bitmap=\"strip\" size=\"20, 20\" height-of-one-image=\"0\"/>"
     "<view class=\"CKickButton\" bitmap=\"strip\" size=\"20, 20\"/>"
     "<view class=\"CMovieButton\" bitmap=\"strip\" height-of-one-image=\"0\" sub-pixmaps=\"0\"/>"
     "<view class=\"CRockerSwitch\" bitmap=\"strip\" size=\"20, 20\" height-of-one-image=\"-5\"/>"
     "<view class=\"CAnimKnob\" bitmap=\"strip\" size=\"20, 20\" height-of-one-image=\"0\"/>"
     "<view class=\"CAutoAnimation\" bitmap=\"strip\" size=\"20, 20\"/>"},
    {"num-led 0 or negative",
     "<view class=\"CVuMeter\" bitmap=\"strip\" off-bitmap=\"knob\" size=\"20, 100\" num-led=\"0\" "
     "default-value=\"0.5\"/>"
     "<view class=\"CVuMeter\" bitmap=\"strip\" off-bitmap=\"knob\" size=\"100, 20\" num-led=\"-7\" "
     "orientation=\"horizontal\"/>"},
    {"huge angles",
     "<view class=\"CKnob\" size=\"40, 40\" angle-start=\"" + kHuge + "\" angle-range=\"" + kHuge + "\"/>"
     "<view class=\"CKnob\" size=\"40, 40\" angle-start=\"1.0e30\" angle-range=\"-1.0e30\"/>"
     "<view class=\"CAnimKnob\" bitmap=\"strip\" size=\"20, 20\" angle-start=\"1.0e30\" angle-range=\"1.0e30\"/>"},
    {"huge text rotation",
     "<view class=\"CParamDisplay\" text-rotation=\"" + kHuge + "\"/>"
     "<view class=\"CTextLabel\" title=\"x\" text-rotation=\"-" + kHuge + "\"/>"
     "<view class=\"CParamDisplay\" text-rotation=\"1.0e30\"/>"},
    {"value precision up to 255",
     "<view class=\"CParamDisplay\" value-precision=\"255\" max-value=\"" + kHuge + "\" default-value=\"1\"/>"
     "<view class=\"CParamDisplay\" value-precision=\"99999999999\"/>"},
    {"min-value equal to max-value",
     "<view class=\"CKnob\" size=\"40, 40\" min-value=\"1\" max-value=\"1\"/>"
     "<view class=\"CSlider\" size=\"100, 20\" min-value=\"1\" max-value=\"1\" handle-bitmap=\"knob\"/>"
     "<view class=\"CVerticalSwitch\" bitmap=\"strip\" size=\"20, 20\" min-value=\"2\" max-value=\"2\"/>"
     "<view class=\"CVuMeter\" bitmap=\"strip\" size=\"20, 100\" min-value=\"3\" max-value=\"3\"/>"
     "<view class=\"CXYPad\" min-value=\"0\" max-value=\"0\"/>"
     "<view class=\"CSegmentButton\" min-value=\"1\" max-value=\"1\"/>"
     "<view class=\"CStringListControl\" min-value=\"4\" max-value=\"4\"/>"
     "<view class=\"COptionMenu\" min-value=\"1\" max-value=\"1\"/>"
     "<view class=\"CAnimKnob\" bitmap=\"strip\" size=\"20, 20\" min-value=\"1\" max-value=\"1\"/>"},
    {"rows of height 0 and a huge row range",
     "<view class=\"CStringListControl\" row-height=\"0\" max-value=\"1000\"/>"
     "<view class=\"CStringListControl\" row-height=\"-4\"/>"
     "<view class=\"CStringListControl\" row-height=\"" + kHuge + "\"/>"
     "<view class=\"CStringListControl\" max-value=\"1.0e30\" min-value=\"-1.0e30\"/>"},
    {"more segments than Multiple holds",
     "<view class=\"CSegmentButton\" selection-mode=\"Multiple\" segment-names=\"" + manyNames(40) + "\"/>"
     "<view class=\"CSegmentButton\" segment-names=\"" + manyNames(40) + "\" selection-mode=\"Multiple\"/>"
     "<view class=\"CSegmentButton\" segment-names=\"" + manyNames(300) + "\" style=\"vertical\"/>"},
    {"auto animation time 0",
     "<view class=\"CAutoAnimation\" bitmap=\"strip\" size=\"20, 20\" animation-time=\"0\"/>"
     "<view class=\"CAutoAnimation\" bitmap=\"strip\" size=\"20, 20\" animation-time=\"-10\"/>"},
    {"numbers that do not fit a float",
     "<view class=\"CControl\" min-value=\"" + kHuge + "\" max-value=\"-" + kHuge + "\" default-value=\"" + kHuge +
         "\" wheel-inc-value=\"" + kHuge + "\"/>"
     "<view class=\"CView\" opacity=\"" + kHuge + "\"/>"
     "<view class=\"CShadowViewContainer\" shadow-intensity=\"" + kHuge + "\" shadow-blur-size=\"" + kHuge + "\"/>"
     "<view class=\"CSlider\" size=\"100, 20\" zoom-factor=\"" + kHuge + "\"/>"
     "<view class=\"CVuMeter\" decrease-step-value=\"" + kHuge + "\"/>"},
    {"huge and negative geometry",
     "<view class=\"CRowColumnView\" spacing=\"" + kHuge + "\" margin=\"-" + kHuge + ", 0, " + kHuge + ", 1\">"
     "<view class=\"CView\"/><view class=\"CView\"/></view>"
     "<view class=\"CSplitView\" separator-width=\"2147483647\"><view class=\"CView\"/><view class=\"CView\"/></view>"
     "<view class=\"CSplitView\" separator-width=\"-50\" orientation=\"vertical\"><view class=\"CView\"/>"
     "<view class=\"CView\"/></view>"
     "<view class=\"CScrollView\" container-size=\"" + kHuge + ", -" + kHuge + "\" scrollbar-width=\"-3\"/>"
     "<view class=\"CScrollView\" container-size=\"0, 0\" scrollbar-width=\"" + kHuge + "\"/>"
     "<view class=\"CGradientView\" gradient-angle=\"" + kHuge + "\" round-rect-radius=\"" + kHuge +
         "\" frame-width=\"-1\" radial-radius=\"" + kHuge + "\" gradient-style=\"radial\"/>"
     "<view class=\"CGradientView\" gradient-start-color=\"red\" gradient-end-color=\"red\" "
     "gradient-start-color-offset=\"" + kHuge + "\" gradient-end-color-offset=\"-" + kHuge + "\"/>"
     "<view class=\"CAnimationSplashScreen\" splash-bitmap=\"knob\" splash-size=\"" + kHuge + ", " + kHuge + "\"/>"
     "<view class=\"CSlider\" size=\"100, 20\" handle-offset=\"" + kHuge + ", 0\" handle-bitmap=\"knob\"/>"
     "<view class=\"CKnob\" size=\"40, 40\" corona-inset=\"" + kHuge + "\" handle-line-width=\"-" + kHuge +
         "\" corona-dash-dot-lengths=\"0,0,-1\"/>"
     "<view class=\"CView\" origin=\"" + kHuge + ", 0\" size=\"-" + kHuge + ", 5\"/>"},
    {"text controls with odd layouts",
     "<view class=\"CMultiLineTextLabel\" size=\"0, 0\" line-layout=\"wrap\" auto-height=\"true\" "
     "title=\"a long title\\nthat wraps\"/>"
     "<view class=\"CMultiLineTextLabel\" size=\"5, 5\" line-layout=\"truncate\" vertical-centered=\"true\" "
     "title=\"" + std::string(2000, 'w') + "\"/>"
     "<view class=\"CTextLabel\" size=\"1, 1\" truncate-mode=\"head\" title=\"abcdefghij\"/>"
     "<view class=\"CCheckBox\" autosize-to-fit=\"true\" title=\"" + std::string(500, 'x') + "\"/>"
     "<view class=\"CTextButton\" size=\"0, 0\" icon=\"knob\" icon-position=\"right\" title=\"t\"/>"
     "<view class=\"CSearchTextEdit\" size=\"2, 2\" clearmark-inset=\"" + kHuge + ", 3\"/>"},
};

// For each entry the path is the same: wrap the views in a template, load the text, create the
// template's view, confirm that its children are the controls asked for, then draw it. Surviving
// all that is the main result, and no drawn output is compared. Assertion reports are taken at the
// end of each round so that they do not carry over into the next entry.
TEST_F(CreatorTest, hostileDocumentsBuildAndDraw)
{
    for (const HostileDocument& document : kDocuments) {
        // Adds the label to any failure message inside this round. A failed ASSERT leaves the
        // whole test function, so later entries are then not run, while a failed EXPECT lets them
        // continue.
        SCOPED_TRACE(document.what);
        // Each round loads its own description, so nothing an entry adds to it, such as a gradient
        // made from the older colour form, can reach another entry.
        auto loaded = load(documentWith("<template name=\"T\" class=\"CViewContainer\" size=\"400, 400\">" +
                                        document.views + "</template>"));
        ASSERT_TRUE(loaded);
        // Adopting takes over the reference that createView hands out, so the view is released
        // when the round ends.
        auto view = SharedPointer<CView>::adopt(loaded->createView("T", nullptr));
        ASSERT_TRUE(view);
        auto* top = view.cast<CViewContainer>().get();
        ASSERT_TRUE(top);
        // Without this check a template that lost all its children would pass, as the loop below
        // would have nothing to look at.
        ASSERT_GT(top->getNbViews(), 0u);
        for (uint32_t i = 0; i < top->getNbViews(); ++i) {
            // Guards against a test that proves nothing: a misspelt class would otherwise draw as
            // a plain container and look like success. The name may be null, so it is tested
            // before a std::string is made from it, which would be undefined for a null pointer.
            const char* made = UIViewFactory::creatorNameOfView(top->getView(i));
            EXPECT_TRUE(made && std::string(made) != "CViewContainer") << "child " << i << " fell back";
        }
        // Runs after the class checks, so when drawing crashes, any wrong child has already been
        // reported.
        buildAndDraw(view);
        // Controls may report what they were given; that is no failure here.
        takeAssertions();
    }
}

} // namespace
} // namespace LYRGUI::TestPlatform
