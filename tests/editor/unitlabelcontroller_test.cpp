/*
 * Adds a parameter's units to the title of a text label, so "Speed" reads "Speed (Hz)". The
 * controller picks the first label passed through verifyView and remembers its plain title, from
 * which the text is built again when the parameter's description changes. It listens to the
 * parameter for as long as it lives, and afterwards the label keeps its last text. The label may
 * go before the controller does, which then holds none.
 */
#include "framework/editor/unitlabelcontroller.h"

#include <gtest/gtest.h>

#include "lyrgui/lib/controls/ctextedit.h"
#include "lyrgui/lib/controls/ctextlabel.h"
#include "lyrgui/lib/cviewcontainer.h"
#include "tests/editor/editortest.h"
#include "tests/editor/editortestsupport.h"

namespace LYR3::UI::Testing {
namespace {

using Corvane::Lyr::UnitLabelController;

class UnitLabelTest : public EditorTest {
protected:
    CountingParentController parent;
    LYRGUI::UIAttributes attributes;
    // The controllers in the first two tests refer to this object and listen to it, so it has to
    // outlive them.
    Controller::Parameter speed = linearParameter(4, 0.01, 10.);
};

TEST_F(UnitLabelTest, theFirstLabelReadsItsTitleWithTheParametersUnitsOrTheTitleAlone)
{
    struct Case {
        const char* units;
        const char* shown;
    };
    // Empty units give the title alone, without an empty pair of brackets.
    for (const Case& c : {Case{"Hz", "Speed (Hz)"}, Case{"", "Speed"}, Case{"%", "Speed (%)"}}) {
        speed.setUnits(c.units);
        UnitLabelController controller(&parent, speed);
        auto* field = new LYRGUI::CTextEdit(LYRGUI::CRect(0, 20, 60, 38), nullptr, 4, "5.00");
        auto* name = new LYRGUI::CTextLabel(LYRGUI::CRect(0, 0, 60, 14), "Speed");
        // A second label with the same controller: it must keep "Sync", because the first label
        // has already been taken.
        auto* other = new LYRGUI::CTextLabel(LYRGUI::CRect(0, 40, 60, 54), "Sync");
        auto* group = new LYRGUI::CViewContainer(LYRGUI::CRect(0, 0, 80, 86));
        // A text edit shows the value: it is passed over.
        for (LYRGUI::CView* view : std::initializer_list<LYRGUI::CView*>{field, name, other, group})
            EXPECT_EQ(controller.verifyView(view, attributes, nullptr), view);
        EXPECT_EQ(parent.verified, 4);
        // The parent is shared by all three rounds, so its count has to start from 0 again.
        parent.verified = 0;
        EXPECT_EQ(controller.getLabel(), name);
        EXPECT_EQ(name->getText().getString(), c.shown);
        EXPECT_EQ(field->getText().getString(), "5.00");
        EXPECT_EQ(other->getText().getString(), "Sync");
        // Released while the controller still exists, to check that it lets go of a destroyed
        // label.
        for (LYRGUI::CView* view : std::initializer_list<LYRGUI::CView*>{field, name, other, group})
            view->release();
        EXPECT_EQ(controller.getLabel(), nullptr) << "the label went first";
    }
}

TEST_F(UnitLabelTest, theLabelFollowsEveryNewDescriptionUntilTheControllerGoes)
{
    speed.setUnits("Hz");
    auto* name = new LYRGUI::CTextLabel(LYRGUI::CRect(0, 0, 60, 14), "Speed");
    {
        UnitLabelController controller(&parent, speed);
        controller.verifyView(name, attributes, nullptr);
        EXPECT_EQ(name->getText().getString(), "Speed (Hz)");
        // Synced: no unit, a list of note values.
        speed.setUnits("");
        // The units were emptied first, so the description announced here already has none and the
        // label falls back to its title.
        speed.makeStringList({"1/1", "1/2", "1/4"});
        EXPECT_EQ(name->getText().getString(), "Speed");
        speed.setUnits("Hz");
        speed.setFlagBit3(false);
        speed.setStepCountValue(0);
        // The range comes last because it announces the description: by then the units are "Hz"
        // again and the label can pick them up.
        speed.makeRange(0.01, 10., 2);
        EXPECT_EQ(name->getText().getString(), "Speed (Hz)");
        // A value change is no new description.
        speed.setUnits("ms");
        // The units are already "ms", but neither setting them nor changing the value announces a
        // description, so the label still reads "Hz".
        speed.setNormalizedValue(0.9);
        EXPECT_EQ(name->getText().getString(), "Speed (Hz)");
        // The announcements above did not register the controller again.
        EXPECT_EQ(speed.listeners().size(), 1u);
    }
    EXPECT_EQ(speed.listeners().size(), 0u);
    // The units are still "ms" here: a controller left listening would turn the label into "Speed
    // (ms)".
    speed.makeRange(0.01, 10., 2);
    EXPECT_EQ(name->getText().getString(), "Speed (Hz)");
    name->release();
}

TEST_F(UnitLabelTest, isMadeOnlyForAParameterTheContainerHas)
{
    Controller::ParameterContainer container;
    Controller::Parameter p = linearParameter(4, 0.01, 10.);
    container.addParameter(std::move(p));
    // An ID that the container does not have, a null container and a null parent each give null
    // instead of a controller.
    EXPECT_EQ(Corvane::Lyr::makeUnitLabelController(&parent, &container, 5), nullptr);
    EXPECT_EQ(Corvane::Lyr::makeUnitLabelController(&parent, nullptr, 4), nullptr);
    EXPECT_EQ(Corvane::Lyr::makeUnitLabelController(nullptr, &container, 4), nullptr);
    const size_t others = container.parameterById(4)->listeners().size(); // the container's own
    LYRGUI::IController* made = Corvane::Lyr::makeUnitLabelController(&parent, &container, 4);
    ASSERT_NE(made, nullptr);
    // Compared with the count from before, since the container has listeners of its own on its
    // parameters.
    EXPECT_EQ(container.parameterById(4)->listeners().size(), others + 1);
    delete made;
    // Deleting the controller through its interface must run its own destructor, which takes its
    // listener off the parameter.
    EXPECT_EQ(container.parameterById(4)->listeners().size(), others);
}

} // namespace
} // namespace LYR3::UI::Testing
