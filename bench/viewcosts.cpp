// Documents whose short values ask views for much: string lists of 65,536 rows,
// segment buttons of many names and labels of many lines, each under many views. A
// round loads the document, builds it, attaches it to a frame of the tests' recording
// platform and draws it twice. The counters give the views built (0 when the build
// was refused) and the heap in use once everything is drawn. Cases:
// BM_ViewCosts_<what>/<size>.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>

#include "bench/benchplatform.h"
#include "lyrgui/lib/cframe.h"
#include "bench/benchdocument.h"
#include "bench/benchframe.h"
#include "lyrgui/uidescription/uidescription.h"
#include "tests/uidescription/documenttext.h"
#include "tests/uidescription/viewswitchdocuments.h"

namespace {

using namespace LYRGUI;

using Bench::BenchPlatform;

std::string document(const std::string& templates)
{
    return "<?xml version=\"1.0\"?>\n<lyrgui-ui-description>" + templates + "</lyrgui-ui-description>\n";
}

using LYRGUI::TestPlatform::repeated;
using LYRGUI::TestPlatform::templateFanOut;

// "L0" holds 2^levels copies of the leaf through `levels` levels of two template views.
std::string doubling(const std::string& leaf, int levels) { return templateFanOut("L", levels, leaf + "/>"); }

// 64 copies of the leaf under "L0".
std::string sixtyFour(const std::string& leaf) { return doubling(leaf, 6); }

void buildAttachDraw(benchmark::State& state, const std::string& text)
{
    BenchPlatform platform;
    size_t views = 0;
    size_t heap = 0;
    for (auto _ : state) {
        auto description = Bench::loadDocument(state, text);
        if (!description)
            break;
        const Bench::DrawnRound round =
            Bench::attachAndPaintTwice(state, *description, "L0", CRect(0, 0, 400, 300), true);
        views = round.views;
        heap = round.heap;
    }
    state.counters["views"] = static_cast<double>(views);
    state.counters["heapMB"] = static_cast<double>(heap) / (1024. * 1024.);
    state.counters["documentKB"] = static_cast<double>(text.size()) / 1024.;
}

// 2^levels lists of 65,536 rows.
void BM_ViewCosts_StringLists(benchmark::State& state)
{
    const auto levels = static_cast<int>(state.range(0));
    buildAttachDraw(state, document(doubling("class=\"CStringListControl\" size=\"100, 200\" max-value=\"65535\"",
                                             levels)));
}

// 64 buttons of that many segment names.
void BM_ViewCosts_SegmentNames(benchmark::State& state)
{
    const std::string names = repeated("a", state.range(0), ",");
    buildAttachDraw(state, document(sixtyFour("class=\"CSegmentButton\" size=\"200, 20\" segment-names=\"" +
                                              names + "\"")));
}

// One button of that many segment names.
void BM_ViewCosts_SegmentNamesOnce(benchmark::State& state)
{
    const std::string names = repeated("a", state.range(0), ",");
    buildAttachDraw(state, document("<template name=\"L0\" class=\"CSegmentButton\" size=\"200, 20\" "
                                    "segment-names=\"" + names + "\"/>"));
}

// 64 labels of that many lines.
void BM_ViewCosts_TitleLines(benchmark::State& state)
{
    // Line feeds written as character references, as the document text holds them.
    const std::string title = repeated("a", state.range(0), "&#10;");
    buildAttachDraw(state, document(sixtyFour("class=\"CMultiLineTextLabel\" size=\"100, 20\" title=\"" +
                                              title + "\"")));
}

// 64 labels of that many lines, each line within the view's height.
void BM_ViewCosts_TallTitleLines(benchmark::State& state)
{
    const std::string title = repeated("a", state.range(0), "&#10;");
    buildAttachDraw(state, document(sixtyFour("class=\"CMultiLineTextLabel\" size=\"100, 2000000\" title=\"" +
                                              title + "\"")));
}

} // namespace

BENCHMARK(BM_ViewCosts_StringLists)->Arg(10)->Arg(12)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_ViewCosts_SegmentNames)->Arg(50000)->Arg(200000)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_ViewCosts_SegmentNamesOnce)->Arg(50000)->Arg(200000)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_ViewCosts_TitleLines)->Arg(37500)->Arg(150000)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_ViewCosts_TallTitleLines)->Arg(37500)->Arg(150000)->Unit(benchmark::kMillisecond)->Iterations(1);
