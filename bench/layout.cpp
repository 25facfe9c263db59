// Layout steps over many views, each on a document built and attached to an open frame
// of the tests' recording platform: a resize of a deep chain of autosizing containers,
// a split view sized after its children exist (by a template reference's size or
// separator width, a row-column view that stretches it, or an autosized view-switch
// page), Tab through the controls of one container, and removing them from the end.
// Cases: BM_Layout_<what>/<size>.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>

#include "bench/benchdocument.h"
#include "bench/benchframe.h"
#include "bench/benchplatform.h"
#include "lyrgui/lib/cframe.h"
#include "lyrgui/lib/cviewcontainer.h"
#include "lyrgui/uidescription/uidescription.h"
#include "tests/uidescription/documenttext.h"
#include "tests/uidescription/viewswitchdocuments.h"

namespace {

using namespace LYRGUI;

using Bench::BenchPlatform;
using Bench::countViews;
using Bench::loadDocument;
using TestPlatform::knobAndPages;
using TestPlatform::repeated;
using TestPlatform::switchDocument;

std::string document(const std::string& templates)
{
    return "<?xml version=\"1.0\"?>\n<lyrgui-ui-description>" + templates + "</lyrgui-ui-description>\n";
}

// An open frame of the recording platform for the length of a round.
struct OpenFrame : Bench::OpenFrame {
    OpenFrame() : Bench::OpenFrame(CRect(0, 0, 1000, 1000)) {}
};

// "D0": `levels` containers each inside the one before, each holding a block of 400
// views beside the next level; everything follows every edge.
std::string deepChain(int levels)
{
    const std::string all = " autosize=\"left right top bottom\"";
    std::string templates = "<template name=\"Block\" class=\"CViewContainer\" size=\"400, 400\"" + all + ">" +
                            repeated("<view class=\"CView\" size=\"10, 10\"" + all + "/>", 400, "") +
                            "</template>";
    for (int i = 0; i < levels; ++i) {
        templates += "<template name=\"D" + std::to_string(i) + "\" class=\"CViewContainer\" size=\"400, 400\"" +
                     all + "><view template=\"Block\"/>";
        if (i + 1 < levels)
            templates += "<view template=\"D" + std::to_string(i + 1) + "\"/>";
        templates += "</template>";
    }
    return document(templates);
}

// "D0": as many blocks side by side in one container, for the cost of as many views
// without the depth.
std::string flatBlocks(int blocks)
{
    const std::string all = " autosize=\"left right top bottom\"";
    return document("<template name=\"Block\" class=\"CViewContainer\" size=\"400, 400\"" + all + ">" +
                    repeated("<view class=\"CView\" size=\"10, 10\"" + all + "/>", 400, "") +
                    "</template><template name=\"D0\" class=\"CViewContainer\" size=\"400, 400\">" +
                    repeated("<view template=\"Block\"/>", static_cast<size_t>(blocks), "") + "</template>");
}

// Resizes "D0", attached, by a pixel each way and back.
void resizeTop(benchmark::State& state, const std::string& text)
{
    BenchPlatform platform;
    auto description = loadDocument(state, text);
    if (!description)
        return;
    OpenFrame frame;
    CView* top = description->createView("D0", nullptr);
    if (!top) {
        state.SkipWithError("no view");
        return;
    }
    frame->addView(top);
    bool grown = false;
    for (auto _ : state) {
        grown = !grown;
        top->setViewRect(grown ? CRect(0, 0, 401, 401) : CRect(0, 0, 400, 400));
    }
    state.counters["views"] = static_cast<double>(countViews(top));
    state.counters["documentKB"] = static_cast<double>(text.size()) / 1024.;
}

void BM_Layout_ResizeDeepChain(benchmark::State& state) { resizeTop(state, deepChain(static_cast<int>(state.range(0)))); }

void BM_Layout_ResizeFlatBlocks(benchmark::State& state) { resizeTop(state, flatBlocks(static_cast<int>(state.range(0)))); }

// A split view of `children` children (views and the separators between them) in "Split".
std::string splitTemplate(int64_t children, const std::string& more = "")
{
    const int64_t views = (children + 1) / 2;
    return "<template name=\"Split\" class=\"CSplitView\" size=\"200, 20000\" orientation=\"vertical\" "
           "separator-width=\"1\"" + more + ">" +
           repeated("<view class=\"CView\" size=\"200, 1\"/>", static_cast<size_t>(views), "") + "</template>";
}

// Builds "Top" and attaches it to an open frame, each round.
void buildAndAttach(benchmark::State& state, const std::string& text)
{
    BenchPlatform platform;
    auto description = loadDocument(state, text);
    if (!description)
        return;
    size_t views = 0;
    for (auto _ : state) {
        state.PauseTiming();
        {
            OpenFrame frame;
            state.ResumeTiming();
            CView* top = description->createView("Top", nullptr);
            if (!top) {
                state.SkipWithError("no view");
                break;
            }
            frame->addView(top);
            state.PauseTiming();
            views = countViews(top);
        }
        state.ResumeTiming();
    }
    state.counters["views"] = static_cast<double>(views);
    state.counters["documentKB"] = static_cast<double>(text.size()) / 1024.;
}

void BM_Layout_SplitSizeOnReference(benchmark::State& state)
{
    buildAndAttach(state, document(splitTemplate(state.range(0)) +
                                   "<template name=\"Top\" class=\"CViewContainer\" size=\"400, 400\">"
                                   "<view template=\"Split\" size=\"300, 20000\"/></template>"));
}

void BM_Layout_SplitSeparatorWidthOnReference(benchmark::State& state)
{
    buildAndAttach(state, document(splitTemplate(state.range(0)) +
                                   "<template name=\"Top\" class=\"CViewContainer\" size=\"400, 400\">"
                                   "<view template=\"Split\" separator-width=\"2\"/></template>"));
}

void BM_Layout_SplitInStretchingRowColumn(benchmark::State& state)
{
    buildAndAttach(state, document(splitTemplate(state.range(0)) +
                                   "<template name=\"Top\" class=\"CRowColumnView\" size=\"400, 20000\" "
                                   "row-style=\"true\" equal-size-layout=\"stretch\">"
                                   "<view template=\"Split\"/></template>"));
}

void BM_Layout_SplitAsAutosizedPage(benchmark::State& state)
{
    buildAndAttach(state, switchDocument(splitTemplate(state.range(0), " autosize=\"left right top bottom\"") +
                                         knobAndPages("Split", 0)));
}

// "Top": one container of that many sliders, each wanting focus.
std::string controlsDocument(int64_t controls)
{
    return document("<template name=\"Top\" class=\"CViewContainer\" size=\"400, 400\">" +
                    repeated("<view class=\"CSlider\" size=\"10, 10\"/>", static_cast<size_t>(controls), "") +
                    "</template>");
}

// Tab from the first control to the last.
void BM_Layout_TabThroughOneContainer(benchmark::State& state)
{
    BenchPlatform platform;
    const std::string text = controlsDocument(state.range(0));
    auto description = loadDocument(state, text);
    if (!description)
        return;
    OpenFrame frame;
    frame->platformOnActivate(true);
    CView* top = description->createView("Top", nullptr);
    if (!top) {
        state.SkipWithError("no view");
        return;
    }
    frame->addView(top);
    const auto controls = static_cast<int>(state.range(0));
    for (auto _ : state) {
        frame->setFocusView(nullptr);
        for (int i = 0; i < controls; ++i)
            frame->focusNextView(nullptr, false);
    }
    state.counters["views"] = static_cast<double>(countViews(top));
}

// Every control removed from the end, one by one.
void BM_Layout_RemoveFromTheEnd(benchmark::State& state)
{
    BenchPlatform platform;
    const std::string text = controlsDocument(state.range(0));
    auto description = loadDocument(state, text);
    if (!description)
        return;
    for (auto _ : state) {
        state.PauseTiming();
        {
            OpenFrame frame;
            CView* top = description->createView("Top", nullptr);
            if (!top) {
                state.SkipWithError("no view");
                break;
            }
            frame->addView(top);
            CViewContainer* container = top->asViewContainer();
            state.ResumeTiming();
            for (uint32_t n = container->getNbViews(); n > 0; --n)
                container->removeView(container->getView(n - 1), true);
            state.PauseTiming();
        }
        state.ResumeTiming();
    }
}

} // namespace

BENCHMARK(BM_Layout_ResizeDeepChain)->Arg(60)->Arg(240)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Layout_ResizeFlatBlocks)->Arg(60)->Arg(240)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Layout_SplitSizeOnReference)->Arg(2500)->Arg(10000)->Arg(40000)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_Layout_SplitSeparatorWidthOnReference)->Arg(2500)->Arg(10000)->Arg(40000)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_Layout_SplitInStretchingRowColumn)->Arg(2500)->Arg(10000)->Arg(40000)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_Layout_SplitAsAutosizedPage)->Arg(2500)->Arg(10000)->Arg(40000)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_Layout_TabThroughOneContainer)->Arg(4096)->Arg(16384)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_Layout_RemoveFromTheEnd)->Arg(4096)->Arg(16384)->Unit(benchmark::kMillisecond)->Iterations(1);
