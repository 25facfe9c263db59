// The editors' PNG decoder on a 1 MB file whose stream runs on for 1 GB of zeros past
// a 1 x 1 image, on the same image with its stream ending after the row, and on 1 x 1
// images whose one data chunk holds 1 or 10 MB of empty blocks after the row.
// Cases: BM_PngDecoder_<what>.
#include <benchmark/benchmark.h>

#include "lyrgui/lib/platform/common/pngdecoder.h"
#include "tests/gui/support/pngfiles.h"

namespace {

using namespace LYRGUI;

void decodeFile(benchmark::State& state, const PNGFiles::Bytes& file)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(PNG::decode(file.data(), file.size()));
    state.counters["file_bytes"] = double(file.size());
}

void decode(benchmark::State& state, uint32_t runOnMegabytes) { decodeFile(state, PNGFiles::runOnPng(runOnMegabytes)); }

void decodeEmptyBlocks(benchmark::State& state, size_t megabytes)
{
    decodeFile(state, PNGFiles::emptyBlocksRunOnPng(megabytes << 20, PNGFiles::EmptyBlock::Dynamic));
}

void BM_PngDecoder_StreamRunningOnFor1GB(benchmark::State& state) { decode(state, 1024); }
void BM_PngDecoder_StreamEndingAfterTheRow(benchmark::State& state) { decode(state, 0); }
void BM_PngDecoder_EmptyBlocksInTheRowsChunkFor1MB(benchmark::State& state) { decodeEmptyBlocks(state, 1); }
void BM_PngDecoder_EmptyBlocksInTheRowsChunkFor10MB(benchmark::State& state) { decodeEmptyBlocks(state, 10); }

} // namespace

BENCHMARK(BM_PngDecoder_StreamRunningOnFor1GB)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PngDecoder_StreamEndingAfterTheRow)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PngDecoder_EmptyBlocksInTheRowsChunkFor1MB)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PngDecoder_EmptyBlocksInTheRowsChunkFor10MB)->Unit(benchmark::kMillisecond);
