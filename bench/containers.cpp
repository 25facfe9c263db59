// Releasing a container of many views, as a large template's top view goes.
// Cases: BM_Container_<what>.
#include <benchmark/benchmark.h>

#include "lyrgui/lib/cview.h"
#include "lyrgui/lib/cviewcontainer.h"

namespace {

using namespace LYRGUI;

void BM_Container_Release100000Views(benchmark::State& state)
{
    constexpr int kViews = 100000;
    for (auto _ : state) {
        state.PauseTiming();
        auto* container = new CViewContainer(CRect(0, 0, 1000, 1000));
        for (int i = 0; i < kViews; ++i)
            container->addView(new CView(CRect(i % 1000, i / 1000, i % 1000 + 1, i / 1000 + 1)));
        state.ResumeTiming();
        container->release();
    }
    state.counters["views"] = kViews;
}

} // namespace

BENCHMARK(BM_Container_Release100000Views)->Unit(benchmark::kMillisecond);
