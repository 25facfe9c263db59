/*
 * Runs the effects' editors against a recording host: a controller creates its view for the name
 * "editor", the view is attached to a test window, and values are sent both ways between
 * parameters and controls. The templates come from a small document put into the shared UI
 * description before each fixture test, so view indices, sizes and tags are known here and not
 * taken from the product's own layouts. Other tests call the Brisano paste and LED helpers
 * directly, count references on the shared description and check the bytes of the editor ids.
 * Views are detached before their last release, and the shared description is dropped before the
 * base fixture is torn down.
 */
#include "framework/editor/effecteditor.h"

#include <gtest/gtest.h>

#include <cstring>

#include "framework/base/fuid.h"
#include "framework/editor/paramdisablecontroller.h"
#include "framework/editor/plugview.h"
#include "framework/editor/shareduidescription.h"
#include "lyrgui/lib/cframe.h"
#include "source/brisano/brisanodescription.h"
#include "source/brisano/brisanocontroller.h"
#include "source/brisano/brisanoparameters.h"
#include "source/brisano/stepview/stepviewcontroller.h"
#include "source/dravik/dravikcurvecontroller.h"
#include "source/fennoch/fennochcurvecontroller.h"
#include "source/wexmoor/wexmoorcurvecontroller.h"
#include "lyrgui/lib/controls/csegmentbutton.h"
#include "source/wexmoor/wexmoordescription.h"
#include "tests/editor/editortest.h"
#include "tests/editor/editortestsupport.h"
#include "tests/support/alleffects.h"

namespace LYR3::UI::Testing {
namespace {

using LYR3::Testing::ControllerHost;
using Kind = LYR3::Host::RecordingComponentHandler::Kind;

// Each effect's template: a knob on parameter 0, and the groups its sub-controllers take.
std::string effectTemplates()
{
    std::string t;
    // Builds a 50 by 50 container that names a sub-controller and holds one knob with the given
    // tag. In the first group of an effect that tag is also the parameter whose value dims the
    // group.
    auto group = [](const char* sub, int tag) {
        return std::string(R"(<view class="TestContainer" origin="50, 0" size="50, 50" sub-controller=")") + sub +
               R"("><view class="TestKnob" origin="0, 0" size="20, 20" control-tag=")" + std::to_string(tag) +
               R"("/></view>)";
    };
    struct Effect {
        const char* name;
        std::string groups;
    };
    // The order of the views in a template fixes the indices used by the tests: 0 is the knob on
    // parameter 0, 1 and 2 are the groups, and for Brisano 3 and 4 are the knobs that stand in for
    // the copy and paste switches. A view inserted before them would shift every later index.
    const Effect effects[] = {
        {"Quarnel", ""},
        {"Pemmet", ""},
        {"Sulvadra", ""},
        {"Tarrow", ""},
        {"Halvix", ""},
        {"Dravik", group("MonoStereoController", 7) + group("CurveController", 1)},
        {"Fennoch", group("MonoStereoController", 8) + group("CurveController", 1)},
        {"Wexmoor", group("MonoStereoController", 9) + group("CurveController", 1)},
        {"Brisano", group("HardClipController", 267) + group("CutoffController", 9) +
                        R"(<view class="TestKnob" origin="0, 60" size="20, 20" control-tag="100000"/>)"
                        R"(<view class="TestKnob" origin="30, 60" size="20, 20" control-tag="100001"/>)"},
    };
    // The size of 200 by 100 is what the opening test expects from querySize, so the two have to
    // change together.
    for (const Effect& e : effects)
        t += std::string(R"(<template name=")") + e.name + R"(" class="TestContainer" size="200, 100">)" +
             R"(<view class="TestKnob" origin="0, 0" size="40, 40" control-tag="0"/>)" + e.groups + "</template>";
    return t;
}

// Gives each test a shared description of its own content, since the controllers look their
// templates up there and not in something passed to them.
class EffectEditorTest : public EditorTest {
protected:
    void SetUp() override
    {
        EditorTest::SetUp();
        sharedUIDescription() = describe(document(effectTemplates()));
    }
    void TearDown() override
    {
        // Released while everything the base fixture set up still exists, and so that the next
        // test starts without this test's templates.
        releaseSharedUIDescription();
        EditorTest::TearDown();
    }

    // The top view of an attached editor.
    static LYRGUI::CViewContainer* top(IPlugView* view)
    {
        // The cast holds because the views passed in were made by the effects' createView. The
        // result is null before attaching, as there is no frame yet, and also when the frame has
        // no view.
        LYRGUI::CFrame* frame = static_cast<PlugView*>(view)->adapter().getFrame();
        return frame && frame->getNbViews() ? frame->getView(0)->asViewContainer() : nullptr;
    }
    static LYRGUI::CControl* control(LYRGUI::CViewContainer* container, uint32_t index)
    {
        // Null when the view at that index isn't a control, so callers that can't be sure assert
        // on it first.
        return dynamic_cast<LYRGUI::CControl*>(container->getView(index));
    }
};

TEST_F(EffectEditorTest, everyEffectOpensItsTemplateForTheNameEditorOnly)
{
    for (const auto& effect : LYR3::Testing::effectClasses()) {
        SCOPED_TRACE(effect.name);
        ControllerHost h(effect.controller);
        // The name has to match exactly: a capital, a trailing space, an empty name and a longer
        // name each give no view.
        for (const char* name : {"Editor", "editor ", "", "editorx"})
            EXPECT_EQ(h.edit->createView(name), nullptr) << name;
        IPlugView* view = h.edit->createView("editor");
        ASSERT_NE(view, nullptr);
        ASSERT_EQ(view->attachToParent(&parentWindow, "HWND"), kResultOk);
        ViewRect r{};
        view->querySize(&r);
        EXPECT_EQ(r.right, 200);
        EXPECT_EQ(r.bottom, 100);
        LYRGUI::CViewContainer* editor = top(view);
        ASSERT_NE(editor, nullptr);
        LYRGUI::CControl* knob = control(editor, 0);
        ASSERT_NE(knob, nullptr);
        // First direction: a value set on the controller has to show on the knob of the open
        // editor.
        h.edit->setParameterNormalizedValue(0, 1.);
        EXPECT_FLOAT_EQ(knob->getValueNormalized(), 1.f);

        // Second direction: an edit on the knob has to arrive at the parameter, inside exactly one
        // begin and end pair at the host. The value starts at 1 from the step before, so a result
        // of 0 can come from this edit alone.
        knob->startEdit();
        knob->setValueNormalized(0.f);
        knob->valueChanged();
        knob->finishEdit();
        EXPECT_DOUBLE_EQ(h.value(0), 0.);
        EXPECT_EQ(h.handler->count(Kind::BeginEdit), 1u);
        EXPECT_EQ(h.handler->count(Kind::EndEdit), 1u);
        EXPECT_EQ(view->detach(), kResultOk);
        view->release();
    }
}

TEST_F(EffectEditorTest, disableGroupsFollowTheirParameterAndCurveAndStepNamesMakeTheirControllers)
{
    using IsController = bool (*)(LYRGUI::IController*);
    struct Case {
        const char* effect;
        ParamID watched;
        IsController isSecond; // the controller of the second group
    };
    const Case cases[] = {
        {"Dravik", 7,
         [](LYRGUI::IController* c) { return dynamic_cast<Corvane::Lyr::Dravik::CurveController*>(c) != nullptr; }},
        {"Fennoch", 8,
         [](LYRGUI::IController* c) { return dynamic_cast<Corvane::Lyr::Fennoch::CurveController*>(c) != nullptr; }},
        {"Wexmoor", 9,
         [](LYRGUI::IController* c) { return dynamic_cast<Corvane::Lyr::Wexmoor::CurveController*>(c) != nullptr; }},
        {"Brisano", 267,
         [](LYRGUI::IController* c) {
             auto* steps = dynamic_cast<Corvane::Lyr::Brisano::StepViewController*>(c);
             // Brisano uses one class for both lanes, so the type alone isn't enough and the lane
             // is compared too.
             return steps && steps->getLane() == Corvane::Lyr::Brisano::StepViewController::kCutoffLane;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.effect);
        const auto& classes = LYR3::Testing::effectClasses();
        // The iterator is dereferenced at once, so a name in the table above has to be spelled
        // exactly as in effectClasses().
        const auto& effect = *std::find_if(classes.begin(), classes.end(),
                                           [&](const auto& e) { return std::strcmp(e.name, c.effect) == 0; });
        ControllerHost h(effect.controller);
        // Set before the editor exists: the group has to be dimmed from the parameter's current
        // value when it is built, not only after a later change.
        h.edit->setParameterNormalizedValue(c.watched, 0.);
        IPlugView* view = h.edit->createView("editor");
        ASSERT_EQ(view->attachToParent(&parentWindow, "HWND"), kResultOk);
        LYRGUI::CViewContainer* editor = top(view);
        ASSERT_NE(editor, nullptr);
        LYRGUI::CView* dimmed = editor->getView(1);
        LYRGUI::CView* second = editor->getView(2);
        EXPECT_NE(dynamic_cast<Corvane::Lyr::ParamDisableController*>(dimmed->getViewController()), nullptr);
        EXPECT_TRUE(c.isSecond(second->getViewController()));
        EXPECT_FLOAT_EQ(dimmed->getAlpha(), 0.35f);
        // The same parameter moves while the editor is open, and the group returns to full opacity
        // without being rebuilt.
        h.edit->setParameterNormalizedValue(c.watched, 1.);
        EXPECT_FLOAT_EQ(dimmed->getAlpha(), 1.f);
        // Its controls still reach their parameter.
        EXPECT_EQ(control(dimmed->asViewContainer(), 0)->getValueNormalized(), 1.f);
        view->detach();
        view->release();
    }
}

TEST_F(EffectEditorTest, brisanosResonanceNameMakesTheResonanceStepController)
{
    ControllerHost h(Corvane::Lyr::Brisano::createControllerObject);
    IPlugView* view = h.edit->createView("editor");
    // Asked for directly, because the Brisano template above has a group for the cutoff name but
    // none for this one. The view doesn't have to be attached for it.
    auto* controller = static_cast<PlugView*>(view)->adapter().createSubController("ResonanceController", nullptr);
    auto* steps = dynamic_cast<Corvane::Lyr::Brisano::StepViewController*>(controller);
    ASSERT_NE(steps, nullptr);
    EXPECT_EQ(steps->getLane(), Corvane::Lyr::Brisano::StepViewController::kResonanceLane);
    // No view has taken this controller over, so the test has to delete it.
    delete controller;
    // The name is compared with its case: a small first letter makes nothing.
    EXPECT_EQ(static_cast<PlugView*>(view)->adapter().createSubController("resonanceController", nullptr), nullptr);
    view->release();
}

// The host's group edit around a paste.
class GroupEdits : public QIM::ImplementsImpl<QIM::Detail::QueryInterfaceEnd<QIM::Detail::NonDestroyable>,
                                             QIM::Directly<IGroupEditHandler>> {
public:
    // Takes the log by reference, so that group calls and parameter edits land in one list and
    // their order can be checked.
    explicit GroupEdits(std::vector<std::string>& log) : log(log) {}
    // The comma operator writes the entry first and then yields the result code.
    int32_t startGroupEdit() override { return log.push_back("start group"), kResultOk; }
    int32_t finishGroupEdit() override { return log.push_back("finish group"), kResultOk; }
    std::vector<std::string>& log;
};

TEST(BrisanoPaste, theThirtyTwoStepEditsGoInsideOneGroupEdit)
{
    namespace B = Corvane::Lyr::Brisano;
    Controller::ParameterContainer container;
    std::vector<std::string> log;
    EditRecorder recorder(log);
    // Adds both lanes of the first pattern and listens to each parameter, as pasteSteps is given a
    // bare container here and no controller.
    for (int i = 0; i < B::kStepCount; ++i)
        for (ParamID id : {B::cutoffStepId(0, i), B::resonanceStepId(0, i)})
            container.addParameter(linearParameter(id, 0., 1.))->addListener(&recorder);
    B::StepClipboard clipboard{};
    clipboard.fill(0.5);
    GroupEdits group(log);
    B::pasteSteps(container, clipboard, &group);
    // 16 steps in two lanes are 32 parameters. Each one logs begin, value and end, which makes 96
    // entries, and the group's start and finish bring the list to 98.
    ASSERT_EQ(log.size(), 2u + 32u * 3u);
    EXPECT_EQ(log.front(), "start group");
    EXPECT_EQ(log[1], "begin " + std::to_string(B::cutoffStepId(0, 0)));
    // Entries 1 to 3 belong to the first cutoff step, so entry 4 shows that the lanes are written
    // alternately, step by step.
    EXPECT_EQ(log[4], "begin " + std::to_string(B::resonanceStepId(0, 0)));
    EXPECT_EQ(log.back(), "finish group");
    // The recorder is destroyed before the container, being declared after it, so its pointer is
    // taken out of the parameters first.
    for (int i = 0; i < B::kStepCount; ++i)
        for (ParamID id : {B::cutoffStepId(0, i), B::resonanceStepId(0, i)})
            container.parameterById(id)->removeListener(&recorder);
}

TEST_F(EffectEditorTest, brisanosSegmentButtonsShowTheLedsRightOfTheirTitles)
{
    auto description = describe(R"(<lyrgui-ui-description version="1"><bitmaps>
        <bitmap name="LED-Off" path="led-off.png"/><bitmap name="LED-On" path="led-on.png"/></bitmaps>
        </lyrgui-ui-description>)");
    ASSERT_TRUE(description->load());
    LYRGUI::CBitmap* off = description->bitmapByName("LED-Off");
    LYRGUI::CBitmap* on = description->bitmapByName("LED-On");
    ASSERT_TRUE(off && on);
    auto button = LYRGUI::adoptNew<LYRGUI::CSegmentButton>(LYRGUI::CRect(0, 0, 100, 20));
    for (const char* title : {"Legacy", "Modern"}) {
        LYRGUI::CSegmentButton::Segment segment;
        segment.title = title;
        button->addSegment(std::move(segment));
    }
    // The second segment is selected beforehand, so the check further down can show that adding
    // the icons keeps the selection.
    button->setValue(1.f);
    LYRGUI::UIAttributes attributes;
    EXPECT_EQ(Corvane::Lyr::Brisano::showLedsOnSegmentButtons(button.get(), attributes, description.get()),
              button.get());
    ASSERT_EQ(button->getSegments().size(), 2u);
    for (const auto& segment : button->getSegments()) {
        // Compared as pointers: the segments have to use the description's own bitmaps.
        EXPECT_EQ(segment.icon.get(), off);
        EXPECT_EQ(segment.iconHighlighted.get(), on);
        EXPECT_EQ(segment.iconPosition, LYRGUI::IconPosition::Right);
    }
    EXPECT_EQ(button->getSegments()[1].title.getString(), "Modern");
    EXPECT_FLOAT_EQ(button->getValue(), 1.f);
    // Other views pass as they are.
    LYRGUI::CView plain(LYRGUI::CRect(0, 0, 10, 10));
    EXPECT_EQ(Corvane::Lyr::Brisano::showLedsOnSegmentButtons(&plain, attributes, description.get()), &plain);
}

TEST_F(EffectEditorTest, brisanoCopiesAPatternAndPastesItIntoAnotherWithAnEditPerStep)
{
    namespace B = Corvane::Lyr::Brisano;
    ControllerHost h(Corvane::Lyr::Brisano::createControllerObject);
    // The eight patterns are spread over 0 to 1 in steps of 1/7, so 2/7 is index 2 and 1 is index
    // 7.
    h.edit->setParameterNormalizedValue(B::kPatternId, 2. / 7.); // pattern "3"
    // One lane rises from 0 to 15/16 while the other falls from 1 to 1/16, so swapped lanes or
    // shifted steps would show up in the comparison.
    for (int i = 0; i < B::kStepCount; ++i) {
        h.edit->setParameterNormalizedValue(B::cutoffStepId(2, i), i / 16.);
        h.edit->setParameterNormalizedValue(B::resonanceStepId(2, i), 1. - i / 16.);
    }
    EXPECT_EQ(B::cutoffStepId(2, 0), 73u);
    IPlugView* view = h.edit->createView("editor");
    ASSERT_EQ(view->attachToParent(&parentWindow, "HWND"), kResultOk);
    LYRGUI::CViewContainer* editor = top(view);
    LYRGUI::CControl* copy = control(editor, 3);
    LYRGUI::CControl* paste = control(editor, 4);
    ASSERT_TRUE(copy && paste);
    // Presses a switch as a user does: on, then off, each with its own begin and end. The checks
    // below therefore also cover that the release doesn't copy or paste something else.
    auto press = [](LYRGUI::CControl* button) {
        for (float v : {1.f, 0.f}) {
            button->startEdit();
            button->setValue(v);
            button->valueChanged();
            button->finishEdit();
        }
    };
    press(copy);
    h.edit->setParameterNormalizedValue(B::kPatternId, 1.); // pattern "8"
    // Forgets the calls made so far, so that the count below covers the paste alone.
    h.handler->clear();
    press(paste);
    for (int i = 0; i < B::kStepCount; ++i) {
        EXPECT_DOUBLE_EQ(h.value(B::cutoffStepId(7, i)), i / 16.) << i;
        EXPECT_DOUBLE_EQ(h.value(B::resonanceStepId(7, i)), 1. - i / 16.) << i;
    }
    size_t stepEdits = 0;
    for (const auto& call : h.handler->calls())
        if (call.kind == Kind::BeginEdit && call.id >= 233 && call.id <= 264)
            ++stepEdits;
    EXPECT_EQ(stepEdits, 32u);
    // The UI-only switches never reach the host.
    for (const auto& call : h.handler->calls())
        EXPECT_LT(call.id, B::kCopyStepsId);
    view->detach();
    view->release();

    // The clipboard outlives the editor.
    h.edit->setParameterNormalizedValue(B::kPatternId, 0.);
    IPlugView* again = h.edit->createView("editor");
    ASSERT_EQ(again->attachToParent(&parentWindow, "HWND"), kResultOk);
    // Pastes without a new copy, into pattern index 0. The expected 5/16 is the cutoff value that
    // step 5 had in pattern index 2.
    press(control(top(again), 4));
    EXPECT_DOUBLE_EQ(h.value(B::cutoffStepId(0, 5)), 5. / 16.);
    again->detach();
    again->release();
}

TEST_F(EffectEditorTest, twoOpenEditorsShareTheOneDescription)
{
    // A raw pointer, so that holding it doesn't change the counts checked below.
    const auto shared = sharedUIDescription().get();
    ControllerHost a(Corvane::Lyr::Quarnel::createControllerObject);
    ControllerHost b(Corvane::Lyr::Pemmet::createControllerObject);
    IPlugView* first = a.edit->createView("editor");
    IPlugView* second = b.edit->createView("editor");
    // One reference is the shared holder's and one belongs to each open editor. Releasing both
    // views has to bring the count back to 1.
    EXPECT_EQ(shared->getReferenceCount(), 3);
    first->release();
    second->release();
    EXPECT_EQ(shared->getReferenceCount(), 1);
    releaseSharedUIDescription();
    EXPECT_NE(sharedUIDescription().get(), nullptr); // made again on the next use
    // The new description hasn't been loaded, so none of the fixture's templates are left in it.
    EXPECT_FALSE(sharedUIDescription()->hasRootNode());
}

TEST_F(EffectEditorTest, theExitEntriesReleaseOnceAndAFreshDescriptionFollows)
{
    releaseSharedUIDescription();
    // Without any editor: the entry makes a description, reads nothing and releases it.
    releaseSharedUIDescription();
    releaseSharedUIDescription();
    auto fresh = sharedUIDescription();
    ASSERT_TRUE(fresh);
    EXPECT_FALSE(fresh->hasRootNode());
    // One reference is `fresh` and the other is the shared holder's, which shows that the
    // description was put back into the holder and not just handed out.
    EXPECT_EQ(fresh->getReferenceCount(), 2);
}

TEST(EditorId, spellsLyrTheChunkIdAndTheNameRepeated)
{
    // Packs 16 characters into four words, first character in the highest byte, and lets FUID lay
    // them out. The expected bytes then follow the same layout as the ids they are compared with.
    auto words = [](const char* text) {
        auto word = [&](int i) {
            return uint32_t(uint8_t(text[i])) << 24 | uint32_t(uint8_t(text[i + 1])) << 16 |
                   uint32_t(uint8_t(text[i + 2])) << 8 | uint32_t(uint8_t(text[i + 3]));
        };
        FUID id(word(0), word(4), word(8), word(12));
        std::array<uint8_t, 16> bytes{};
        std::memcpy(bytes.data(), id.data(), 16);
        return bytes;
    };
    // Three letters, the four of the chunk id, and nine from the repeated name: "LYR" + "BRSN" +
    // "brisanobr" fills the 16 bytes exactly.
    EXPECT_EQ(editorId(Corvane::Lyr::Brisano::kEditor), words("LYRBRSNbrisanobr"));
    EXPECT_EQ(editorId(Corvane::Lyr::Wexmoor::kEditor), words("LYRWxm3wexmoorwe"));
}

} // namespace
} // namespace LYR3::UI::Testing
