// Steps whose cost lies in leaving or joining a shared list: VU meters leaving the idle
// updater, string lists leaving their scroll view's listeners, shadow containers the
// frame's scale-factor listeners, view-switch containers the listeners of the one
// control they follow, and the animations of a frame's animator while view switches
// turn pages and a row-column view lays out with animation. Each document is built,
// attached to an open frame of the tests' recording platform and drawn outside the
// timing. Cases: BM_Listeners_<what>/<size>.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>

#include "bench/benchdocument.h"
#include "bench/benchframe.h"
#include "bench/benchplatform.h"
#include "lyrgui/lib/cdrawcontext.h"
#include "lyrgui/lib/cframe.h"
#include "lyrgui/lib/controls/ccontrol.h"
#include "lyrgui/lib/crowcolumnview.h"
#include "lyrgui/lib/cviewcontainer.h"
#include "lyrgui/uidescription/uidescription.h"
#include "tests/gui/support/testplatformfactory.h"
#include "tests/uidescription/documenttext.h"
#include "tests/uidescription/viewswitchdocuments.h"

namespace {

using namespace LYRGUI;

using Bench::BenchPlatform;
using TestPlatform::repeated;
using TestPlatform::switchDocument;
using TestPlatform::templateFanOut;

TestPlatform::TestPlatformFactory& testFactory() { return TestPlatform::TestPlatformFactory::get(); }

using Attached = Bench::AttachedTop;

// Attached outside the timing, which it leaves paused; null (the case skipped) without "Top".
std::unique_ptr<Attached> attachPaused(benchmark::State& state, UIDescription& description, size_t& views)
{
    state.PauseTiming();
    auto attached = std::make_unique<Attached>(description);
    views = attached->views;
    if (!attached->top) {
        state.SkipWithError("no view");
        return nullptr;
    }
    return attached;
}

// "Top" holding 2^levels leaves through levels of two template views.
std::string fanOutDocument(int levels, const std::string& leaf)
{
    return switchDocument("<template name=\"Top\" class=\"CViewContainer\" size=\"400, 400\">"
                          "<view class=\"CKnob\" size=\"10, 10\" control-tag=\"Gain\"/>"
                          "<view template=\"L0\"/></template>" +
                          templateFanOut("L", levels, leaf));
}

// Attaches and draws the document outside the timing, times taking it off the frame.
void timeDetach(benchmark::State& state, const std::string& document)
{
    BenchPlatform platform;
    auto description = Bench::loadDocument(state, document);
    if (!description)
        return;
    size_t views = 0;
    for (auto _ : state) {
        auto attached = attachPaused(state, *description, views);
        if (!attached)
            break;
        state.ResumeTiming();
        attached->detach();
        state.PauseTiming();
        attached.reset();
        state.ResumeTiming();
    }
    state.counters["views"] = static_cast<double>(views);
    state.counters["documentKB"] = static_cast<double>(document.size()) / 1024.;
}

// 2^levels plain views: what the steps below cost without a list to leave.
void BM_Listeners_PlainViewsDetach(benchmark::State& state)
{
    timeDetach(state, fanOutDocument(static_cast<int>(state.range(0)), "class=\"CView\" size=\"10, 10\"/>"));
}

// 2^levels VU meters, each on the idle updater while attached.
void BM_Listeners_VuMetersDetach(benchmark::State& state)
{
    timeDetach(state, fanOutDocument(static_cast<int>(state.range(0)), "class=\"CVuMeter\" size=\"10, 10\"/>"));
}

// That many string lists, children of one scroll view, each listening to its size.
void BM_Listeners_StringListsInOneScrollView(benchmark::State& state)
{
    const std::string list = "<view class=\"CStringListControl\" size=\"100, 20\"/>";
    timeDetach(state, switchDocument("<template name=\"Top\" class=\"CScrollView\" size=\"400, 400\" "
                                     "container-size=\"400, 4000\">" +
                                     repeated(list, static_cast<size_t>(state.range(0)), "") + "</template>"));
}

// 2^levels small shadow containers, each listening to the frame's scale factor.
void BM_Listeners_ShadowContainers(benchmark::State& state)
{
    timeDetach(state, fanOutDocument(static_cast<int>(state.range(0)),
                                     "class=\"CShadowViewContainer\" size=\"10, 10\"/>"));
}

// 2^levels view-switch containers, all listening to the one knob of Top.
void BM_Listeners_ViewSwitchesSharingOneControl(benchmark::State& state)
{
    timeDetach(state, fanOutDocument(static_cast<int>(state.range(0)),
                                     "class=\"UIViewSwitchContainer\" size=\"10, 10\" animation-time=\"0\" "
                                     "template-switch-control=\"Gain\" template-names=\"P\"/>"
                                     "<template name=\"P\" class=\"CView\" size=\"10, 10\"/>"));
}

// 2^levels view-switch containers of the built-in fade, all turned by the one knob of
// Top to the second page and back, each turn with 200 ms of timers; then taken off the
// frame in the middle of a turn.
void BM_Listeners_ViewSwitchesTurnedByOneKnob(benchmark::State& state)
{
    BenchPlatform platform;
    auto description = Bench::loadDocument(
        state, fanOutDocument(static_cast<int>(state.range(0)),
                              "class=\"UIViewSwitchContainer\" size=\"10, 10\" "
                              "template-switch-control=\"Gain\" template-names=\"P,Q\"/>"
                              "<template name=\"P\" class=\"CView\" size=\"10, 10\"/>"
                              "<template name=\"Q\" class=\"CView\" size=\"10, 10\"/>"));
    if (!description)
        return;
    size_t views = 0;
    for (auto _ : state) {
        auto attached = attachPaused(state, *description, views);
        if (!attached)
            break;
        auto* knob = dynamic_cast<CControl*>(attached->top->asViewContainer()->getView(0));
        if (!knob) {
            state.SkipWithError("no knob");
            break;
        }
        state.ResumeTiming();
        for (float value : {1.f, 0.f, 1.f}) {
            knob->setValueNormalized(value);
            knob->valueChanged();
            if (value == 0.f)
                testFactory().advance(200);
        }
        attached->detach();
        state.PauseTiming();
        attached.reset();
        state.ResumeTiming();
    }
    state.counters["views"] = static_cast<double>(views);
}

// A row-column view of that many children laid out again with animation while
// attached (its spacing changes), then 300 ms of timers.
void BM_Listeners_RowColumnAnimatedLayout(benchmark::State& state)
{
    BenchPlatform platform;
    const std::string child = "<view class=\"CView\" size=\"10, 2\"/>";
    auto description = Bench::loadDocument(
        state, switchDocument("<template name=\"Top\" class=\"CViewContainer\" size=\"400, 400\">"
                              "<view class=\"CRowColumnView\" size=\"400, 400\" animate-view-resizing=\"true\">" +
                              repeated(child, static_cast<size_t>(state.range(0)), "") + "</view></template>"));
    if (!description)
        return;
    size_t views = 0;
    for (auto _ : state) {
        auto attached = attachPaused(state, *description, views);
        if (!attached)
            break;
        auto* rows = dynamic_cast<CRowColumnView*>(attached->top->asViewContainer()->getView(0));
        if (!rows) {
            state.SkipWithError("no row-column view");
            break;
        }
        state.ResumeTiming();
        rows->setSpacing(1.);
        testFactory().advance(300);
        state.PauseTiming();
        attached.reset();
        state.ResumeTiming();
    }
    state.counters["views"] = static_cast<double>(views);
}

} // namespace

BENCHMARK(BM_Listeners_PlainViewsDetach)->Arg(13)->Arg(15)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Listeners_VuMetersDetach)->Arg(13)->Arg(15)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Listeners_StringListsInOneScrollView)->Arg(10000)->Arg(40000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Listeners_ShadowContainers)->Arg(13)->Arg(15)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Listeners_ViewSwitchesSharingOneControl)->Arg(13)->Arg(15)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Listeners_ViewSwitchesTurnedByOneKnob)->Arg(12)->Arg(14)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Listeners_RowColumnAnimatedLayout)->Arg(1600)->Arg(6400)->Unit(benchmark::kMillisecond);
