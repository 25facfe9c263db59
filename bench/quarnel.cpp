// Quarnel's processor through its host interface: 48 kHz stereo, 256-sample blocks, with
// Mode, Depth, Sample Divider and Mix getting new values in every block (so every sub-block
// recomputes coefficients), and with nothing moving.
#include <cmath>

#include "bench/benchharness.h"
#include "source/classlist.h"
#include "source/quarnel/quarnelparameters.h"

namespace {

using namespace Corvane::Lyr::Quarnel;

template <class T>
void processQuarnel(benchmark::State& state, bool moving)
{
    Bench::ProcessorDriver<T> driver(createProcessorObject, [](int c, size_t i) {
        return 0.8 * std::sin(0.013 * static_cast<double>(i) + c);
    });
    driver.run(state, [&](int64_t block) {
        if (!moving)
            return;
        // New targets in every block, so every ramp keeps gliding.
        constexpr int32_t kLast = Bench::kBlock - 1;
        const double t = double(block % 64) / 64.0;
        driver.point(kModeId, kLast, t);
        driver.point(kDepthId, kLast, 0.3 + 0.4 * t);
        driver.point(kSampleDividerId, kLast, 0.5 * t);
        driver.point(kMixId, kLast, 1.0 - 0.5 * t);
    });
}

void QuarnelFloatMoving(benchmark::State& s) { processQuarnel<float>(s, true); }
void QuarnelDoubleMoving(benchmark::State& s) { processQuarnel<double>(s, true); }
void QuarnelFloatSteady(benchmark::State& s) { processQuarnel<float>(s, false); }

BENCHMARK(QuarnelFloatMoving);
BENCHMARK(QuarnelDoubleMoving);
BENCHMARK(QuarnelFloatSteady);

} // namespace
