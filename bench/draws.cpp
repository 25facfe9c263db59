// What views draw for what their pixels can show, on the tests' recording platform:
// string lists of 65,536 rows of 0.001 under many views, built, attached and drawn
// twice; and a long multi-line label in a scroll view, scrolled 200 steps once it was
// first drawn (the counter gives the lines). Cases: BM_Draws_<what>/<size>.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>

#include "bench/benchdocument.h"
#include "bench/benchframe.h"
#include "bench/benchplatform.h"
#include "lyrgui/lib/cframe.h"
#include "lyrgui/lib/controls/cmultilinetextlabel.h"
#include "lyrgui/lib/controls/cscrollbar.h"
#include "lyrgui/lib/cscrollview.h"
#include "lyrgui/uidescription/uidescription.h"
#include "tests/uidescription/viewswitchdocuments.h"

namespace {

using namespace LYRGUI;

using Bench::BenchPlatform;

// 2^levels lists of rows under a pixel, drawn twice into a 400 x 300 frame.
void BM_Draws_ThinStringLists(benchmark::State& state)
{
    BenchPlatform platform;
    const std::string text =
        "<?xml version=\"1.0\"?>\n<lyrgui-ui-description>" +
        TestPlatform::templateFanOut("L", static_cast<int>(state.range(0)),
                                     "class=\"CStringListControl\" size=\"100, 200\" row-height=\"0.001\" "
                                     "max-value=\"65535\"/>") +
        "</lyrgui-ui-description>\n";
    size_t heap = 0;
    for (auto _ : state) {
        auto description = Bench::loadDocument(state, text);
        if (!description)
            break;
        heap = Bench::attachAndPaintTwice(state, *description, "L0", CRect(0, 0, 400, 300), false).heap;
    }
    state.counters["heapMB"] = static_cast<double>(heap) / (1024. * 1024.);
    state.counters["documentKB"] = static_cast<double>(text.size()) / 1024.;
}

// A label of that many lines of six bytes in a 300 x 400 scroll view, scrolled 200 steps
// from the top to the bottom; wrapped and centred, or clipped.
void scrollLabel(benchmark::State& state, CMultiLineTextLabel::LineLayout layout, bool centred)
{
    BenchPlatform platform;
    auto& factory = static_cast<const TestPlatform::TestPlatformFactory&>(*getPlatformFactory());
    const auto lineCount = static_cast<int>(state.range(0));
    std::string text;
    for (int i = 0; i < lineCount; ++i)
        text += i ? "\nab cd" : "ab cd";
    const CRect surface(0, 0, 300, 400);
    auto* frame = new CFrame(surface, nullptr);
    int parent = 0;
    frame->open(&parent);
    const double height = lineCount * 12. + 100.;
    auto* scroll = new CScrollView(surface, CRect(0, 0, 284, height), CScrollView::kVerticalScrollbar, 16.);
    auto* label = new CMultiLineTextLabel(CRect(0, 0, 284, height));
    label->setLineLayout(layout);
    label->setVerticalCentered(centred);
    label->setText(text);
    scroll->addView(label);
    frame->addView(scroll);
    IPlatformFrameCallback* callback = factory.lastFrame->getCallback();
    const auto draw = [&] {
        auto device = factory.makeDeviceContext();
        callback->platformDrawRects(device, 1., {surface});
    };
    draw();
    CScrollbar* bar = scroll->getVerticalScrollbar();
    for (auto _ : state) {
        for (int step = 1; step <= 200; ++step) {
            bar->setValue(static_cast<float>(step) / 200.f);
            scroll->onValueChanged(bar);
            draw();
        }
        state.PauseTiming();
        bar->setValue(0.f);
        scroll->onValueChanged(bar);
        draw();
        state.ResumeTiming();
    }
    frame->close();
    state.counters["lines"] = lineCount;
}

void BM_Draws_ScrolledLabelWrappedCentred(benchmark::State& state)
{
    scrollLabel(state, CMultiLineTextLabel::LineLayout::kWrap, true);
}

void BM_Draws_ScrolledLabelClipped(benchmark::State& state)
{
    scrollLabel(state, CMultiLineTextLabel::LineLayout::kClip, false);
}

} // namespace

BENCHMARK(BM_Draws_ThinStringLists)->Arg(6)->Arg(8)->Arg(10)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_Draws_ScrolledLabelWrappedCentred)->Arg(37500)->Arg(150000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Draws_ScrolledLabelClipped)->Arg(37500)->Arg(150000)->Unit(benchmark::kMillisecond);
