// Each of the nine editors as a host drives it, in a real window under Wine: opened,
// every parameter bound to a control, edits from synthesized mouse and key messages
// reported to the host in begin/perform/end brackets, the host's context menu, state
// shown when opened and while open, and twenty open and close cycles with nothing left.
// Controls are found by their kind in the view tree the document built; a check whose
// kind of control the effect's template does not hold yet skips, naming what is missing.
#include <windows.h>
#include <psapi.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <sstream>

#include "framework/editor/views/curveview.h"
#include "framework/interfaces/iplugview.h"
#include "framework/editor/views/knobcontrol.h"
#include "framework/editor/views/sixstatebutton.h"
#include "lyrgui/lib/controls/cknob.h"
#include "lyrgui/lib/controls/conoffbutton.h"
#include "lyrgui/lib/controls/cparamdisplay.h"
#include "lyrgui/lib/controls/csegmentbutton.h"
#include "lyrgui/lib/controls/cslider.h"
#include "lyrgui/lib/controls/ctextedit.h"
#include "source/brisano/brisanoparameters.h"
#include "source/brisano/stepview/stepview.h"
#include "tests/wine/openeditor.h"

namespace Brevant::WineTest {
namespace {

namespace Brisano = Corvane::Lyr::Brisano;
using Calls = std::vector<LYR3::Host::RecordingComponentHandler::Call>;

// What each effect's template holds beyond knobs, displays and switches.
// Curve views with the parameters a drag on them edits (Dravik: Depth; Fennoch:
// Sharpness and Tone; Wexmoor: Pitch and Depth), and step views.
struct Expected {
    const char* effect;
    size_t curveViews;
    std::set<LYR3::ParamID> curveEdits;
    size_t stepViews;
};
const Expected kExpected[] = {
    {"Quarnel", 0, {}, 0},    {"Pemmet", 0, {}, 0},      {"Sulvadra", 0, {}, 0},
    {"Brisano", 0, {}, 2},    {"Tarrow", 0, {}, 0},      {"Dravik", 1, {1}, 0},
    {"Fennoch", 1, {1, 2}, 0}, {"Wexmoor", 1, {0, 1}, 0}, {"Halvix", 0, {}, 0},
};

const Expected& expected(const std::string& effect)
{
    for (const Expected& e : kExpected)
        if (effect == e.effect)
            return e;
    static const Expected none{"", 0, {}, 0};
    return none;
}

bool isStepParameter(LYR3::ParamID id) { return id >= Brisano::kFirstStepId && id <= Brisano::kLastStepId; }

std::string describe(const Calls& calls)
{
    std::ostringstream out;
    for (const auto& c : calls)
        out << int(c.kind) << ":" << c.id << ":" << c.value << " ";
    return out.str();
}

class EditorHosting : public EditorSuite<::testing::TestWithParam<Effect>> {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(module->started());
        ASSERT_TRUE(effect.ok());
    }
    // The effect's own layout: the document's template uses the effects' knob.
    bool hasLayout(const OpenEditor& editor) const { return !editor.viewsOf<LYRGUI::KnobControl>().empty(); }
    std::string noLayout() const
    {
        return std::string("the template \"") + GetParam().name +
               "\" holds no KnobControl: the effect's layout is not in the document yet";
    }
    // Controls tagged with a parameter of the effect. The curve and step views are their
    // sub-controllers' controls and carry no tag of their own (a curve view keeps its
    // constructor's 0).
    std::vector<LYRGUI::CControl*> boundControls(const OpenEditor& editor) const
    {
        std::vector<LYRGUI::CControl*> out;
        for (LYRGUI::CControl* c : editor.viewsOf<LYRGUI::CControl>())
            if (c->getTag() >= 0 && effect.isParameter(LYR3::ParamID(c->getTag())) && !isCustomView(c))
                out.push_back(c);
        return out;
    }
    static bool isCustomView(const LYRGUI::CControl* c)
    {
        return dynamic_cast<const Corvane::Lyr::CurveView*>(c) || dynamic_cast<const Brisano::StepView*>(c);
    }
    // What the host's parameter finder answers over the middle of a view, if anything.
    static std::optional<LYR3::ParamID> foundAt(const OpenEditor& editor, const LYRGUI::CView* view)
    {
        LYR3::IParameterFinder* finder = nullptr;
        if (editor.view()->queryInterface(LYR3::IParameterFinder::iid, reinterpret_cast<void**>(&finder)) !=
                LYR3::kResultOk ||
            !finder)
            return std::nullopt;
        LYRGUI::CPoint p = view->getViewRect().getCenter();
        view->localToFrame(p);
        uint32_t id = 0;
        const bool found = finder->findParameterAt(int32_t(p.x), int32_t(p.y), &id) == LYR3::kResultOk;
        finder->release();
        return found ? std::optional<LYR3::ParamID>(id) : std::nullopt;
    }

    EffectUnderTest effect{GetParam()};
};

TEST_P(EditorHosting, opensAsAChildOfTheHostsWindow)
{
    OpenEditor editor(*effect.controller, host->handle());
    ASSERT_TRUE(editor.ok());
    EXPECT_TRUE(IsWindow(editor.window()));
    EXPECT_EQ(GetParent(editor.window()), host->handle());
    LYR3::ViewRect size{};
    editor.view()->querySize(&size);
    RECT client{};
    GetClientRect(editor.window(), &client);
    EXPECT_EQ(client.right, size.right - size.left);
    EXPECT_EQ(client.bottom, size.bottom - size.top);
    EXPECT_FALSE(editor.views().empty());
}

TEST_P(EditorHosting, everyParameterHasABoundControl)
{
    OpenEditor editor(*effect.controller, host->handle());
    ASSERT_TRUE(editor.ok());
    if (!hasLayout(editor))
        GTEST_SKIP() << noLayout();
    std::set<LYR3::ParamID> bound;
    for (LYRGUI::CControl* c : boundControls(editor))
        bound.insert(LYR3::ParamID(c->getTag()));
    // A list may be shown by the buttons of its UI-only parameters alone: the host finds it
    // under them.
    for (LYRGUI::CControl* c : editor.viewsOf<LYRGUI::CControl>())
        if (c->getTag() >= 0 && !effect.isParameter(LYR3::ParamID(c->getTag())) && !isCustomView(c))
            if (const auto id = foundAt(editor, c); id && effect.isParameter(*id))
                bound.insert(*id);
    const bool brisano = std::string(GetParam().name) == "Brisano";
    for (const LYR3::ParameterInfo& p : effect.parameters()) {
        // Brisano's steps are reached through its step views (see below).
        if (brisano && isStepParameter(p.id))
            continue;
        EXPECT_TRUE(bound.count(p.id)) << "parameter " << p.id << " has no control";
    }
}

TEST_P(EditorHosting, dragsReportBracketedEditsOfTheRightParameters)
{
    OpenEditor editor(*effect.controller, host->handle());
    ASSERT_TRUE(editor.ok());
    std::vector<std::string> missing;
    int checked = 0;
    // One control of a kind: the drag gives edit runs only of its own parameter.
    auto dragEditing = [&](const char* kind, LYRGUI::CControl* control, LYR3::ParamID id, POINT from, POINT to) {
        SCOPED_TRACE(std::string(kind) + " of tag " + std::to_string(control->getTag()));
        effect.handler->clear();
        editor.drag(from, to);
        std::vector<EditRun> runs;
        std::string error;
        EXPECT_TRUE(editRuns(effect.handler->calls(), runs, error)) << error << ": " << describe(effect.handler->calls());
        EXPECT_FALSE(runs.empty()) << "no edit: " << describe(effect.handler->calls());
        for (const EditRun& r : runs) {
            EXPECT_EQ(r.id, id);
            EXPECT_FALSE(r.values.empty());
        }
        ++checked;
    };
    auto dragTagged = [&](const char* kind, LYRGUI::CControl* control, POINT from, POINT to) {
        dragEditing(kind, control, LYR3::ParamID(control->getTag()), from, to);
    };
    // A button of a UI-only parameter that is off, standing for an entry of a list the host
    // finds under it.
    auto listButton = [&]() -> std::pair<LYRGUI::CControl*, LYR3::ParamID> {
        for (LYRGUI::CControl* c : editor.viewsOf<LYRGUI::CControl>())
            if (c->getMouseEnabled() && c->getTag() >= 0 && !effect.isParameter(LYR3::ParamID(c->getTag())) &&
                !isCustomView(c) && c->getValueNormalized() < 0.5f)
                if (const auto id = foundAt(editor, c); id && effect.isParameter(*id))
                    return {c, *id};
        return {nullptr, 0};
    };
    bool hasList = false;
    for (const LYR3::ParameterInfo& p : effect.parameters())
        hasList = hasList || ((p.flags & LYR3::ParameterInfo::kIsList) && !(p.flags & LYR3::ParameterInfo::kIsReadOnly));
    auto firstBound = [&](auto* typeTag) {
        using T = std::remove_pointer_t<decltype(typeTag)>;
        for (T* v : editor.viewsOf<T>())
            if (v->getMouseEnabled() && v->getTag() >= 0 && effect.isParameter(LYR3::ParamID(v->getTag())))
                return v;
        return static_cast<T*>(nullptr);
    };

    if (auto* knob = firstBound(static_cast<LYRGUI::CKnobBase*>(nullptr)))
        dragTagged("knob", knob, editor.at(knob, 0.5, 0.5), editor.at(knob, 0.8, -0.5));
    else
        missing.push_back("knob");
    if (auto* slider = firstBound(static_cast<LYRGUI::CSlider*>(nullptr)))
        dragTagged("slider", slider, editor.at(slider, 0.5, 0.5), editor.at(slider, 0.95, 0.05));
    else if (auto* segments = firstBound(static_cast<LYRGUI::CSegmentButton*>(nullptr))) {
        const bool first = segments->getSelectedSegment() <= 0;
        const POINT p = first ? editor.at(segments, 0.97, 0.97) : editor.at(segments, 0.03, 0.03);
        dragTagged("segment button", segments, p, p);
    } else if (const auto [button, id] = listButton(); button) {
        dragEditing("list button", button, id, editor.at(button), editor.at(button));
    } else if (hasList)
        missing.push_back("slider, segment button or list button");
    if (auto* button = firstBound(static_cast<LYRGUI::COnOffButton*>(nullptr)))
        dragTagged("switch", button, editor.at(button), editor.at(button));
    else
        missing.push_back("switch");

    // Curve and step views edit several parameters, each in a bracket of its own: a curve
    // view those of its effect's curve, every one with values; a step view the pattern's
    // step parameters, all bracketed, values for the steps that changed.
    const auto dragMany = [&](const char* kind, const std::vector<LYRGUI::CControl*>& views, size_t wanted,
                              const std::function<bool(LYR3::ParamID)>& edits, bool everyRunPerforms) {
        if (views.size() < wanted)
            missing.push_back(std::to_string(wanted) + " " + kind + "(s), found " + std::to_string(views.size()));
        for (LYRGUI::CControl* v : views) {
            SCOPED_TRACE(kind);
            effect.handler->clear();
            editor.drag(editor.at(v, 0.1, 0.7), editor.at(v, 0.9, 0.2), 10);
            std::vector<EditRun> runs;
            std::string error;
            EXPECT_TRUE(editRuns(effect.handler->calls(), runs, error))
                << error << ": " << describe(effect.handler->calls());
            EXPECT_TRUE(std::any_of(runs.begin(), runs.end(), [](const EditRun& r) { return !r.values.empty(); }))
                << "no value: " << describe(effect.handler->calls());
            for (const EditRun& r : runs) {
                EXPECT_TRUE(edits(r.id)) << "an edit of " << r.id;
                if (everyRunPerforms) {
                    EXPECT_FALSE(r.values.empty()) << "an edit of " << r.id << " without a value";
                }
            }
            ++checked;
        }
    };
    const Expected& want = expected(GetParam().name);
    std::vector<LYRGUI::CControl*> curves, steps;
    for (auto* v : editor.viewsOf<Corvane::Lyr::CurveView>())
        curves.push_back(v);
    for (auto* v : editor.viewsOf<Brisano::StepView>())
        steps.push_back(v);
    dragMany(
        "curve view", curves, want.curveViews, [&](LYR3::ParamID id) { return want.curveEdits.count(id) > 0; }, true);
    dragMany("step view", steps, want.stepViews, isStepParameter, false);
    if (!missing.empty()) {
        std::string list;
        for (const std::string& m : missing)
            list += (list.empty() ? "" : ", ") + m;
        if (hasLayout(editor))
            ADD_FAILURE() << "the template lacks: " << list;
        else
            GTEST_SKIP() << noLayout() << "; checked " << checked << " control(s), missing: " << list;
    }
}

TEST_P(EditorHosting, aRightClickOpensTheHostsMenuForTheParameterUnderTheMouse)
{
    OpenEditor editor(*effect.controller, host->handle());
    ASSERT_TRUE(editor.ok());
    const auto controls = boundControls(editor);
    ASSERT_FALSE(controls.empty()) << "no control bound to a parameter";
    LYRGUI::CControl* control = controls.front();
    effect.menus->clear();
    editor.click(editor.at(control), true);
    ASSERT_EQ(effect.menus->menus().size(), 1u);
    const auto& menu = effect.menus->menus().front();
    EXPECT_TRUE(menu.hadView);
    ASSERT_TRUE(menu.parameter.has_value());
    EXPECT_EQ(*menu.parameter, LYR3::ParamID(control->getTag()));
    EXPECT_EQ(menu.popups, 1);
    EXPECT_TRUE(effect.handler->calls().empty()) << describe(effect.handler->calls());
}

// Values away from each parameter's default, for every parameter the host may set.
std::vector<std::pair<LYR3::ParamID, double>> awayFromDefaults(const EffectUnderTest& effect)
{
    std::vector<std::pair<LYR3::ParamID, double>> values;
    for (const LYR3::ParameterInfo& p : effect.parameters()) {
        if (p.flags & LYR3::ParameterInfo::kIsReadOnly)
            continue;
        double v = p.defaultNormalizedValue < 0.5 ? 0.8 : 0.2;
        if (p.stepCount > 0)
            v = std::round(v * p.stepCount) / p.stepCount;
        values.emplace_back(p.id, v);
    }
    return values;
}

// Every bound control shows its parameter's value (normalized, for controls over 0..1),
// every display its text.
// A stepped parameter (its steps as they are now: some change with another parameter)
// shows the entry of its value, which a value between entries shares.
void expectControlsShowTheValues(const EffectUnderTest& effect, const std::vector<LYRGUI::CControl*>& controls)
{
    std::map<LYR3::ParamID, int32_t> steps;
    for (const LYR3::ParameterInfo& p : effect.parameters())
        steps[p.id] = p.stepCount;
    for (LYRGUI::CControl* c : controls) {
        const auto id = LYR3::ParamID(c->getTag());
        const double value = effect.controller->parameterNormalizedValue(id);
        SCOPED_TRACE("tag " + std::to_string(id));
        if (c->getMin() == 0.f && c->getMax() == 1.f) {
            if (steps[id] > 0) {
                EXPECT_EQ(effect.text(id, c->getValueNormalized()), effect.text(id, value));
            } else {
                EXPECT_NEAR(c->getValueNormalized(), value, 1e-3);
            }
        }
        if (dynamic_cast<LYRGUI::CParamDisplay*>(c)) {
            EXPECT_EQ(displayText(c), effect.text(id, value));
        }
        if (auto* edit = dynamic_cast<LYRGUI::CTextEdit*>(c)) {
            EXPECT_EQ(edit->getText().getString(), effect.text(id, value));
        }
    }
}

TEST_P(EditorHosting, aLoadedStateIsShownWhenTheEditorOpensAgain)
{
    const auto values = awayFromDefaults(effect);
    const std::vector<uint8_t> state = effect.stateWith(values);
    ASSERT_FALSE(state.empty());
    {
        OpenEditor first(*effect.controller, host->handle());
        ASSERT_TRUE(first.ok());
    }
    ASSERT_TRUE(effect.loadState(state));
    for (const auto& [id, v] : values)
        EXPECT_NEAR(effect.controller->parameterNormalizedValue(id), v, 1e-6) << "parameter " << id;
    OpenEditor editor(*effect.controller, host->handle());
    ASSERT_TRUE(editor.ok());
    const auto controls = boundControls(editor);
    ASSERT_FALSE(controls.empty());
    expectControlsShowTheValues(effect, controls);
    EXPECT_EQ(effect.handler->count(LYR3::Host::RecordingComponentHandler::Kind::BeginEdit) +
                  effect.handler->count(LYR3::Host::RecordingComponentHandler::Kind::PerformEdit),
              0u)
        << "loading is no edit: " << describe(effect.handler->calls());
}

TEST_P(EditorHosting, aStateLoadedWhileOpenMovesTheControls)
{
    OpenEditor editor(*effect.controller, host->handle());
    ASSERT_TRUE(editor.ok());
    const auto controls = boundControls(editor);
    ASSERT_FALSE(controls.empty());
    std::vector<float> before;
    for (LYRGUI::CControl* c : controls)
        before.push_back(c->getValueNormalized());
    ASSERT_TRUE(effect.loadState(effect.stateWith(awayFromDefaults(effect))));
    pumpFor(30);
    expectControlsShowTheValues(effect, controls);
    size_t moved = 0;
    for (size_t i = 0; i < controls.size(); ++i)
        moved += controls[i]->getValueNormalized() != before[i] ? 1 : 0;
    EXPECT_GT(moved, 0u);
}

struct Resources {
    size_t windows = 0;
    DWORD gdi = 0;
    DWORD user = 0;
    SIZE_T privateBytes = 0;
};

size_t countWindows()
{
    size_t count = 0;
    EnumThreadWindows(
        GetCurrentThreadId(),
        [](HWND w, LPARAM p) {
            auto& n = *reinterpret_cast<size_t*>(p);
            ++n;
            EnumChildWindows(
                w, [](HWND, LPARAM q) { return ++*reinterpret_cast<size_t*>(q), TRUE; }, p);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&count));
    return count;
}

Resources resourcesNow()
{
    Resources r;
    r.windows = countWindows();
    r.gdi = GetGuiResources(GetCurrentProcess(), GR_GDIOBJECTS);
    r.user = GetGuiResources(GetCurrentProcess(), GR_USEROBJECTS);
    PROCESS_MEMORY_COUNTERS_EX memory{};
    memory.cb = sizeof memory;
    if (GetProcessMemoryInfo(GetCurrentProcess(), reinterpret_cast<PROCESS_MEMORY_COUNTERS*>(&memory), sizeof memory))
        r.privateBytes = memory.PrivateUsage;
    return r;
}

TEST_P(EditorHosting, twentyOpenAndCloseCyclesLeaveWindowsGdiObjectsAndMemoryFlat)
{
    // The first cycle may make what the library keeps for good (fonts, bitmaps, brushes).
    Resources first;
    for (int cycle = 0; cycle < 20; ++cycle) {
        {
            OpenEditor editor(*effect.controller, host->handle());
            ASSERT_TRUE(editor.ok());
            pumpFor(10);
        }
        pumpMessages();
        if (cycle == 1)
            first = resourcesNow();
    }
    const Resources last = resourcesNow();
    EXPECT_EQ(last.windows, first.windows);
    EXPECT_LE(last.gdi, first.gdi);
    EXPECT_LE(last.user, first.user);
    // Heap growth from allocator noise stays well below one editor's worth per cycle.
    constexpr SIZE_T kSlack = 2u << 20;
    EXPECT_LE(last.privateBytes, first.privateBytes + kSlack)
        << "grew by " << (last.privateBytes - first.privateBytes) / 1024 << " KiB in 18 cycles";
}

INSTANTIATE_TEST_SUITE_P(Effects, EditorHosting, ::testing::ValuesIn(effects()), effectName);

} // namespace
} // namespace Brevant::WineTest
