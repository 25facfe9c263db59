// The editors' PNG decoder on a 1 MB file whose stream runs on for 1 GB of zeros past
// a 1 x 1 image, on the same image with its stream ending after the row, on 1 x 1 images
// whose one data chunk holds 1 or 10 MB of empty blocks after the row (or, in a small
// window, before it), on an image compressed within windows of 512 bytes, 4 KB and
// 32 KB, and on backgrounds of 256 x 256 to 4096 x 4096 in those windows.
// Cases: BM_PngDecoder_<what>.
#include <benchmark/benchmark.h>

#include <map>
#include <tuple>

#include "lyrgui/lib/platform/common/pngdecoder.h"
#include "tests/gui/support/pngfiles.h"

namespace {

using namespace LYRGUI;

// With the pixels' bytes given, also the time each of them costs.
void decodeFile(benchmark::State& state, const PNGFiles::Bytes& file, double pixelBytes = 0)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(PNG::decode(file.data(), file.size()));
    state.counters["file_bytes"] = double(file.size());
    if (pixelBytes > 0)
        state.counters["per_byte"] = benchmark::Counter(
            pixelBytes, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void decode(benchmark::State& state, uint32_t runOnMegabytes) { decodeFile(state, PNGFiles::runOnPng(runOnMegabytes)); }

void decodeEmptyBlocks(benchmark::State& state, size_t megabytes)
{
    decodeFile(state, PNGFiles::emptyBlocksRunOnPng(megabytes << 20, PNGFiles::EmptyBlock::Dynamic));
}

// A 255 x 1024 grey image of rows repeating within 512 bytes, compressed within a
// window of 2^bits: a small window is held exactly, at a cost in proportion to the image.
void BM_PngDecoder_WindowOf(benchmark::State& state)
{
    const PNGFiles::Bytes rows = PNGFiles::repeatingWithinWindow(9);
    PNGFiles::Bytes all;
    while (all.size() < 1024 * PNGFiles::kGreyRow)
        all.insert(all.end(), rows.begin(), rows.end());
    all.resize(1024 * PNGFiles::kGreyRow);
    decodeFile(state, PNGFiles::greyPng(all, PNGFiles::zlibStream(all, 9, static_cast<int>(state.range(0)))),
               1024.0 * PNGFiles::kGreyWidth * 4);
}

// Backgrounds of 256 x 256 to 4096 x 4096 in windows of 2^9, 2^12 and 2^15, smooth or
// with two bits of grain: the time an output byte costs is within a bound whatever the
// window. Each file is compressed once, however often the case runs. Arguments: window
// bits, side.
void background(benchmark::State& state, int grain)
{
    const int bits = static_cast<int>(state.range(0));
    const auto side = static_cast<uint32_t>(state.range(1));
    static std::map<std::tuple<int, uint32_t, int>, PNGFiles::Bytes> files;
    PNGFiles::Bytes& file = files[{bits, side, grain}];
    if (file.empty())
        file = PNGFiles::backgroundPng(side, side, bits, grain);
    decodeFile(state, file, double(side) * side * 4);
}

void BM_PngDecoder_WindowOfABackground(benchmark::State& state) { background(state, 0); }
void BM_PngDecoder_WindowOfAGrainyBackground(benchmark::State& state) { background(state, 2); }

void BM_PngDecoder_StreamRunningOnFor1GB(benchmark::State& state) { decode(state, 1024); }
void BM_PngDecoder_StreamEndingAfterTheRow(benchmark::State& state) { decode(state, 0); }
void BM_PngDecoder_EmptyBlocksInTheRowsChunkFor1MB(benchmark::State& state) { decodeEmptyBlocks(state, 1); }
void BM_PngDecoder_EmptyBlocksInTheRowsChunkFor10MB(benchmark::State& state) { decodeEmptyBlocks(state, 10); }
// Empty blocks of fixed codes before the row, in a 512-byte window, 2.5 and 10 MB of them.
void BM_PngDecoder_EmptyBlocksBeforeTheRowInASmallWindow(benchmark::State& state)
{
    decodeFile(state, PNGFiles::emptyBlocksBeforeTheRowPng(size_t(state.range(0)) << 10, PNGFiles::EmptyBlock::Fixed));
}

} // namespace

BENCHMARK(BM_PngDecoder_WindowOf)->Arg(9)->Arg(12)->Arg(15)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PngDecoder_WindowOfABackground)
    ->ArgsProduct({{9, 12, 15}, {256, 1024, 4096}})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PngDecoder_WindowOfAGrainyBackground)
    ->ArgsProduct({{9, 12, 15}, {256, 1024, 4096}})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PngDecoder_StreamRunningOnFor1GB)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PngDecoder_StreamEndingAfterTheRow)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PngDecoder_EmptyBlocksInTheRowsChunkFor1MB)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PngDecoder_EmptyBlocksInTheRowsChunkFor10MB)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PngDecoder_EmptyBlocksBeforeTheRowInASmallWindow)->Arg(2560)->Arg(10240)->Unit(benchmark::kMillisecond);
