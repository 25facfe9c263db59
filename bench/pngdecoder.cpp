// The editors' PNG decoder on a 1 MB file whose stream runs on for 1 GB of zeros past
// a 1 x 1 image, and on the same image with its stream ending after the row.
// Cases: BM_PngDecoder_<what>.
#include <benchmark/benchmark.h>

#include "lyrgui/lib/platform/common/pngdecoder.h"
#include "tests/gui/support/pngfiles.h"

namespace {

using namespace LYRGUI;

void decode(benchmark::State& state, uint32_t runOnMegabytes)
{
    const PNGFiles::Bytes file = PNGFiles::runOnPng(runOnMegabytes);
    for (auto _ : state)
        benchmark::DoNotOptimize(PNG::decode(file.data(), file.size()));
    state.counters["file_bytes"] = double(file.size());
}

void BM_PngDecoder_StreamRunningOnFor1GB(benchmark::State& state) { decode(state, 1024); }
void BM_PngDecoder_StreamEndingAfterTheRow(benchmark::State& state) { decode(state, 0); }

} // namespace

BENCHMARK(BM_PngDecoder_StreamRunningOnFor1GB)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PngDecoder_StreamEndingAfterTheRow)->Unit(benchmark::kMicrosecond);
