#include "framework/editor/effecteditor.h"

#include <gtest/gtest.h>

#include <cstring>

#include "framework/base/fuid.h"
#include "framework/editor/paramdisablecontroller.h"
#include "framework/editor/plugview.h"
#include "framework/editor/shareduidescription.h"
#include "lyrgui/lib/cframe.h"
#include "source/brisano/brisanodescription.h"
#include "source/brisano/brisanoparameters.h"
#include "source/brisano/stepview/stepviewcontroller.h"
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
    auto group = [](const char* sub, int tag) {
        return std::string(R"(<view class="TestContainer" origin="50, 0" size="50, 50" sub-controller=")") + sub +
               R"("><view class="TestKnob" origin="0, 0" size="20, 20" control-tag=")" + std::to_string(tag) +
               R"("/></view>)";
    };
    struct Effect {
        const char* name;
        std::string groups;
    };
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
    for (const Effect& e : effects)
        t += std::string(R"(<template name=")") + e.name + R"(" class="TestContainer" size="200, 100">)" +
             R"(<view class="TestKnob" origin="0, 0" size="40, 40" control-tag="0"/>)" + e.groups + "</template>";
    return t;
}

class EffectEditorTest : public EditorTest {
protected:
    void SetUp() override
    {
        EditorTest::SetUp();
        sharedUIDescription() = describe(document(effectTemplates()));
    }
    void TearDown() override
    {
        releaseSharedUIDescription();
        EditorTest::TearDown();
    }

    // The top view of an attached editor.
    static LYRGUI::CViewContainer* top(IPlugView* view)
    {
        LYRGUI::CFrame* frame = static_cast<PlugView*>(view)->adapter().getFrame();
        return frame && frame->getNbViews() ? frame->getView(0)->asViewContainer() : nullptr;
    }
    static LYRGUI::CControl* control(LYRGUI::CViewContainer* container, uint32_t index)
    {
        return dynamic_cast<LYRGUI::CControl*>(container->getView(index));
    }
};

TEST_F(EffectEditorTest, everyEffectOpensItsTemplateForTheNameEditorOnly)
{
    for (const auto& effect : LYR3::Testing::effectClasses()) {
        SCOPED_TRACE(effect.name);
        ControllerHost h(effect.controller);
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
        h.edit->setParameterNormalizedValue(0, 1.);
        EXPECT_FLOAT_EQ(knob->getValueNormalized(), 1.f);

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

TEST_F(EffectEditorTest, disableGroupsFollowTheirParameterCurveNamesMakeNothingYetAndStepNamesAStepController)
{
    struct Case {
        const char* effect;
        ParamID watched;
        bool stepController;
    };
    const Case cases[] = {{"Dravik", 7, false}, {"Fennoch", 8, false}, {"Wexmoor", 9, false}, {"Brisano", 267, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.effect);
        const auto& classes = LYR3::Testing::effectClasses();
        const auto& effect = *std::find_if(classes.begin(), classes.end(),
                                           [&](const auto& e) { return std::strcmp(e.name, c.effect) == 0; });
        ControllerHost h(effect.controller);
        h.edit->setParameterNormalizedValue(c.watched, 0.);
        IPlugView* view = h.edit->createView("editor");
        ASSERT_EQ(view->attachToParent(&parentWindow, "HWND"), kResultOk);
        LYRGUI::CViewContainer* editor = top(view);
        ASSERT_NE(editor, nullptr);
        LYRGUI::CView* dimmed = editor->getView(1);
        LYRGUI::CView* other = editor->getView(2);
        EXPECT_NE(dynamic_cast<Corvane::Lyr::ParamDisableController*>(dimmed->getViewController()), nullptr);
        if (c.stepController)
            EXPECT_NE(dynamic_cast<Corvane::Lyr::Brisano::StepViewController*>(other->getViewController()), nullptr);
        else
            EXPECT_EQ(other->getViewController(), nullptr);
        EXPECT_FLOAT_EQ(dimmed->getAlpha(), 0.35f);
        h.edit->setParameterNormalizedValue(c.watched, 1.);
        EXPECT_FLOAT_EQ(dimmed->getAlpha(), 1.f);
        // Its controls still reach their parameter.
        EXPECT_EQ(control(dimmed->asViewContainer(), 0)->getValueNormalized(), 1.f);
        view->detach();
        view->release();
    }
}

TEST_F(EffectEditorTest, brisanoCopiesAPatternAndPastesItIntoAnotherWithAnEditPerStep)
{
    namespace B = Corvane::Lyr::Brisano;
    ControllerHost h(Corvane::Lyr::Brisano::createControllerObject);
    h.edit->setParameterNormalizedValue(B::kPatternId, 2. / 7.); // pattern "3"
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
    press(control(top(again), 4));
    EXPECT_DOUBLE_EQ(h.value(B::cutoffStepId(0, 5)), 5. / 16.);
    again->detach();
    again->release();
}

TEST_F(EffectEditorTest, twoOpenEditorsShareTheOneDescription)
{
    const auto shared = sharedUIDescription().get();
    ControllerHost a(Corvane::Lyr::Quarnel::createControllerObject);
    ControllerHost b(Corvane::Lyr::Pemmet::createControllerObject);
    IPlugView* first = a.edit->createView("editor");
    IPlugView* second = b.edit->createView("editor");
    EXPECT_EQ(shared->getReferenceCount(), 3);
    first->release();
    second->release();
    EXPECT_EQ(shared->getReferenceCount(), 1);
    releaseSharedUIDescription();
    EXPECT_NE(sharedUIDescription().get(), nullptr); // made again on the next use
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
    EXPECT_EQ(fresh->getReferenceCount(), 2);
}

TEST(EditorId, spellsLyrTheChunkIdAndTheNameRepeated)
{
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
    EXPECT_EQ(editorId(Corvane::Lyr::Brisano::kEditor), words("LYRBRSNbrisanobr"));
    EXPECT_EQ(editorId(Corvane::Lyr::Wexmoor::kEditor), words("LYRWxm3wexmoorwe"));
}

} // namespace
} // namespace LYR3::UI::Testing
