/*
 * Checks how step view controllers tie a lane of sixteen step parameters to a step view, between a
 * simulated host and a test frame. Values set from the host side must move the view without edit
 * calls going back, while input on the view must reach the parameters inside begin and end calls,
 * wrapped in a group where the handler supports it. The fixture owns the host, the parent
 * controller and the view description; each test creates controllers against them and lets them
 * make their views. The handler is read when a controller is created, so the group handler has to
 * be attached before that.
 */
#include "source/brisano/stepview/stepviewcontroller.h"

#include <memory>

#include "framework/adapters/editcontrolleradapter.h"
#include "framework/base/implementsimpl.h"
#include "lyrgui/lib/controls/cmenuitem.h"
#include "lyrgui/lib/controls/coptionmenu.h"
#include "lyrgui/lib/cviewcontainer.h"
#include "source/brisano/brisanocontroller.h"
#include "source/brisano/brisanoparameters.h"
#include "source/brisano/stepview/stepparameterfinder.h"
#include "source/brisano/stepview/stepview.h"
#include "source/classlist.h"
#include "tests/controls/controltestsupport.h"
#include "tests/support/effecthost.h"
#include "tests/support/effectviewsupport.h"

namespace LYRGUI::TestPlatform {
namespace {

namespace Brisano = Corvane::Lyr::Brisano;
using Brisano::StepView;
using Brisano::StepViewController;

// A host handler with the group-edit interface, logging "group.start", "group.finish",
// "begin(id)", "perform(id,v)" and "end(id)".
class GroupEditHandler
    : public LYR3::QIM::ImplementsImpl<LYR3::QIM::Detail::QueryInterfaceEnd<LYR3::QIM::Detail::RefCounted>,
                                       LYR3::QIM::Directly<LYR3::IComponentHandler, LYR3::IGroupEditHandler>> {
public:
    // Each logged call answers with success, so the controller never meets a refusing host here.
    int32_t beginEdit(LYR3::ParamID id) override { return add("begin(" + std::to_string(id) + ")"); }
    int32_t performEdit(LYR3::ParamID id, double v) override
    {
        return add("perform(" + std::to_string(id) + "," + fmt(v) + ")");
    }
    int32_t endEdit(LYR3::ParamID id) override { return add("end(" + std::to_string(id) + ")"); }
    // Left out of the log, so that whole-log comparisons see only edits and groups.
    int32_t restartComponent(int32_t) override { return LYR3::kResultOk; }
    int32_t startGroupEdit() override { return add("group.start"); }
    int32_t finishGroupEdit() override { return add("group.finish"); }

    std::vector<std::string> log;

private:
    int32_t add(std::string entry)
    {
        log.push_back(std::move(entry));
        return LYR3::kResultOk;
    }
};

// The steps of a lane have consecutive ids, so the first id and a count describe them.
std::vector<LYR3::ParamID> idRange(LYR3::ParamID first, LYR3::ParamID count)
{
    std::vector<LYR3::ParamID> ids;
    for (LYR3::ParamID i = 0; i < count; ++i)
        ids.push_back(first + i);
    return ids;
}

class StepControllerTest : public ControlTest {
protected:
    Brisano::Controller& effect()
    {
        // The cast is unchecked and holds because the host member is built with this controller's
        // own create function.
        return static_cast<LYR3::Controller::EditControllerAdapter<Brisano::Controller>*>(host.edit.get())->controller();
    }
    // Dereferences the lookup directly, so the id must belong to an existing parameter.
    LYR3::Controller::Parameter& parameter(LYR3::ParamID id) { return *effect().parameters()->parameterById(id); }
    std::unique_ptr<StepViewController> makeController(int32_t lane = StepViewController::kCutoffLane)
    {
        // Passes on the handler attached at this moment.
        return std::make_unique<StepViewController>(&parent, lane, effect().parameters(), effect().componentHandler());
    }
    // The controller's step view in the frame at (0, 0, 160, 100).
    StepView* addView(StepViewController& controller)
    {
        // The controller makes the view and the frame takes it, so a view can outlive its
        // controller; some tests below rely on that.
        auto* view = static_cast<StepView*>(controller.createCustomView(customViewAttributes("StepView"), &description));
        EXPECT_NE(view, nullptr);
        frame->addView(view);
        view->setViewRect(CRect(0, 0, 160, 100));
        return view;
    }
    // The host's way in, as for automation: it changes the parameter without begin, perform or
    // end.
    void set(LYR3::ParamID id, double v) { host.edit->setParameterNormalizedValue(id, v); }
    void useGroupHandler() { host.edit->attachComponentHandler(groupHandler.get()); }
    // Eight patterns spread over 0 to 1 leave seven intervals: pattern 2 is 2 / 7 and pattern 7 is
    // 1.
    static double patternValue(int p) { return p / 7.; }

    LYR3::Testing::ControllerHost host{Brisano::createControllerObject};
    LoggingParentController parent;
    StubDescription description;
    LYR3::InterfacePtr<GroupEditHandler> groupHandler = LYR3::InterfacePtr<GroupEditHandler>::adopt(new GroupEditHandler);
};

// Each pattern takes 32 ids, 16 for cutoff and then 16 for resonance, beginning at 9. Pattern 7
// thus has cutoff on 9 + 224 = 233 to 248 and resonance on 249 to 264. After each switch the view
// must show the new pattern's values, and the host must not take that refresh for edits.
TEST_F(StepControllerTest, allEightPatternsBindTheirSixteenStepsOfEachLane)
{
    auto cutoff = makeController(StepViewController::kCutoffLane);
    auto resonance = makeController(StepViewController::kResonanceLane);
    StepView* cutoffView = addView(*cutoff);
    addView(*resonance);
    for (int p = 0; p < 8; ++p) {
        set(Brisano::kPatternId, patternValue(p));
        EXPECT_EQ(cutoff->boundStepIds(), idRange(9 + 32 * LYR3::ParamID(p), 16)) << p;
        EXPECT_EQ(resonance->boundStepIds(), idRange(25 + 32 * LYR3::ParamID(p), 16)) << p;
        for (uint32_t k = 0; k < 16; ++k)
            EXPECT_FLOAT_EQ(cutoffView->getStepValue(k), float(parameter(9 + 32 * p + k).normalizedValue()));
    }
    EXPECT_TRUE(editCalls(*host.handler).empty());
}

// Ids 270 and 272 go with the cutoff lane, 271 and 273 with resonance. The negative checks make
// sure that a lane does not also listen to its neighbour.
TEST_F(StepControllerTest, eachLaneListensToItsRandomnessAndActualValue)
{
    auto cutoff = makeController(StepViewController::kCutoffLane);
    auto resonance = makeController(StepViewController::kResonanceLane);
    EXPECT_TRUE(parameter(270).listeners().contains(cutoff.get()));
    EXPECT_TRUE(parameter(272).listeners().contains(cutoff.get()));
    EXPECT_FALSE(parameter(271).listeners().contains(cutoff.get()));
    EXPECT_TRUE(parameter(271).listeners().contains(resonance.get()));
    EXPECT_TRUE(parameter(273).listeners().contains(resonance.get()));
    EXPECT_FALSE(parameter(272).listeners().contains(resonance.get()));
}

TEST_F(StepControllerTest, automationMovesIndicatorsWithoutAnyHostCall)
{
    auto controller = makeController();
    StepView* view = addView(*controller);
    set(9 + 3, 0.8);
    EXPECT_FLOAT_EQ(view->getStepValue(3), 0.8f);
    down(view, 5, 50);
    set(9 + 5, 0.1); // during the user's drag
    EXPECT_FLOAT_EQ(view->getStepValue(5), 0.1f);
    up(view, 5, 50);
    for (const std::string& call : editCalls(*host.handler)) {
        // Steps 3 and 5 are ids 12 and 14. The drag on step 0 may perform id 9, but the values
        // that came from the host must not be sent back, not even while an edit is open.
        EXPECT_NE(call, "perform(14,0.1)");
        EXPECT_NE(call.rfind("perform(12", 0), 0u);
    }
}

TEST_F(StepControllerTest, aDragIsOneGroupEditOverAllSixteenSteps)
{
    // Has to come before makeController, which hands the current handler to the new controller.
    useGroupHandler();
    set(Brisano::kPatternId, patternValue(2));
    auto controller = makeController();
    StepView* view = addView(*controller);
    // Puts the steps at a value the drag does not use, so that each of the three drawn values is a
    // change. Pattern 2 starts at 9 + 64 = 73.
    for (uint32_t k = 0; k < 16; ++k)
        set(73 + k, 0.2);
    groupHandler->log.clear();
    down(view, 5, 50);
    move(view, 15, 25);
    move(view, 25, 75);
    up(view, 25, 75);
    // The order is part of the check: the group opens before the first begin, the performs fall
    // between begins and ends, and the group closes after the last end. All sixteen ids are begun
    // although only three change, because a drag can reach any step.
    std::vector<std::string> expected{"group.start"};
    for (LYR3::ParamID id : idRange(73, 16))
        expected.push_back("begin(" + std::to_string(id) + ")");
    for (const char* perform : {"perform(73,0.5)", "perform(74,0.75)", "perform(75,0.25)"})
        expected.push_back(perform);
    for (LYR3::ParamID id : idRange(73, 16))
        expected.push_back("end(" + std::to_string(id) + ")");
    expected.push_back("group.finish");
    EXPECT_EQ(groupHandler->log, expected);
    EXPECT_DOUBLE_EQ(parameter(74).normalizedValue(), 0.75);
}

TEST_F(StepControllerTest, aHostWithoutGroupEditsGetsPlainEdits)
{
    auto controller = makeController();
    StepView* view = addView(*controller);
    set(9, 0.2);
    down(view, 5, 25);
    up(view, 5, 25);
    const std::vector<std::string> calls = editCalls(*host.handler);
    // Sixteen begins, one perform and sixteen ends. Index 16 is thus the perform and index 32 the
    // end of the last step, 9 + 15 = 24.
    ASSERT_EQ(calls.size(), 33u);
    EXPECT_EQ(calls[0], "begin(9)");
    EXPECT_EQ(calls[16], "perform(9,0.75)");
    EXPECT_EQ(calls[32], "end(24)");
}

TEST_F(StepControllerTest, resetStepsGivesEveryStepTheDefaultInOneGroupEdit)
{
    useGroupHandler();
    auto controller = makeController();
    StepView* view = addView(*controller);
    groupHandler->log.clear();
    // The command comes as a callable; the second pair of parentheses runs it.
    controller->commandAction(StepViewController::StepCommand::Reset)();
    for (uint32_t k = 0; k < 16; ++k)
        EXPECT_DOUBLE_EQ(parameter(9 + k).normalizedValue(), 0.5) << k;
    EXPECT_EQ(std::count(groupHandler->log.begin(), groupHandler->log.end(), "group.start"), 1);
    EXPECT_EQ(groupHandler->log.back(), "group.finish");
    EXPECT_EQ(view->getStepValue(15), 0.5f);
}

TEST_F(StepControllerTest, theRandomizeCommandsStayInRange)
{
    auto controller = makeController();
    addView(*controller);
    // No random source is set, so the values are not known in advance and only the range can be
    // checked.
    controller->runStepCommand(StepViewController::StepCommand::Randomize);
    controller->runStepCommand(StepViewController::StepCommand::RandomizeSlightly);
    for (uint32_t k = 0; k < 16; ++k) {
        EXPECT_GE(parameter(9 + k).normalizedValue(), 0.);
        EXPECT_LE(parameter(9 + k).normalizedValue(), 1.);
    }
}

TEST_F(StepControllerTest, theMenuGetsTheThreeCommandsAtItsEnd)
{
    auto controller = makeController();
    StepView* view = addView(*controller);
    auto menu = adoptNew<COptionMenu>();
    menu->addEntry("Zoom");
    // The point lies outside the view, yet the commands are added: they act on the whole lane and
    // need no step under the pointer.
    controller->appendContextMenuItems(*menu, nullptr, CPoint(-5, -5));
    ASSERT_EQ(menu->getNbEntries(), 4);
    const char* titles[] = {"Randomize Steps", "Randomize Steps Slightly", "Reset Steps"};
    for (int32_t i = 0; i < 3; ++i) {
        CCommandMenuItem* item = menu->getEntry(i + 1)->asCommandMenuItem();
        ASSERT_NE(item, nullptr) << i;
        EXPECT_EQ(item->getTitle(), titles[i]);
        EXPECT_EQ(item->getTag(), -1);
        // Runs the item's validation by hand, which must leave the command enabled.
        item->validate();
        EXPECT_TRUE(item->isEnabled()) << "validating changes nothing";
    }
    set(9, 0.2);
    // The entry of the test's own comes first, so the last command, the reset, is at index 3.
    menu->getEntry(3)->asCommandMenuItem()->execute();
    EXPECT_EQ(view->getStepValue(0), 0.5f);
    EXPECT_DOUBLE_EQ(parameter(9).normalizedValue(), 0.5);
}

TEST_F(StepControllerTest, commandsKeptAfterTheControllerWentDoNothing)
{
    auto controller = makeController();
    auto menu = adoptNew<COptionMenu>();
    controller->appendContextMenuItems(*menu, nullptr, CPoint());
    // The menu was empty before, so the reset is at index 2 here.
    CCommandMenuItem* reset = menu->getEntry(2)->asCommandMenuItem();
    reset->execute(); // no view yet
    addView(*controller);
    set(9, 0.2);
    // The menu item still holds its action. Running it must neither touch the destroyed controller
    // nor change a parameter, so 0.2 stays.
    controller.reset();
    reset->execute();
    EXPECT_DOUBLE_EQ(parameter(9).normalizedValue(), 0.2);
    EXPECT_TRUE(editCalls(*host.handler).empty());
}

TEST_F(StepControllerTest, thePlayingStepAndTheActualValueFollowTheProcessor)
{
    auto controller = makeController();
    StepView* view = addView(*controller);
    set(Brisano::kBandLocationId, 5. / 15.);
    EXPECT_EQ(view->getPlayingStep(), 5);
    set(Brisano::kActualFrequencyId, 0.3);
    EXPECT_FLOAT_EQ(view->getStep(5).actualValue, 0.3f);
    set(Brisano::kBandLocationId, 6. / 15.);
    EXPECT_EQ(view->getPlayingStep(), 6);
    platform().advance(16);
    EXPECT_FLOAT_EQ(view->getStep(6).highlightOpacity, 1.f);
    set(Brisano::kNumberOfStepsId, 1.);
    EXPECT_EQ(view->getActiveStepCount(), 16u);
    set(Brisano::kCutoffRandomnessId, 0.4);
    EXPECT_DOUBLE_EQ(view->getRandomRange(), 0.4);
}

TEST_F(StepControllerTest, theDescriptionGivesBitmapColoursAndGradient)
{
    // The description is filled before the view is created, as the controller looks these entries
    // up while creating it.
    description.bitmaps["stepindicator"] = plainBitmap("indicator", 8, 6);
    description.colors = {{"brisano.column.indicator", CColor(1, 2, 3, 4)}};
    auto gradient = CGradient::create(0., 1., CColor(1, 1, 1, 255), CColor(2, 2, 2, 255));
    description.gradients["brisano.randomness"] = gradient;
    auto controller = makeController();
    StepView* view = addView(*controller);
    EXPECT_EQ(view->getIndicatorWidth(), 8);
    EXPECT_EQ(view->getRandomGradient(), gradient.get());
    // A view name the controller does not know goes on to the parent, whose log shows the call and
    // whose null result is returned.
    EXPECT_EQ(controller->createCustomView(customViewAttributes("CurveView"), &description), nullptr);
    EXPECT_EQ(parent.log, (std::vector<std::string>{"parent.createCustomView(CurveView)"}));
}

// The edit begins ids 9 to 24, and the change to pattern 1 rebinds the view to 41 onwards while
// the pointer is down. The ends must still go to the ids that were begun; ending the newly bound
// ones would leave the old edits open in the host.
TEST_F(StepControllerTest, aPatternChangeMidEditEndsExactlyTheIdsBegun)
{
    auto controller = makeController();
    StepView* view = addView(*controller);
    down(view, 5, 50);
    set(Brisano::kPatternId, patternValue(1));
    // Drops the begins and the perform, so the first call left is the first end.
    host.handler->clear();
    up(view, 5, 50);
    EXPECT_EQ(editCalls(*host.handler).front(), "end(9)");
    EXPECT_EQ(editCalls(*host.handler).back(), "end(24)");
    EXPECT_EQ(controller->boundStepIds().front(), 41u);
}

TEST_F(StepControllerTest, aControllerGoingMidEditClosesTheHostsEditsAndTheGroup)
{
    useGroupHandler();
    auto controller = makeController();
    StepView* view = addView(*controller);
    // Opens an edit that is never closed by a key release, as the controller goes first.
    key(view, VirtualKey::Up);
    groupHandler->log.clear();
    std::vector<size_t> listeners;
    for (LYR3::ParamID id : {9u, 266u, 268u, 270u, 272u, 2u})
        listeners.push_back(parameter(id).listeners().size());
    controller.reset();
    // Sixteen ends and the closing of the group; the opening calls were cleared above.
    ASSERT_EQ(groupHandler->log.size(), 17u);
    EXPECT_EQ(groupHandler->log.back(), "group.finish");
    size_t i = 0;
    // Each of these parameters must have lost exactly one listener. One that stayed behind would
    // be a pointer to a destroyed controller, called at the next change.
    for (LYR3::ParamID id : {9u, 266u, 268u, 270u, 272u, 2u})
        EXPECT_EQ(parameter(id).listeners().size(), listeners[i++] - 1) << id;
    EXPECT_EQ(view->getListener(), nullptr);
    // The view is still in the frame and in its edit; neither the key release nor the parameter
    // change may reach the controller that is gone.
    key(view, VirtualKey::Up, EventType::KeyUp);
    set(9, 0.9);
}

TEST_F(StepControllerTest, valuesPastOneFromAWiderRangeReachTheParameterAsOne)
{
    auto controller = makeController();
    StepView* view = addView(*controller);
    // A wider range lets the view hold values that a normalized parameter cannot.
    view->setMax(2.f);
    set(9, 0.9);
    const int32_t grabAll = CButtonState::kLeft | CButtonState::kAlt | CButtonState::kControl;
    down(view, 50, 50, grabAll);
    // Dragging up by half the height lifts step 0 from 0.9 past 1. The parameter is kept at 1 and
    // sends that back, so view and parameter agree again.
    move(view, 50, 0, grabAll);
    up(view, 50, 0, grabAll);
    EXPECT_FLOAT_EQ(view->getStepValue(0), 1.f) << "the view follows the parameter back";
    EXPECT_DOUBLE_EQ(parameter(9).normalizedValue(), 1.);
    const std::vector<std::string> calls = editCalls(*host.handler);
    EXPECT_NE(std::find(calls.begin(), calls.end(), "perform(9,1)"), calls.end());
}

TEST_F(StepControllerTest, theFinderAnswersTheStepParameterUnderThePoint)
{
    set(Brisano::kPatternId, patternValue(1));
    auto* container = new CViewContainer(CRect(20, 30, 200, 150));
    frame->addView(container);
    // The test gives up ownership, so no unique_ptr here deletes the controller; the container has
    // it from the next line on.
    auto* controller = makeController(StepViewController::kResonanceLane).release();
    container->setViewController(controller);
    auto* view = static_cast<StepView*>(controller->createCustomView(customViewAttributes("StepView"), &description));
    container->addView(view);
    view->setViewRect(CRect(0, 0, 160, 100));

    LYR3::ParamID id = 0;
    // The controller takes points relative to its container. Step 3 covers 34 to 44, so x = 35
    // hits it, and the resonance lane of pattern 1 starts at 25 + 32 = 57.
    EXPECT_TRUE(controller->findParameterAt(CPoint(35, 5), id));
    EXPECT_EQ(id, 57u + 3);
    // The free function takes frame coordinates, so the container's origin of (20, 30) is added to
    // the same point.
    EXPECT_TRUE(Brisano::findStepParameter(CPoint(20 + 35, 30 + 5), frame, id));
    EXPECT_EQ(id, 57u + 3);
    // The last indicator ends at 1 + 15 * 11 + 10 = 176, half a pixel before this point.
    EXPECT_FALSE(Brisano::findStepParameter(CPoint(20 + 176.5, 30 + 5), frame, id)) << "past the last step";
    EXPECT_FALSE(Brisano::findStepParameter(CPoint(5, 5), frame, id));
    // Without a frame there is nothing to search, and the answer is simply false.
    EXPECT_FALSE(Brisano::findStepParameter(CPoint(5, 5), nullptr, id));
    // The first indicator starts at x = 1, so this point lies just left of it.
    EXPECT_FALSE(controller->findParameterAt(CPoint(0.5, 5), id));
}

} // namespace
} // namespace LYRGUI::TestPlatform
