// Edits that add entries by name, one after another, to a section that grows with them:
// four times as many should cost about four times as much, not sixteen. Cases:
// BM_Edits_<what>/<entries added>.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <functional>
#include <string>

#include "lyrgui/lib/ccolor.h"
#include "lyrgui/lib/cfontdesc.h"
#include "lyrgui/lib/cview.h"
#include "lyrgui/uidescription/uidescription.h"
#include "bench/benchdocument.h"
#include "bench/benchplatform.h"

namespace {

using namespace LYRGUI;

const std::string kEmpty = "<?xml version=\"1.0\"?>\n<lyrgui-ui-description><colors/><fonts/><custom/>"
                           "</lyrgui-ui-description>\n";

// The names in an order that is not theirs, so that each goes somewhere inside the section.
std::string nameOf(int i, int count) { return "n" + std::to_string((i * 7919) % count); }

void addEach(benchmark::State& state, const std::function<void(UIDescription&, const std::string&)>& add)
{
    Bench::BenchPlatform platform;
    const int count = static_cast<int>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        auto description = Bench::loadDocument(state, kEmpty);
        state.ResumeTiming();
        if (!description)
            return;
        for (int i = 0; i < count; ++i)
            add(*description, nameOf(i, count));
    }
}

void BM_Edits_ChangeColor(benchmark::State& state)
{
    addEach(state, [](UIDescription& d, const std::string& name) { d.changeColor(name, CColor(10, 20, 30)); });
}

void BM_Edits_ChangeFont(benchmark::State& state)
{
    const auto font = adoptNew<CFontDesc>("Arial", 12.);
    addEach(state, [&](UIDescription& d, const std::string& name) { d.changeFont(name, font); });
}

void BM_Edits_CustomAttributes(benchmark::State& state)
{
    addEach(state, [](UIDescription& d, const std::string& name) { d.getCustomAttributes(name, true); });
}

// Gradient views in the two-colour form, each with colours of its own: every view
// names a new gradient of the description.
void BM_Edits_TwoColourGradientViews(benchmark::State& state)
{
    const int count = static_cast<int>(state.range(0));
    std::string xml = "<?xml version=\"1.0\"?>\n<lyrgui-ui-description><gradients/>"
                      "<template name=\"Main\" class=\"CViewContainer\" size=\"100, 100\">";
    for (int i = 0; i < count; ++i) {
        char colors[128];
        snprintf(colors, sizeof colors, "gradient-start-color=\"#%06xff\" gradient-end-color=\"#%06xff\"", i,
                 0xffffff - i);
        xml += std::string("<view class=\"CGradientView\" ") + colors +
               " gradient-start-color-offset=\"0\" gradient-end-color-offset=\"0\"/>";
    }
    xml += "</template></lyrgui-ui-description>\n";
    Bench::BenchPlatform platform;
    for (auto _ : state) {
        state.PauseTiming();
        auto description = Bench::loadDocument(state, xml);
        state.ResumeTiming();
        if (!description)
            return;
        CView* view = description->createView("Main", nullptr);
        if (!view) {
            state.SkipWithError("the template was not built");
            return;
        }
        view->release();
        state.PauseTiming();
        UIDescriptionNameList names;
        description->collectGradientNames(names);
        state.counters["gradients"] = static_cast<double>(names.size());
        description.reset();
        state.ResumeTiming();
    }
}

} // namespace

BENCHMARK(BM_Edits_TwoColourGradientViews)->Arg(500)->Arg(2000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Edits_ChangeFont)->Arg(500)->Arg(2000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Edits_ChangeColor)->Arg(500)->Arg(2000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Edits_CustomAttributes)->Arg(1000)->Arg(4000)->Unit(benchmark::kMillisecond);
