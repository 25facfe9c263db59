// Attaching chains of view-switch pages, each page a container showing the next: the
// pages are built while the chain attaches, and the cost grows with the pages built.
// Chains past the nesting bound stop there. Containers with long lists of page names,
// built, attached to an open frame of the tests' recording platform and drawn; and
// pages turned beside a large main build. Cases: BM_ViewSwitch_<what>/<size>.
#include <benchmark/benchmark.h>

#include <string>

#include "bench/benchplatform.h"
#include "lyrgui/lib/cdrawcontext.h"
#include "lyrgui/lib/cframe.h"
#include "lyrgui/lib/controls/ccontrol.h"
#include "lyrgui/lib/cviewcontainer.h"
#include "bench/benchdocument.h"
#include "bench/benchframe.h"
#include "lyrgui/uidescription/uidescription.h"
#include "lyrgui/uidescription/uiviewswitchcontainer.h"
#include "tests/gui/support/recordingdevicecontext.h"
#include "tests/gui/support/testplatformfactory.h"
#include "tests/uidescription/viewswitchdocuments.h"

namespace {

using namespace LYRGUI;

using Bench::BenchPlatform;
using Bench::loadDocument;
using Bench::heapBytes;

using TestPlatform::flatTemplate;
using TestPlatform::knobAndPages;
using TestPlatform::switchDocument;
using TestPlatform::templateFanOut;

// Template Ti a view-switch container showing T(i+1), following the knob of "Top";
// templates up to `templates`, so that chains of any length share one document size.
std::string pageChain(int pages, int templates)
{
    std::string text = "<?xml version=\"1.0\"?>\n<lyrgui-ui-description>"
                       "<control-tags><control-tag name=\"Gain\" tag=\"5\"/></control-tags>"
                       "<template name=\"Top\" class=\"CViewContainer\" size=\"400, 400\">"
                       "<view class=\"CKnob\" size=\"10, 10\" control-tag=\"Gain\"/>"
                       "<view template=\"T0\"/></template>";
    for (int i = 0; i < templates; ++i) {
        const bool last = i == pages;
        text += "<template name=\"T" + std::to_string(i) + "\" class=\"" +
                (last ? std::string("CView") : std::string("UIViewSwitchContainer")) +
                "\" size=\"300, 300\" animation-time=\"0\" template-switch-control=\"Gain\" "
                "template-names=\"T" + std::to_string(i + 1) + "\"/>";
    }
    return text + "</lyrgui-ui-description>\n";
}

// Builds "Top" and attaches it to a container that is attached itself (no frame), so
// that every page is built; removed and released outside the timing.
void attachChain(benchmark::State& state, int pages, int templates)
{
    const std::string document = pageChain(pages, templates);
    auto description = loadDocument(state, document);
    if (!description)
        return;
    auto outer = adoptNew<CViewContainer>(CRect(0, 0, 400, 400));
    auto host = adoptNew<CViewContainer>(CRect(0, 0, 400, 400));
    host->onAttached(outer);
    size_t levels = 0;
    for (auto _ : state) {
        CView* top = description->createView("Top", nullptr);
        if (!top) {
            state.SkipWithError("no view");
            break;
        }
        host->addView(top);
        state.PauseTiming();
        levels = 0;
        for (CView* view = top; view;) {
            ++levels;
            const CViewContainer* container = view->asViewContainer();
            view = container && container->getNbViews() > 0 ? container->getView(container->getNbViews() - 1)
                                                            : nullptr;
        }
        host->removeAll();
        state.ResumeTiming();
    }
    host->onRemoved(outer);
    state.counters["levels"] = static_cast<double>(levels);
}

// Chains inside the nesting bound, in one document of 256 templates.
void BM_ViewSwitch_AttachChain(benchmark::State& state)
{
    attachChain(state, static_cast<int>(state.range(0)), 256);
}

// Chains of the length the document holds: past the bound they stop there.
void BM_ViewSwitch_AttachWholeChain(benchmark::State& state)
{
    const auto pages = static_cast<int>(state.range(0));
    attachChain(state, pages, pages + 1);
}

// 128 containers, each naming the one page P `names` times, built, attached, drawn and
// removed; the heap the attached tree holds is a counter.
void BM_ViewSwitch_PageNames(benchmark::State& state)
{
    BenchPlatform platform;
    std::string names = "P";
    for (int64_t i = 1; i < state.range(0); ++i)
        names += ",P";
    auto description = loadDocument(
        state, switchDocument("<template name=\"Top\" class=\"CViewContainer\" size=\"400, 400\">"
                              "<view class=\"CKnob\" size=\"10, 10\" control-tag=\"Gain\"/>"
                              "<view template=\"N0\"/></template>"
                              "<template name=\"P\" class=\"CView\" size=\"10, 10\"/>" +
                              templateFanOut("N", 7,
                                     "class=\"UIViewSwitchContainer\" size=\"30, 30\" animation-time=\"0\" "
                                     "template-switch-control=\"Gain\" template-names=\"" + names + "\"/>")));
    if (!description)
        return;
    Bench::OpenFrame frame;
    double held = 0;
    for (auto _ : state) {
        const size_t before = heapBytes();
        CView* top = description->createView("Top", nullptr);
        if (!top) {
            state.SkipWithError("no view");
            break;
        }
        frame->addView(top);
        frame.draw(CRect(0, 0, 400, 400));
        held = static_cast<double>(heapBytes() - before);
        frame->removeView(top, true);
    }
    state.counters["names"] = static_cast<double>(state.range(0));
    state.counters["held_bytes"] = held;
}

// The main build holds 16,386 views; the knob turns its container from page P to page Q
// and back, flat pages of the given views. Two pages of more than 41,807 views would pass
// the view bound together, not one by one.
void BM_ViewSwitch_TurnPages(benchmark::State& state)
{
    BenchPlatform platform;
    const auto pageViews = static_cast<size_t>(state.range(0));
    auto description = loadDocument(
        state, switchDocument(knobAndPages("P,Q", 0, "<view template=\"M0\"/>") +
                              templateFanOut("M", 13, "class=\"CView\" size=\"1, 1\"/>") +
                              flatTemplate("P", pageViews) + flatTemplate("Q", pageViews)));
    if (!description)
        return;
    Bench::OpenFrame frame;
    CView* top = frame.attach(state, *description, "Top");
    if (!top)
        return;
    auto* knob = dynamic_cast<CControl*>(top->asViewContainer()->getView(0));
    auto* container = dynamic_cast<UIViewSwitchContainer*>(top->asViewContainer()->getView(1));
    int64_t turned = 0;
    float value = 0.f;
    for (auto _ : state) {
        const int32_t shown = container->getCurrentViewIndex();
        knob->setValueNormalized(value);
        knob->valueChanged();
        turned += container->getCurrentViewIndex() != shown;
        value = 1.f - value;
    }
    frame->removeAll();
    state.counters["page_views"] = pageViews;
    state.counters["turned"] = benchmark::Counter(static_cast<double>(turned), benchmark::Counter::kAvgIterations);
}

} // namespace

BENCHMARK(BM_ViewSwitch_AttachChain)->Arg(60)->Arg(240)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ViewSwitch_AttachWholeChain)->Arg(1000)->Arg(4000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ViewSwitch_PageNames)->Arg(25000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ViewSwitch_TurnPages)->Arg(10500)->Arg(42000)->Unit(benchmark::kMillisecond);
