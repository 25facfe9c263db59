// Brisano's editor as a host drives it: its two step views follow the steps of all eight
// patterns, a focused step takes keys, and copy, a Pattern change and paste move one
// pattern's steps to another. Without step views or copy and paste buttons in the
// template the checks skip, naming what is missing.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "lyrgui/lib/cframe.h"
#include "source/brisano/brisanoparameters.h"
#include "source/brisano/stepview/stepview.h"
#include "tests/wine/openeditor.h"

namespace Brevant::WineTest {
namespace {

namespace Brisano = Corvane::Lyr::Brisano;
using Kind = LYR3::Host::RecordingComponentHandler::Kind;

const Effect& brisano()
{
    // The result refers into the list that effects() returns. Without an entry of that name the
    // first one is used.
    for (const Effect& e : effects())
        if (std::string(e.name) == "Brisano")
            return e;
    return effects().front();
}

// Every step of every pattern gets its own value. With eight patterns of 16 steps, cutoff runs
// from 1/300 to 128/300 (about 0.43) and resonance from about 0.503 to 0.927, so the lanes never
// overlap. Pattern 2, step 3 has cutoff (32 + 3 + 1) / 300 = 0.12 and resonance 0.62.
double cutoffValue(int pattern, int step) { return (pattern * 16 + step + 1) / 300.; }
double resonanceValue(int pattern, int step) { return 0.5 + (pattern * 16 + step + 1) / 300.; }
// Spreads the zero-based pattern index over 0 to 1: with eight patterns, index 0 gives 0, 2 gives
// 2/7 and 7 gives 1.
double patternValue(int pattern) { return pattern / double(Brisano::kPatternCount - 1); }

class BrisanoEditor : public EditorSuite<::testing::Test> {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(module->started());
        ASSERT_TRUE(effect.ok());
    }
    // Sets the value on the controller, as a host does, and not through the edit handler. That is
    // why the tests can expect no edits after it.
    void set(LYR3::ParamID id, double value) { effect.controller->setParameterNormalizedValue(id, value); }
    void fillSteps()
    {
        for (int p = 0; p < Brisano::kPatternCount; ++p)
            for (int i = 0; i < Brisano::kStepCount; ++i) {
                set(Brisano::cutoffStepId(p, i), cutoffValue(p, i));
                set(Brisano::resonanceStepId(p, i), resonanceValue(p, i));
            }
    }
    LYRGUI::CControl* tagged(const OpenEditor& editor, LYR3::ParamID tag) const
    {
        // Returns the first control with the tag, or null, which the copy and paste test turns
        // into a skip.
        for (LYRGUI::CControl* c : editor.viewsOf<LYRGUI::CControl>())
            if (c->getTag() == int32_t(tag))
                return c;
        return nullptr;
    }

    EffectUnderTest effect{brisano()};
};

constexpr const char* kNoStepViews = "the template \"Brisano\" holds fewer than two StepViews";

TEST_F(BrisanoEditor, theStepViewsShowTheStepsOfEveryPattern)
{
    fillSteps();
    OpenEditor editor(*effect.controller, host->handle());
    ASSERT_TRUE(editor.ok());
    const auto views = editor.viewsOf<Brisano::StepView>();
    if (views.size() < 2)
        GTEST_SKIP() << kNoStepViews;
    for (int p = 0; p < Brisano::kPatternCount; ++p) {
        SCOPED_TRACE("pattern " + std::to_string(p + 1));
        set(Brisano::kPatternId, patternValue(p));
        // The views are read only after the queue has been worked off, so updates that arrive as
        // messages are in.
        pumpMessages();
        std::set<int> lanes;
        for (Brisano::StepView* v : views) {
            ASSERT_EQ(v->getStepCount(), uint32_t(Brisano::kStepCount));
            // The first step decides which lane the view shows, and the other steps must then
            // match that lane. Within a pattern the two lanes lie exactly 0.5 apart, far more than
            // the tolerance of 1e-4.
            const bool cutoff = std::abs(v->getStepValue(0) - cutoffValue(p, 0)) < 1e-4;
            lanes.insert(cutoff ? 0 : 1);
            for (int i = 0; i < Brisano::kStepCount; ++i)
                EXPECT_NEAR(v->getStepValue(uint32_t(i)), cutoff ? cutoffValue(p, i) : resonanceValue(p, i), 1e-4)
                    << "step " << i;
        }
        // Two views on the same lane would each pass the loop above, but would leave one entry in
        // the set.
        EXPECT_EQ(lanes.size(), 2u) << "one view per lane";
    }
    EXPECT_EQ(effect.handler->count(Kind::PerformEdit), 0u) << "showing a pattern is no edit";
}

// The 16 step ids of a lane of the pattern, in step order, when ids are they.
bool isLane(const std::vector<LYR3::ParamID>& ids, int pattern)
{
    for (int lane = 0; lane < 2; ++lane) {
        std::vector<LYR3::ParamID> want;
        for (int i = 0; i < Brisano::kStepCount; ++i)
            want.push_back(lane ? Brisano::resonanceStepId(pattern, i) : Brisano::cutoffStepId(pattern, i));
        // The vectors are compared whole, so a missing, repeated or reordered id makes this false.
        if (ids == want)
            return true;
    }
    return false;
}

TEST_F(BrisanoEditor, stepEditsGoToTheHostAsBeginForAllSixteenPerformsAndEndForAllSixteen)
{
    fillSteps();
    set(Brisano::kPatternId, patternValue(2));
    OpenEditor editor(*effect.controller, host->handle());
    ASSERT_TRUE(editor.ok());
    const auto views = editor.viewsOf<Brisano::StepView>();
    if (views.empty())
        GTEST_SKIP() << kNoStepViews;
    for (Brisano::StepView* v : views) {
        // The mouse: a drag over the view.
        effect.handler->clear();
        // The drag runs from the lower left to the upper right in part of the view, yet the begins
        // must cover all 16 steps of the lane.
        editor.drag(editor.at(v, 0.05, 0.9), editor.at(v, 0.6, 0.1), 12);
        std::vector<LYR3::ParamID> begins, ends;
        size_t performs = 0;
        for (const auto& c : effect.handler->calls()) {
            if (c.kind == Kind::BeginEdit)
                begins.push_back(c.id);
            if (c.kind == Kind::EndEdit)
                ends.push_back(c.id);
            // A perform counts only if its id has already begun at this point in the call order,
            // so one sent ahead of its begin adds nothing.
            performs += c.kind == Kind::PerformEdit && std::find(begins.begin(), begins.end(), c.id) != begins.end();
        }
        EXPECT_TRUE(isLane(begins, 2));
        EXPECT_EQ(ends, begins);
        EXPECT_GT(performs, 0u);
        std::vector<EditRun> runs;
        std::string error;
        EXPECT_TRUE(editRuns(effect.handler->calls(), runs, error)) << error;

        // The keys: Right moves the focus to the second step, Up raises it by a tenth.
        editor.click(editor.at(v, 0.02, 0.5));
        // The keys reach the view only if it has the focus, so it is set here if the click did not
        // do it.
        if (editor.frame()->getFocusView() != v)
            editor.frame()->setFocusView(v);
        ASSERT_EQ(editor.frame()->getFocusView(), v);
        // Read after the drag and the click, since both may have changed the step.
        const float before = v->getStepValue(1);
        // Cleared after the click, so that the runs below come from the two keys alone.
        effect.handler->clear();
        editor.key(VK_RIGHT);
        editor.key(VK_UP);
        EXPECT_NEAR(v->getStepValue(1), std::min(1.f, before + 0.1f), 1e-4);
        runs.clear();
        EXPECT_TRUE(editRuns(effect.handler->calls(), runs, error)) << error;
        // One key edit opens and closes a run for each of the 16 steps, though only one of them
        // carries a value. That run must be the second, runs[1], and its last value must be what
        // the view shows.
        ASSERT_EQ(runs.size(), size_t(Brisano::kStepCount));
        size_t performed = 0;
        for (const EditRun& r : runs)
            if (!r.values.empty()) {
                ++performed;
                EXPECT_NEAR(r.values.back(), v->getStepValue(1), 1e-6);
                EXPECT_EQ(r.id, runs[1].id);
            }
        EXPECT_EQ(performed, 1u);
    }
}

TEST_F(BrisanoEditor, copyThenAPatternChangeThenPasteMovesTheSteps)
{
    fillSteps();
    set(Brisano::kPatternId, patternValue(0));
    OpenEditor editor(*effect.controller, host->handle());
    ASSERT_TRUE(editor.ok());
    LYRGUI::CControl* copy = tagged(editor, Brisano::kCopyStepsId);
    LYRGUI::CControl* paste = tagged(editor, Brisano::kPasteStepsId);
    if (!copy || !paste)
        GTEST_SKIP() << "the template \"Brisano\" holds no " << (copy ? "" : "copy ") << (paste ? "" : "paste ")
                     << "button";
    effect.handler->clear();
    editor.click(editor.at(copy));
    EXPECT_EQ(effect.handler->count(Kind::PerformEdit), 0u) << "copying edits nothing";

    set(Brisano::kPatternId, patternValue(5));
    pumpMessages();
    effect.handler->clear();
    editor.click(editor.at(paste));
    for (int i = 0; i < Brisano::kStepCount; ++i) {
        // Pattern 5 was filled with (80 + i + 1) / 300 and must now hold (i + 1) / 300. A step
        // that was not pasted would be off by about 0.27, far beyond the tolerance.
        EXPECT_NEAR(effect.controller->parameterNormalizedValue(Brisano::cutoffStepId(5, i)), cutoffValue(0, i), 1e-6);
        EXPECT_NEAR(effect.controller->parameterNormalizedValue(Brisano::resonanceStepId(5, i)), resonanceValue(0, i),
                    1e-6);
        // The pattern copied from stays as it was.
        EXPECT_NEAR(effect.controller->parameterNormalizedValue(Brisano::cutoffStepId(0, i)), cutoffValue(0, i), 1e-6);
    }
    std::vector<EditRun> runs;
    std::string error;
    ASSERT_TRUE(editRuns(effect.handler->calls(), runs, error)) << error;
    std::set<LYR3::ParamID> pasted;
    for (const EditRun& r : runs) {
        // Each pasted step is performed exactly once within its begin and end.
        EXPECT_EQ(r.values.size(), 1u);
        pasted.insert(r.id);
    }
    std::set<LYR3::ParamID> want;
    for (int i = 0; i < Brisano::kStepCount; ++i) {
        want.insert(Brisano::cutoffStepId(5, i));
        want.insert(Brisano::resonanceStepId(5, i));
    }
    // Equal sets mean that both lanes of pattern 5 were edited and no other parameter was, neither
    // a step of another pattern nor the pattern choice itself.
    EXPECT_EQ(pasted, want);
    // One click is one paste, as an action button gives it: a step changed since is
    // pasted back once.
    set(Brisano::cutoffStepId(5, 3), 0.99);
    effect.handler->clear();
    editor.click(editor.at(paste));
    // The step goes from 0.99 back to 4/300, about 0.013, so the copied steps outlive the first
    // paste.
    EXPECT_NEAR(effect.controller->parameterNormalizedValue(Brisano::cutoffStepId(5, 3)), cutoffValue(0, 3), 1e-6);
    // One paste begins 2 * 16 = 32 edits, so a click that pasted twice would show 64.
    EXPECT_EQ(effect.handler->count(Kind::BeginEdit), size_t(2 * Brisano::kStepCount));
}

} // namespace
} // namespace Brevant::WineTest
