/*
 * Checks how a parameter's value dims a group of controls. Views go through verifyView, which
 * passes them on to a counting parent while the controller keeps the first container it meets.
 * From then on the parameter sets that container's alpha: 0.35 below 0.5, and 1 from 0.5 upwards.
 * The later tests cover the listener's lifetime, a listener with a single callback, and the
 * factory's null results.
 */
#include "framework/editor/paramdisablecontroller.h"

#include <gtest/gtest.h>

#include "framework/controller/functionparameterlistener.h"
#include "lyrgui/lib/cviewcontainer.h"
#include "tests/editor/editortest.h"
#include "tests/editor/editortestsupport.h"

namespace LYR3::UI::Testing {
namespace {

using Corvane::Lyr::ParamDisableController;

class DisableTest : public EditorTest {
protected:
    CountingParentController parent;
    LYRGUI::UIAttributes attributes;
    Controller::Parameter parameter = linearParameter(7, 0., 1.);
};

TEST_F(DisableTest, theFirstContainerIsDimmedWhileTheParameterIsInItsLowerHalf)
{
    struct Case {
        double value;
        float alpha;
    };
    for (const Case& c : {Case{0.49, 0.35f}, Case{0.5, 1.f}, Case{1.0, 1.f}, Case{0.0, 0.35f}}) {
        parameter.setNormalizedValue(c.value);
        ParamDisableController controller(&parent, parameter);
        auto* control = new TestKnob(LYRGUI::CRect(0, 0, 10, 10));
        auto* inner = new LYRGUI::CViewContainer(LYRGUI::CRect(0, 0, 50, 50));
        auto* outer = new LYRGUI::CViewContainer(LYRGUI::CRect(0, 0, 100, 100));
        EXPECT_EQ(controller.verifyView(control, attributes, nullptr), control); // no container: passed on
        EXPECT_EQ(controller.verifyView(inner, attributes, nullptr), inner);
        EXPECT_EQ(controller.verifyView(outer, attributes, nullptr), outer);
        EXPECT_EQ(parent.verified, 3);
        // The parent belongs to the fixture and outlives the controller of each case, so its count
        // has to start again from 0.
        parent.verified = 0;
        EXPECT_EQ(controller.getControlledView(), inner);
        EXPECT_FLOAT_EQ(inner->getAlpha(), c.alpha) << c.value;
        EXPECT_FLOAT_EQ(outer->getAlpha(), 1.f);
        // The views are released while the controller is still alive, because the last check needs
        // the container's end to clear the controller's pointer.
        control->release();
        inner->release();
        outer->release();
        EXPECT_EQ(controller.getControlledView(), nullptr);
    }
}

TEST_F(DisableTest, changesFollowOnlyOnceAContainerIsHeldAndStopWhenTheControllerGoes)
{
    parameter.setNormalizedValue(1.);
    auto* group = new LYRGUI::CViewContainer(LYRGUI::CRect(0, 0, 50, 50));
    {
        ParamDisableController controller(&parent, parameter);
        parameter.setNormalizedValue(0.2); // nothing held yet
        // The value was already 0.2 when the group arrived, so taking a container must apply the
        // current value and not wait for the next change.
        controller.verifyView(group, attributes, nullptr);
        EXPECT_FLOAT_EQ(group->getAlpha(), 0.35f);
        parameter.setNormalizedValue(0.7);
        EXPECT_FLOAT_EQ(group->getAlpha(), 1.f);
        EXPECT_EQ(parameter.listeners().size(), 1u);
    }
    EXPECT_EQ(parameter.listeners().size(), 0u);
    // A value of 0.1 would dim the group if the controller were still listening; the alpha left by
    // 0.7 stays.
    parameter.setNormalizedValue(0.1);
    EXPECT_FLOAT_EQ(group->getAlpha(), 1.f);
    group->release();
}

TEST_F(DisableTest, aListenerWithOnlyTheValueCallbackIgnoresTheRest)
{
    int values = 0;
    auto listener = Controller::ParameterListener::bind([&](const Controller::Parameter&) { ++values; });
    parameter.addListener(listener.get());
    // Beginning and finishing an edit must get past a listener that has no callback for them,
    // without adding to the count.
    parameter.startEdit();
    parameter.setNormalizedValue(0.3);
    parameter.finishEdit();
    parameter.makeRange(0., 2., 1);
    EXPECT_EQ(values, 2); // the edit, and the new range's default
    parameter.removeListener(listener.get());
}

TEST_F(DisableTest, noControllerForAParameterTheContainerLacks)
{
    Controller::ParameterContainer container;
    container.addParameter(linearParameter(7, 0., 1.));
    LYRGUI::IController* made = Corvane::Lyr::makeParamDisableController(&parent, &container, 7);
    EXPECT_NE(made, nullptr);
    // The caller owns the controller it is given.
    delete made;
    EXPECT_EQ(Corvane::Lyr::makeParamDisableController(&parent, &container, 8), nullptr);
    EXPECT_EQ(Corvane::Lyr::makeParamDisableController(&parent, nullptr, 7), nullptr);
}

} // namespace
} // namespace LYR3::UI::Testing
