// Redraws of many views: one control tag's value pushed to every control of a grid
// and the paint it causes, the merge of a grid's rectangles alone, and the focus moved
// through a grid of text edits and then painted. Views are 8 by 8, 4 apart, so no
// two of their rectangles merge. The paint gets what the frame sent to the platform,
// merged as a window's update region would be. Cases: BM_Redraw_<what>/<views>.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <vector>

#include "bench/benchdocument.h"
#include "bench/benchplatform.h"
#include "lyrgui/lib/cframe.h"
#include "lyrgui/lib/controls/ccontrol.h"
#include "lyrgui/lib/invalidrectlist.h"
#include "lyrgui/uidescription/uidescription.h"
#include "tests/gui/support/recordingplatformframe.h"
#include "tests/gui/support/testplatformfactory.h"
#include "tests/uidescription/documenttext.h"

namespace {

using namespace LYRGUI;

constexpr int kPerRow = 128;
constexpr double kPitch = 12.;

CRect gridBounds(int views)
{
    const int rows = (views + kPerRow - 1) / kPerRow;
    return CRect(0, 0, kPerRow * kPitch, rows * kPitch);
}

// "Grid": `views` views of the class, in rows of 128, each with control tag "Value".
std::string gridDocument(const std::string& viewClass, int views)
{
    const CRect bounds = gridBounds(views);
    std::string text = "<?xml version=\"1.0\"?>\n<lyrgui-ui-description>"
                       "<control-tags><control-tag name=\"Value\" tag=\"7\"/></control-tags>"
                       "<template name=\"Grid\" class=\"CViewContainer\" size=\"" +
                       std::to_string(static_cast<int>(bounds.getWidth())) + ", " +
                       std::to_string(static_cast<int>(bounds.getHeight())) + "\">";
    text += TestPlatform::repeat(views, [&](int i) {
        return "<view class=\"" + viewClass + "\" origin=\"" + std::to_string(static_cast<int>((i % kPerRow) * kPitch)) +
               ", " + std::to_string(static_cast<int>((i / kPerRow) * kPitch)) +
               "\" size=\"8, 8\" control-tag=\"Value\"/>";
    });
    return text + "</template></lyrgui-ui-description>\n";
}

std::vector<CRect> gridRects(int views)
{
    std::vector<CRect> rects;
    for (int i = 0; i < views; ++i) {
        const double x = (i % kPerRow) * kPitch;
        const double y = (i / kPerRow) * kPitch;
        rects.emplace_back(x, y, x + 8., y + 8.);
    }
    return rects;
}

// An open frame of the recording platform holding the document's "Grid".
struct GridFrame {
    GridFrame(benchmark::State& state, const std::string& text, int views)
    {
        description = Bench::loadDocument(state, text);
        if (!description)
            return;
        frame = new CFrame(gridBounds(views), nullptr);
        frame->open(&parent);
        frame->platformOnActivate(true);
        auto& factory = static_cast<const TestPlatform::TestPlatformFactory&>(*getPlatformFactory());
        platformFrame = factory.lastFrame;
        if (CView* view = description->createView("Grid", nullptr)) {
            frame->addView(view);
            if (auto* container = view->asViewContainer())
                for (const auto& child : container->getChildren())
                    if (auto* control = dynamic_cast<CControl*>(child.get()))
                        controls.push_back(control);
        }
        paint(factory);
    }
    ~GridFrame()
    {
        if (frame)
            frame->close();
    }
    GridFrame(const GridFrame&) = delete;
    GridFrame& operator=(const GridFrame&) = delete;

    // Paints what the platform was asked to redraw since the last paint.
    void paint(const TestPlatform::TestPlatformFactory& factory)
    {
        InvalidRectList region;
        for (const CRect& r : platformFrame->invalidRects())
            region.add(r);
        platformFrame->clearRecords();
        frame->platformDrawRects(factory.makeDeviceContext(), 1., region.data());
    }

    int parent{0};
    SharedPointer<UIDescription> description;
    CFrame* frame{nullptr};
    SharedPointer<TestPlatform::RecordingPlatformFrame> platformFrame;
    std::vector<CControl*> controls;
};

// A grid of text edits that draw the focus.
struct EditGrid : GridFrame {
    explicit EditGrid(benchmark::State& state)
        : GridFrame(state, gridDocument("CTextEdit", static_cast<int>(state.range(0))),
                    static_cast<int>(state.range(0)))
    {
        if (frame)
            frame->setFocusDrawingEnabled(true);
    }
};

// One value reaches every control of the tag, within one event's collection, then
// the paint.
void BM_Redraw_ValueToControls(benchmark::State& state)
{
    Bench::BenchPlatform platform;
    const int views = static_cast<int>(state.range(0));
    const std::string text = gridDocument("CParamDisplay", views);
    GridFrame grid(state, text, views);
    if (!grid.frame)
        return;
    auto& factory = static_cast<const TestPlatform::TestPlatformFactory&>(*getPlatformFactory());
    float value = 0.f;
    for (auto _ : state) {
        value = value > .5f ? .25f : .75f;
        {
            CFrame::InvalidRectCollector collector(grid.frame);
            for (CControl* control : grid.controls) {
                control->setValue(value);
                control->invalid();
            }
        }
        grid.paint(factory);
    }
    state.counters["controls"] = static_cast<double>(grid.controls.size());
}

// The rectangles of a grid of controls merged into one list.
void BM_Redraw_GridMerge(benchmark::State& state)
{
    const std::vector<CRect> rects = gridRects(static_cast<int>(state.range(0)));
    size_t kept = 0;
    for (auto _ : state) {
        InvalidRectList list;
        for (const CRect& r : rects)
            list.add(r);
        kept = list.data().size();
        benchmark::DoNotOptimize(kept);
    }
    state.counters["kept"] = static_cast<double>(kept);
}

// The focus moved to each text edit in turn, each move an event of its own, then the
// paint of all it asked to redraw.
void BM_Redraw_FocusThroughTextEdits(benchmark::State& state)
{
    Bench::BenchPlatform platform;
    EditGrid grid(state);
    if (!grid.frame)
        return;
    auto& factory = static_cast<const TestPlatform::TestPlatformFactory&>(*getPlatformFactory());
    bool focused = false;
    for (auto _ : state) {
        for (CControl* control : grid.controls) {
            CFrame::InvalidRectCollector collector(grid.frame);
            grid.frame->setFocusView(control);
        }
        focused = grid.frame->getFocusView() == grid.controls.back();
        grid.paint(factory);
        grid.frame->setFocusView(nullptr);
        grid.platformFrame->clearRecords();
    }
    state.counters["edits"] = static_cast<double>(grid.controls.size());
    if (!focused)
        state.SkipWithError("the focus did not move");
}

// The focus moved to each text edit in turn, each move an event of its own and
// painted before the next, as a window paints between two key presses.
void BM_Redraw_FocusPaintedEachMove(benchmark::State& state)
{
    Bench::BenchPlatform platform;
    EditGrid grid(state);
    if (!grid.frame)
        return;
    auto& factory = static_cast<const TestPlatform::TestPlatformFactory&>(*getPlatformFactory());
    for (auto _ : state) {
        for (CControl* control : grid.controls) {
            {
                CFrame::InvalidRectCollector collector(grid.frame);
                grid.frame->setFocusView(control);
            }
            grid.paint(factory);
        }
        grid.frame->setFocusView(nullptr);
        grid.platformFrame->clearRecords();
    }
    state.counters["edits"] = static_cast<double>(grid.controls.size());
}

} // namespace

BENCHMARK(BM_Redraw_ValueToControls)->Arg(4096)->Arg(16384)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Redraw_GridMerge)->Arg(16384)->Arg(65536)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Redraw_FocusThroughTextEdits)->Arg(4096)->Arg(16384)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Redraw_FocusPaintedEachMove)->Arg(1024)->Arg(4096)->Unit(benchmark::kMillisecond);
