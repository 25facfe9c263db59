/*
 * Switches between two sets of views that carry the same parameter's tag: a display seen while the
 * parameter is read-only, and controls seen while it is writable. The views reach the controller
 * one by one through verifyView, which sorts them by kind and tag and hands them on to the parent
 * controller. From then on changes of the parameter's flag show one set and hide the other, until
 * the controller is destroyed.
 */
#include "framework/editor/readonlydisplaycontroller.h"

#include <gtest/gtest.h>

#include "lyrgui/lib/controls/coptionmenu.h"
#include "lyrgui/lib/controls/cparamdisplay.h"
#include "lyrgui/lib/controls/ctextedit.h"
#include "tests/editor/editortest.h"
#include "tests/editor/editortestsupport.h"

namespace LYR3::UI::Testing {
namespace {

using Corvane::Lyr::ReadOnlyDisplayController;

class ReadOnlyDisplayTest : public EditorTest {
protected:
    CountingParentController parent;
    LYRGUI::UIAttributes attributes;
    Controller::Parameter hardClip = linearParameter(269, 0., 100.);
};

TEST_F(ReadOnlyDisplayTest, theDisplayShowsWhileTheParameterIsReadOnlyAndItsControlsOtherwise)
{
    // Set before the controller exists, so it starts from a read-only parameter and not from a
    // change.
    hardClip.setFlagBit1(true);
    ReadOnlyDisplayController controller(&parent, hardClip);
    const LYRGUI::CRect r(0, 0, 60, 18);
    auto* knob = new TestKnob(r);
    knob->setTag(269);
    auto* field = new LYRGUI::CTextEdit(r, nullptr, 269);
    auto* menu = new LYRGUI::COptionMenu(r, nullptr, 269);
    auto* display = new LYRGUI::CParamDisplay(r);
    display->setTag(269);
    auto* other = new LYRGUI::CParamDisplay(r);
    // A display like the one above, but for another tag: it must be neither collected nor hidden.
    other->setTag(7);
    const std::vector<LYRGUI::CView*> views{knob, field, menu, display, other};
    for (LYRGUI::CView* view : views)
        EXPECT_EQ(controller.verifyView(view, attributes, nullptr), view);
    // Each of the five views also went on to the parent, the one with the foreign tag included.
    EXPECT_EQ(parent.verified, 5);
    EXPECT_EQ(controller.getDisplays(), (std::vector<LYRGUI::CControl*>{display}));
    // A text edit and an option menu count as controls, not as displays, and the lists keep the
    // order of verification.
    EXPECT_EQ(controller.getControls(), (std::vector<LYRGUI::CControl*>{knob, field, menu}));

    // Read-only, writable, read-only again: the flag is followed through description changes.
    for (const bool readOnly : {true, false, true}) {
        SCOPED_TRACE(readOnly ? "read-only" : "writable");
        hardClip.setFlagBit1(readOnly);
        EXPECT_EQ(display->isVisible(), readOnly);
        for (LYRGUI::CView* view : {static_cast<LYRGUI::CView*>(knob), static_cast<LYRGUI::CView*>(field),
                                    static_cast<LYRGUI::CView*>(menu)})
            EXPECT_EQ(view->isVisible(), !readOnly);
        EXPECT_TRUE(other->isVisible()) << "another parameter's display";
    }
    // Verified twice (a rebuilt view), held once.
    controller.verifyView(knob, attributes, nullptr);
    EXPECT_EQ(controller.getControls().size(), 3u);
    // This was the knob's last reference: the controller does not keep its views alive and takes a
    // destroyed one off its list.
    knob->release();
    EXPECT_EQ(controller.getControls(), (std::vector<LYRGUI::CControl*>{field, menu}));
    // Would reach for the destroyed knob if it were still listed.
    hardClip.setFlagBit1(false);
    EXPECT_TRUE(field->isVisible());
    for (LYRGUI::CView* view : {static_cast<LYRGUI::CView*>(field), static_cast<LYRGUI::CView*>(menu),
                                static_cast<LYRGUI::CView*>(display), static_cast<LYRGUI::CView*>(other)})
        view->release();
    EXPECT_TRUE(controller.getDisplays().empty());
    EXPECT_TRUE(controller.getControls().empty());
}

TEST_F(ReadOnlyDisplayTest, stopsFollowingWhenItGoesAndIsMadeOnlyForAParameterTheContainerHas)
{
    auto* display = new LYRGUI::CParamDisplay(LYRGUI::CRect(0, 0, 60, 18));
    display->setTag(269);
    {
        // The inner scope destroys the controller before the flag changes, while the display lives
        // on.
        ReadOnlyDisplayController controller(&parent, hardClip);
        controller.verifyView(display, attributes, nullptr);
        EXPECT_FALSE(display->isVisible()) << "writable: the display is hidden";
    }
    hardClip.setFlagBit1(true);
    // A controller still listening would have shown the display now, as the parameter has become
    // read-only.
    EXPECT_FALSE(display->isVisible());
    display->release();

    Controller::ParameterContainer container;
    container.addParameter(linearParameter(7, 0., 1.));
    // The container holds parameter 7 alone, so asking for 269 yields null and no controller.
    EXPECT_EQ(Corvane::Lyr::makeReadOnlyDisplayController(&parent, &container, 269), nullptr);
    LYRGUI::IController* made = Corvane::Lyr::makeReadOnlyDisplayController(&parent, &container, 7);
    ASSERT_NE(made, nullptr);
    // The caller owns what the function made.
    delete made;
}

} // namespace
} // namespace LYR3::UI::Testing
