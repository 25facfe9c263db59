// The comparison table's cases, Table/<row>/<bits>: every effect on its workloads (the
// same lyrhost bench runs under Wine) and the smoothed-gain floor, both sample types, with
// a "min" statistic for runs with repetitions.
#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "bench/benchharness.h"
#include "source/classlist.h"
#include "tools/benchhost/floor.h"

namespace {

namespace Lyr = Corvane::Lyr;

// Ties an effect's name, as the workloads spell it, to the function that creates its processor.
struct Entry {
    const char* effect;
    Bench::Create create;
};

const Entry kEffects[] = {
    {"Quarnel", Lyr::Quarnel::createProcessorObject}, {"Dravik", Lyr::Dravik::createProcessorObject},
    {"Pemmet", Lyr::Pemmet::createProcessorObject},   {"Sulvadra", Lyr::Sulvadra::createProcessorObject},
    {"Fennoch", Lyr::Fennoch::createProcessorObject}, {"Brisano", Lyr::Brisano::createProcessorObject},
    {"Tarrow", Lyr::Tarrow::createProcessorObject},   {"Halvix", Lyr::Halvix::createProcessorObject},
    {"Wexmoor", Lyr::Wexmoor::createProcessorObject},
};

// The empty check comes first because min_element would return end() there, which must not be
// dereferenced. Repetitions of 3.1, 2.9 and 3.4 give 2.9.
double smallest(const std::vector<double>& v) { return v.empty() ? 0.0 : *std::min_element(v.begin(), v.end()); }

// Registers one case per sample type, so "floor" becomes Table/floor/32 and Table/floor/64. The
// lambda copies create and size but holds workload by reference and reads it when the case runs,
// long after this returns: pass only workloads that live as long as the program, never a local or
// a temporary.
void add(const std::string& name, Bench::Create create, const Bench::Workload& workload)
{
    for (const int32_t bits : {32, 64}) {
        const int32_t size = bits == 32 ? LYR3::kSample32 : LYR3::kSample64;
        benchmark::RegisterBenchmark((("Table/" + name + "/") + std::to_string(bits)).c_str(),
                                     [create, &workload, size](benchmark::State& s) {
                                         Bench::runProcessor(s, create, workload, size);
                                     })
            ->ComputeStatistics("min", smallest);
    }
}

// Compares the text of the names, not their pointers. An unknown name gives nullptr, which the
// registration loop takes as a reason to skip that workload.
Bench::Create createOf(std::string_view effect)
{
    for (const Entry& e : kEffects)
        if (effect == e.effect)
            return e.create;
    return nullptr;
}

// The initialiser runs before main, so the cases are registered by the time the library looks for
// them; the bool only gives the lambda something to initialise.
const bool registered = [] {
    for (const Bench::Workload& w : Bench::effectWorkloads())
        if (const Bench::Create create = createOf(w.effect))
            add(std::string(Bench::rowName(w)), create, w);
    add("floor", Bench::createFloorProcessor, Bench::floorWorkload());
    // The frame's fixed cost per block shows at short blocks, in the floor and in every
    // effect: Block/<effect>/<samples>, 32-bit stereo.
    auto addBlocks = [](const std::string& name, Bench::Create create, const Bench::Workload& workload) {
        // At a block of 1 a single sample bears the whole per-block cost; at 256 it is spread over
        // 256.
        for (const int32_t block : {1, 32, 256})
            benchmark::RegisterBenchmark(("Block/" + name + "/" + std::to_string(block)).c_str(),
                                         [create, &workload, block](benchmark::State& s) {
                                             Bench::runProcessor(s, create, workload, LYR3::kSample32,
                                                                 Bench::kChannels, block);
                                         })
                ->ComputeStatistics("min", smallest);
    };
    // Goes by effect, not by workload: an effect with several Table rows still gets one set of
    // Block cases, and one without a workload gets none.
    for (const Entry& e : kEffects)
        if (const Bench::Workload* w = Bench::findEffectWorkload(e.effect))
            addBlocks(e.effect, e.create, *w);
    addBlocks("floor", Bench::createFloorProcessor, Bench::floorWorkload());
    return true;
}();

} // namespace
