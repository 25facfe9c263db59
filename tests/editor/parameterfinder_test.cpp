/*
 * Turns a point in a frame into a parameter ID in two steps: the tag of the control under the
 * point is read, then a mapping decides whether that tag stands for a parameter. The first test
 * runs the shared lookup with a small mapping of its own, the second runs the finders of four
 * effect controllers over one control that is retagged for each case. Both preset the ID to 77, so
 * a failed lookup must also leave the caller's ID untouched.
 */
#include "framework/editor/parameterfinder.h"

#include <gtest/gtest.h>

#include "lyrgui/lib/cviewcontainer.h"
#include "source/dravik/dravikcontroller.h"
#include "source/halvix/halvixcontroller.h"
#include "source/quarnel/quarnelcontroller.h"
#include "source/wexmoor/wexmoorcontroller.h"
#include "tests/controls/controltestsupport.h"

namespace LYRGUI::TestPlatform {
namespace {

// Tags 1000 to 1003 stand for parameter 0, as an effect's mode buttons do.
std::optional<LYR3::ParamID> modeButtons(int32_t tag)
{
    if (tag >= 1000 && tag <= 1003)
        return 0u;
    return std::nullopt;
}

TEST_F(ControlTest, theFinderMapsTheTagOfTheInnermostControlUnderThePoint)
{
    addControl(CRect(0, 0, 20, 20), 1002);
    addControl(CRect(30, 0, 50, 20), 4);
    // The knobless offset matters: a child's rectangle is relative to its container, so the frame
    // point (15, 115) is (15, 15) in here and hits the control at 10 to 30, tag 1000.
    auto* inner = new CViewContainer(CRect(0, 100, 100, 200));
    frame->addView(inner);
    inner->addView(new TestControl(CRect(10, 10, 30, 30), nullptr, 1000));
    // A view without a tag, to tell "no control here" from "a control whose tag maps to nothing".
    frame->addView(new CView(CRect(60, 0, 80, 20)));

    struct Case {
        CPoint where;
        bool found;
    };
    // The misses differ: (35, 5) hits tag 4, which the mapping turns down, (65, 5) hits the plain
    // view, and (150, 50) lies outside the views added above.
    for (const Case& c : {Case{CPoint(5, 5), true}, Case{CPoint(15, 115), true}, Case{CPoint(35, 5), false},
                          Case{CPoint(65, 5), false}, Case{CPoint(150, 50), false}}) {
        LYR3::ParamID id = 77;
        EXPECT_EQ(LYR3::UI::findParameterByControlTag(c.where, frame, id, modeButtons), c.found)
            << c.where.x << "," << c.where.y;
        EXPECT_EQ(id, c.found ? 0u : 77u);
    }
    EXPECT_EQ(LYR3::UI::controlTagAt(*frame, CPoint(35, 5)), std::optional<int32_t>(4));
    EXPECT_EQ(LYR3::UI::controlTagAt(*frame, CPoint(65, 5)), std::nullopt);

    LYR3::ParamID id = 77;
    // A null frame and an empty mapping both count as a miss, and the ID keeps its 77 through both
    // calls.
    EXPECT_FALSE(LYR3::UI::findParameterByControlTag(CPoint(5, 5), nullptr, id, modeButtons));
    EXPECT_FALSE(LYR3::UI::findParameterByControlTag(CPoint(5, 5), frame, id, {}));
    EXPECT_EQ(id, 77u);
}

using Finder = bool (*)(const LYRGUI::CPoint&, const LYRGUI::CFrame*, LYR3::ParamID&);

// Each effect's finder over one control per tag of interest: its UI-only button tags
// answer the list parameter they stand for, the tags around them answer nothing.
TEST_F(ControlTest, eachEffectFinderAnswersTheListParameterOfItsButtons)
{
    struct Case {
        const char* effect;
        Finder find;
        int32_t tag;
        std::optional<LYR3::ParamID> expected;
    };
    // The tags sit on the edges of each range. Halvix has two that adjoin: 1003 still answers 14,
    // 1004 already answers 16.
    const Case cases[] = {
        {"Quarnel", Corvane::Lyr::Quarnel::Controller::findParameter, 1000, 0},
        {"Quarnel", Corvane::Lyr::Quarnel::Controller::findParameter, 1003, 0},
        {"Quarnel", Corvane::Lyr::Quarnel::Controller::findParameter, 1004, std::nullopt},
        {"Quarnel", Corvane::Lyr::Quarnel::Controller::findParameter, 999, std::nullopt},
        {"Dravik", Corvane::Lyr::Dravik::Controller::findParameter, 1000, 0},
        {"Dravik", Corvane::Lyr::Dravik::Controller::findParameter, 1004, 0},
        {"Dravik", Corvane::Lyr::Dravik::Controller::findParameter, 1005, std::nullopt},
        {"Dravik", Corvane::Lyr::Dravik::Controller::findParameter, 3, std::nullopt},
        {"Wexmoor", Corvane::Lyr::Wexmoor::Controller::findParameter, 1002, 2},
        {"Wexmoor", Corvane::Lyr::Wexmoor::Controller::findParameter, 1005, std::nullopt},
        {"Halvix", Corvane::Lyr::Halvix::Controller::findParameter, 1000, 14},
        {"Halvix", Corvane::Lyr::Halvix::Controller::findParameter, 1003, 14},
        {"Halvix", Corvane::Lyr::Halvix::Controller::findParameter, 1004, 16},
        {"Halvix", Corvane::Lyr::Halvix::Controller::findParameter, 1007, 16},
        {"Halvix", Corvane::Lyr::Halvix::Controller::findParameter, 1008, std::nullopt},
    };
    auto* control = addControl(LYRGUI::CRect(0, 0, 20, 20));
    for (const Case& c : cases) {
        control->setTag(c.tag);
        LYR3::ParamID id = 77;
        EXPECT_EQ(c.find(LYRGUI::CPoint(5, 5), frame, id), c.expected.has_value()) << c.effect << " " << c.tag;
        // A hit must write the expected ID; for a miss value_or gives 77, the preset value.
        EXPECT_EQ(id, c.expected.value_or(77)) << c.effect << " " << c.tag;
        // The control ends at 20, so this point misses it whatever its tag is.
        EXPECT_FALSE(c.find(LYRGUI::CPoint(150, 150), frame, id)) << c.effect;
    }
}


} // namespace
} // namespace LYRGUI::TestPlatform
