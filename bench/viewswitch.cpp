// Attaching chains of view-switch pages, each page a container showing the next: the
// pages are built while the chain attaches, and the cost grows with the pages built.
// Chains past the nesting bound stop there. Cases: BM_ViewSwitch_<what>/<pages>.
#include <benchmark/benchmark.h>

#include <string>

#include "lyrgui/lib/cviewcontainer.h"
#include "lyrgui/uidescription/contentproviders.h"
#include "lyrgui/uidescription/uidescription.h"

namespace {

using namespace LYRGUI;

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
    MemoryContentProvider provider(document.data(), static_cast<uint32_t>(document.size()));
    auto description = adoptNew<UIDescription>(&provider);
    if (!description->load()) {
        state.SkipWithError("the document did not load");
        return;
    }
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

} // namespace

BENCHMARK(BM_ViewSwitch_AttachChain)->Arg(60)->Arg(240)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ViewSwitch_AttachWholeChain)->Arg(1000)->Arg(4000)->Unit(benchmark::kMillisecond);
