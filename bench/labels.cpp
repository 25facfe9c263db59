// Shortening long label titles to their width, and taking many layered containers out
// of an open frame, on the tests' recording platform (fixed-width fonts, frames whose
// view layers record and draw nothing). Cases: BM_Labels_<what>.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <string>

#include "lyrgui/lib/cframe.h"
#include "lyrgui/lib/clayeredviewcontainer.h"
#include "lyrgui/lib/controls/ctextlabel.h"
#include "bench/benchplatform.h"

namespace {

using namespace LYRGUI;

using Bench::BenchPlatform;

void truncateTitle(benchmark::State& state, int32_t mode)
{
    BenchPlatform platform;
    const auto characters = static_cast<size_t>(state.range(0));
    std::string title;
    for (size_t i = 0; i < characters; ++i)
        title += static_cast<char>('a' + i % 26);
    const Utf8Text text(title);
    auto* label = new CTextLabel(CRect(0, 0, 300, 20), text);
    label->setTextTruncateMode(mode);
    for (auto _ : state) {
        // A text of the same length that differs, so that it is shortened again.
        label->setText(Utf8Text());
        label->setText(text);
        benchmark::DoNotOptimize(label->getTruncatedText().length());
    }
    label->release();
    state.counters["characters"] = static_cast<double>(characters);
}

void BM_Labels_TruncateHead(benchmark::State& state) { truncateTitle(state, CTextLabel::kTruncateHead); }
void BM_Labels_TruncateTail(benchmark::State& state) { truncateTitle(state, CTextLabel::kTruncateTail); }

void BM_Labels_RemoveLayeredContainers(benchmark::State& state)
{
    BenchPlatform platform;
    const auto count = static_cast<int>(state.range(0));
    int parentWindow = 0;
    auto* frame = new CFrame(CRect(0, 0, 1000, 1000), nullptr);
    frame->open(&parentWindow);
    // Containers with layers, as under a compositor.
    auto* platformFrame = dynamic_cast<TestPlatform::RecordingPlatformFrame*>(frame->getPlatformFrame());
    if (platformFrame)
        platformFrame->makeViewLayers = true;
    for (auto _ : state) {
        state.PauseTiming();
        // The recording frame keeps what it was asked for: forgotten between rounds.
        if (platformFrame) {
            platformFrame->clearRecords();
            platformFrame->viewLayers.clear();
        }
        auto* parent = new CViewContainer(CRect(0, 0, 1000, 1000));
        frame->addView(parent);
        for (int i = 0; i < count; ++i)
            parent->addView(new CLayeredViewContainer(CRect(i % 1000, i / 1000, i % 1000 + 1, i / 1000 + 1)));
        state.ResumeTiming();
        parent->removeAll();
        state.PauseTiming();
        frame->removeView(parent);
        state.ResumeTiming();
    }
    frame->close();
    state.counters["containers"] = count;
}

} // namespace

BENCHMARK(BM_Labels_TruncateHead)->Arg(25000)->Arg(100000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Labels_TruncateTail)->Arg(25000)->Arg(100000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Labels_RemoveLayeredContainers)->Arg(10000)->Arg(40000)->Unit(benchmark::kMillisecond);
