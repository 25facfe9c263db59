// Documents whose shadow containers and bitmap filters would make far more pixels than
// an editor shows or a bitmap holds: each round loads the document, builds its editor,
// attaches it to a 400 x 400 frame of the tests' recording platform, draws the frame
// once and removes the editor again. maxrss_MB is the process's peak resident size, so
// run one case at a time to read it. Cases: BM_ShadowsAndFilters_<what>/<side>; the
// stacked shadows by levels of doubling, the scrolled one by steps and blur size.
#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <cstdint>
#include <string>

#include "bench/benchplatform.h"
#include "lyrgui/lib/cframe.h"
#include "bench/benchdocument.h"
#include "bench/benchframe.h"
#include "lyrgui/uidescription/uidescription.h"
#include "lyrgui/lib/cscrollview.h"
#include "tests/gui/support/testplatformfactory.h"
#include "tests/uidescription/viewswitchdocuments.h"

namespace {

using namespace LYRGUI;

const CRect kSurface(0, 0, 400, 400);

// The recording platform for the length of a case, with a 64 x 64 image "source.png".
class BenchPlatform : public Bench::BenchPlatform {
public:
    BenchPlatform() { TestPlatform::TestPlatformFactory::get().addBitmapResource("source.png", CPoint(64, 64)); }
};

std::string document(const std::string& bitmaps, const std::string& views)
{
    return "<?xml version=\"1.0\"?>\n<lyrgui-ui-description version=\"1\"><bitmaps>" + bitmaps +
           "</bitmaps><template name=\"Editor\" class=\"CViewContainer\" size=\"400, 400\">" + views +
           "</template></lyrgui-ui-description>\n";
}

std::string shadowView(int x, int y, int side)
{
    return "<view class=\"CShadowViewContainer\" origin=\"" + std::to_string(x) + ", " + std::to_string(y) +
           "\" size=\"" + std::to_string(side) + ", " + std::to_string(side) +
           "\" shadow-offset=\"2, 2\"><view class=\"CViewContainer\" origin=\"10, 10\" size=\"50, 50\" "
           "background-color=\"~ BlackCColor\"/></view>";
}

std::string scaledBitmap(const std::string& name, int side, int blurs)
{
    std::string text = "<bitmap name=\"" + name + "\" path=\"source.png\"><filter name=\"Scale Linear\">"
                       "<property name=\"OutputRect\" value=\"0, 0, " + std::to_string(side) + ", " +
                       std::to_string(side) + "\"/></filter>";
    for (int i = 0; i < blurs; ++i)
        text += "<filter name=\"Box Blur\"><property name=\"Radius\" value=\"4\"/></filter>";
    return text + "</bitmap>";
}

double maxResidentMegabytes()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.;
}

void buildAttachAndDraw(benchmark::State& state, const std::string& text)
{
    BenchPlatform platform;
    auto& factory = TestPlatform::TestPlatformFactory::get();
    Bench::OpenFrame frame(kSurface);
    for (auto _ : state) {
        auto description = Bench::loadDocument(state, text);
        if (!description)
            break;
        CView* editor = description->createView("Editor", nullptr);
        if (!editor) {
            state.SkipWithError("no editor");
            break;
        }
        frame->addView(editor);
        frame.paint(kSurface);
        frame->removeView(editor, true);
        // The recording frame keeps what it was asked for: forgotten between rounds.
        state.PauseTiming();
        factory.lastFrame->clearRecords();
        factory.bitmapRequests.clear();
        state.ResumeTiming();
    }
    state.counters["bytes"] = static_cast<double>(text.size());
    state.counters["maxrss_MB"] = maxResidentMegabytes();
}

// One shadow container of side x side in the editor.
void BM_ShadowsAndFilters_OneShadow(benchmark::State& state)
{
    const auto side = static_cast<int>(state.range(0));
    buildAttachAndDraw(state, document("", shadowView(0, 0, side)));
}

// Sixteen shadow containers of side x side, overlapping in the editor.
void BM_ShadowsAndFilters_SixteenShadows(benchmark::State& state)
{
    const auto side = static_cast<int>(state.range(0));
    std::string views;
    for (int i = 0; i < 16; ++i)
        views += shadowView(i % 4 * 100, i / 4 * 100, side);
    buildAttachAndDraw(state, document("", views));
}

// A bitmap scaled to side x side and blurred sixteen times, the editor's background.
void BM_ShadowsAndFilters_FilterChain(benchmark::State& state)
{
    const auto side = static_cast<int>(state.range(0));
    const std::string views = "<view class=\"CViewContainer\" origin=\"0, 0\" size=\"400, 400\" bitmap=\"chain\"/>";
    buildAttachAndDraw(state, document(scaledBitmap("chain", side, 16), views));
}

// Sixteen bitmaps, each scaled to side x side, one per view.
void BM_ShadowsAndFilters_SixteenFilteredBitmaps(benchmark::State& state)
{
    const auto side = static_cast<int>(state.range(0));
    std::string bitmaps;
    std::string views;
    for (int i = 0; i < 16; ++i) {
        std::string name = "b";
        name += std::to_string(i);
        bitmaps += scaledBitmap(name, side, 0);
        views += "<view class=\"CView\" origin=\"" + std::to_string(i % 4 * 100) + ", " +
                 std::to_string(i / 4 * 100) + "\" size=\"100, 100\" bitmap=\"" + name + "\"/>";
    }
    buildAttachAndDraw(state, document(bitmaps, views));
}

// Sixteen shadow containers of side x side and a blur of 590, overlapping in the editor.
void BM_ShadowsAndFilters_SixteenWideBlurs(benchmark::State& state)
{
    const auto side = std::to_string(state.range(0));
    std::string views;
    for (int i = 0; i < 16; ++i)
        views += "<view class=\"CShadowViewContainer\" origin=\"" + std::to_string(i % 4 * 100) + ", " +
                 std::to_string(i / 4 * 100) + "\" size=\"" + side + ", " + side +
                 "\" shadow-blur-size=\"590\"><view class=\"CViewContainer\" origin=\"10, 10\" "
                 "size=\"50, 50\" background-color=\"~ BlackCColor\"/></view>";
    buildAttachAndDraw(state, document("", views));
}

// 2^levels shadow containers of 400 x 400 and a blur of 2 stacked in the editor, through
// levels of two template references each.
void BM_ShadowsAndFilters_StackedShadows(benchmark::State& state)
{
    const auto levels = static_cast<int>(state.range(0));
    const std::string text =
        "<?xml version=\"1.0\"?>\n<lyrgui-ui-description version=\"1\">"
        "<template name=\"Editor\" class=\"CViewContainer\" size=\"400, 400\"><view template=\"L0\"/>"
        "</template>" +
        TestPlatform::templateFanOut("L", levels,
                                     "class=\"CShadowViewContainer\" size=\"400, 400\" shadow-blur-size=\"2\">"
                                     "<view class=\"CViewContainer\" origin=\"10, 10\" size=\"50, 50\" "
                                     "background-color=\"~ BlackCColor\"/></template>") +
        "</lyrgui-ui-description>\n";
    buildAttachAndDraw(state, text);
    state.counters["shadows"] = static_cast<double>(1 << levels);
}

// A 4,000 x 10,000 shadow container of a blur of range(1) in a 400 x 400 scroll view,
// scrolled down in range(0) steps of 50 pixels, the frame drawn after each: the
// offscreens a round makes.
void BM_ShadowsAndFilters_ScrolledShadow(benchmark::State& state)
{
    const auto steps = static_cast<int>(state.range(0));
    std::string children;
    for (int y = 0; y < 10000; y += 500)
        children += "<view class=\"CViewContainer\" origin=\"" + std::to_string(y % 3000) + ", " +
                    std::to_string(y) + "\" size=\"300, 200\" background-color=\"~ BlackCColor\"/>";
    const std::string views =
        "<view class=\"CScrollView\" origin=\"0, 0\" size=\"400, 400\" container-size=\"4000, 10000\" "
        "horizontal-scrollbar=\"false\" vertical-scrollbar=\"false\" bordered=\"false\">"
        "<view class=\"CShadowViewContainer\" origin=\"0, 0\" size=\"4000, 10000\" shadow-blur-size=\"" +
        std::to_string(state.range(1)) + "\">" + children + "</view></view>";
    const std::string text = document("", views);
    BenchPlatform platform;
    auto& factory = TestPlatform::TestPlatformFactory::get();
    Bench::OpenFrame frame(kSurface);
    size_t offscreens = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto description = Bench::loadDocument(state, text);
        CView* editor = description ? description->createView("Editor", nullptr) : nullptr;
        auto* container = editor ? dynamic_cast<CViewContainer*>(editor) : nullptr;
        auto* scrollView = container ? dynamic_cast<CScrollView*>(container->getView(0)) : nullptr;
        if (!scrollView) {
            state.SkipWithError("no scroll view");
            if (editor)
                editor->release();
            break;
        }
        frame->addView(editor);
        frame.paint(kSurface);
        factory.bitmapRequests.clear();
        state.ResumeTiming();
        for (int i = 1; i <= steps; ++i) {
            scrollView->getScrollContainer()->setScrollOffset(CPoint(0, 50. * i));
            frame.paint(kSurface);
        }
        state.PauseTiming();
        offscreens = factory.bitmapRequests.size();
        frame->removeView(editor, true);
        factory.lastFrame->clearRecords();
        factory.bitmapRequests.clear();
        state.ResumeTiming();
    }
    state.counters["offscreens"] = static_cast<double>(offscreens);
    state.counters["s_per_step"] = benchmark::Counter(static_cast<double>(steps),
                                                       benchmark::Counter::kIsIterationInvariantRate |
                                                           benchmark::Counter::kInvert);
}

} // namespace

BENCHMARK(BM_ShadowsAndFilters_OneShadow)->Arg(8192)->Arg(16384)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ShadowsAndFilters_SixteenShadows)->Arg(1024)->Arg(2048)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ShadowsAndFilters_FilterChain)->Arg(2048)->Arg(4096)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ShadowsAndFilters_SixteenFilteredBitmaps)->Arg(2048)->Arg(4096)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ShadowsAndFilters_SixteenWideBlurs)->Arg(1000)->Arg(4000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ShadowsAndFilters_StackedShadows)->Arg(11)->Arg(13)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ShadowsAndFilters_ScrolledShadow)
    ->Args({50, 40})
    ->Args({200, 40})
    ->Args({50, 590})
    ->Args({200, 590})
    ->Unit(benchmark::kMillisecond);
