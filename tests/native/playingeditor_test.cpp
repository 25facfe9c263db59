// The editors while a track plays: the host relays output values about 30 times a
// second and the animation timer runs between them. What one paint draws must not grow
// with the number of changes seen before it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include "lyrgui/lib/invalidrectlist.h"
#include "framework/editor/paramdisablecontroller.h"
#include "framework/editor/views/curveview.h"
#include "source/brisano/brisanoparameters.h"
#include "source/brisano/stepview/stepview.h"
#include "tests/gui/support/recordingplatformframe.h"
#include "tests/native/shippededitor.h"

namespace LYR3::UI::Testing {
namespace {

using LYRGUI::TestPlatform::RecordingPlatformFrame;
namespace Brisano = Corvane::Lyr::Brisano;

const LYR3::Testing::EffectClass& effectNamed(const char* name)
{
    const auto& classes = LYR3::Testing::effectClasses();
    return *std::find_if(classes.begin(), classes.end(), [&](const auto& e) { return std::strcmp(e.name, name) == 0; });
}

class PlayingEditorTest : public ShippedEditorTest {
protected:
    // Paints what the frame asked to have painted since the last paint, merged as a
    // window's update region merges it; answers the number of calls drawn.
    size_t paint(ShippedEditor& editor)
    {
        auto* platformFrame = static_cast<RecordingPlatformFrame*>(editor.frame->getPlatformFrame());
        LYRGUI::InvalidRectList region;
        for (const LYRGUI::CRect& r : platformFrame->invalidRects())
            region.add(r);
        platformFrame->clearRecords();
        auto device = platform().makeDeviceContext();
        editor.frame->platformDrawRects(device, 1., std::vector<LYRGUI::CRect>(region.begin(), region.end()));
        return device->calls().size();
    }
};

TEST_F(PlayingEditorTest, brisanosPaintCostsTheSameAfterThousandsOfPlayingStepChanges)
{
    sharedUIDescription() = description;
    ShippedEditor editor(effectNamed("Brisano"), &parentWindow);
    ASSERT_TRUE(editor.attached);
    paint(editor);
    // The three output values as a playing host relays them, 30 times a second, each
    // time with the next step; the paints between follow the animation timer.
    std::vector<size_t> calls;
    for (int i = 0; i < 2000; ++i) {
        editor.host.edit->setParameterNormalizedValue(Brisano::kBandLocationId, (i % 16) / 15.);
        editor.host.edit->setParameterNormalizedValue(Brisano::kActualFrequencyId, (i % 7) / 7.);
        editor.host.edit->setParameterNormalizedValue(Brisano::kActualResonanceId, (i % 5) / 5.);
        for (int t = 0; t < 2; ++t) {
            platform().advance(16);
            calls.push_back(paint(editor));
        }
        platform().advance(1);
    }
    // From the second cycle on every step shows its fading line: paints after a thousand
    // changes cost what they cost then, and no more than drawing the step views and the
    // value displays whole.
    const size_t cycle = *std::max_element(calls.begin() + 32, calls.begin() + 96);
    const size_t last = *std::max_element(calls.end() - 64, calls.end());
    EXPECT_LE(last, cycle + cycle / 10) << "second cycle " << cycle << ", last " << last;
    EXPECT_GE(last, cycle - cycle / 10) << "second cycle " << cycle << ", last " << last;
    for (LYRGUI::CView* view : editor.viewsOf<Brisano::StepView>())
        view->invalid();
    for (LYRGUI::CControl* control : editor.viewsOf<LYRGUI::CControl>())
        if (control->getTag() == int32_t(Brisano::kActualFrequencyId) ||
            control->getTag() == int32_t(Brisano::kActualResonanceId))
            control->invalid();
    const size_t whole = paint(editor);
    EXPECT_LE(last, whole + whole / 5) << "the step views and value displays drawn whole " << whole << ", last " << last;
}

// What a parameter's new value may redraw: controls (its own, and those that show a
// parameter it changes), and the groups a parameter dims; never a section or the editor.
bool withinAControl(ShippedEditor& editor, const LYRGUI::CRect& r)
{
    const auto holds = [&](LYRGUI::CView* view) {
        LYRGUI::CRect v = view->getViewRect();
        LYRGUI::CPoint origin = v.getTopLeft();
        if (LYRGUI::CView* parent = view->getParentView())
            parent->localToFrame(origin);
        v.moveTo(origin);
        // Edges rounded outward to whole pixels by the frame.
        v.extend(1, 1);
        return v.left <= r.left && v.top <= r.top && v.right >= r.right && v.bottom >= r.bottom;
    };
    for (LYRGUI::CControl* control : editor.viewsOf<LYRGUI::CControl>())
        if (holds(control))
            return true;
    for (LYRGUI::CViewContainer* group : editor.viewsOf<LYRGUI::CViewContainer>())
        if (dynamic_cast<Corvane::Lyr::ParamDisableController*>(group->getViewController()) && holds(group))
            return true;
    return false;
}

TEST_F(PlayingEditorTest, aValueRedrawsControlsNotTheirSectionOrTheEditor)
{
    sharedUIDescription() = description;
    for (const auto& effect : LYR3::Testing::effectClasses()) {
        SCOPED_TRACE(effect.name);
        ShippedEditor editor(effect, &parentWindow);
        ASSERT_TRUE(editor.attached);
        paint(editor);
        auto* platformFrame = static_cast<RecordingPlatformFrame*>(editor.frame->getPlatformFrame());
        const LYRGUI::CRect whole = editor.frame->getViewRect();
        const int32_t count = editor.host.edit->countParameters();
        for (int32_t i = 0; i < count; ++i) {
            ParameterInfo info{};
            editor.host.edit->describeParameter(i, &info);
            const double now = editor.host.edit->parameterNormalizedValue(info.id);
            editor.host.edit->setParameterNormalizedValue(info.id, now > 0.5 ? now - 0.3 : now + 0.3);
            for (const LYRGUI::CRect& r : platformFrame->invalidRects()) {
                EXPECT_NE(r, whole) << "parameter " << info.id << " redraws the whole editor";
                EXPECT_TRUE(withinAControl(editor, r))
                    << "parameter " << info.id << " redraws (" << r.left << ", " << r.top << ", " << r.right << ", "
                    << r.bottom << ")";
            }
            paint(editor);
        }
    }
}

} // namespace
} // namespace LYR3::UI::Testing
