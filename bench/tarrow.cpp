// Tarrow's kernel: 48 kHz stereo, 256-sample blocks, a note-on and a note-off every four
// blocks (so attack, hold, release and the shut gate all take their turn), with the
// envelope parameters moving every block.
#include <array>
#include <cmath>
#include <vector>

#include "bench/benchharness.h"
#include "source/tarrow/tarroweffect.h"

namespace {

using namespace Corvane::Lyr::Tarrow;

// The block's events, read in place as a host's list would be.
class BlockEvents : public LYR3::QIM::ImplementsImpl<LYR3::QIM::Detail::QueryInterfaceEnd<LYR3::QIM::Detail::NonDestroyable>,
                                                     LYR3::QIM::Directly<LYR3::IEventList>> {
public:
    int32_t eventCount() override { return count; }
    int32_t readEvent(int32_t index, LYR3::Event* e) override
    {
        if (!e || index < 0 || index >= count)
            return LYR3::kInvalidArgument;
        *e = events[static_cast<size_t>(index)];
        return LYR3::kResultOk;
    }
    int32_t addEvent(const LYR3::Event*) override { return LYR3::kNotImplemented; }

    void note(bool on, int32_t offset, int16_t pitch, float velocity)
    {
        LYR3::Event& e = events[static_cast<size_t>(count++)];
        e = LYR3::Event{};
        e.sampleOffset = offset;
        e.type = on ? LYR3::Event::kNoteOn : LYR3::Event::kNoteOff;
        if (on) {
            e.noteOn.pitch = pitch;
            e.noteOn.velocity = velocity;
        } else {
            e.noteOff.pitch = pitch;
        }
    }

    std::array<LYR3::Event, 4> events{};
    int32_t count = 0;
};

template <class T>
void runTarrow(benchmark::State& state)
{
    Bench::KernelDriver<Effect, T> driver;
    BlockEvents events;
    driver.block().data().inputEvents = &events;

    // The parameters' paths, made up front: attack 5 to 50 ms, release 5 to 100 ms,
    // level and pitch tracking.
    constexpr size_t kPath = 4096;
    std::vector<std::array<double, 4>> path(kPath);
    for (size_t b = 0; b < kPath; ++b) {
        const double t = static_cast<double>(b) * 0.05;
        path[b] = {0.01 + 0.09 * (0.5 + 0.5 * std::sin(t)), 0.0017 + 0.03 * (0.5 + 0.5 * std::sin(t * 1.3)),
                   0.5 + 0.4 * std::sin(t * 0.7), 0.05 + 0.05 * std::sin(t * 0.3)};
    }

    driver.run(state, [&](int64_t block) {
        events.count = 0;
        const int64_t phase = block % 4;
        if (phase == 0)
            events.note(true, 17, static_cast<int16_t>(48 + block % 24), 0.8f);
        else if (phase == 2)
            events.note(false, 200, 60, 0.0f);
        const std::array<double, 4>& p = path[static_cast<size_t>(block) % kPath];
        driver.point(kAttackId, p[0]);
        driver.point(kReleaseId, p[1]);
        driver.point(kVelocityToVcaId, p[2]);
        driver.point(kNoteToAttackId, p[3]);
    });
}

void BM_TarrowNotesAndParametersMoving32(benchmark::State& state) { runTarrow<float>(state); }
void BM_TarrowNotesAndParametersMoving64(benchmark::State& state) { runTarrow<double>(state); }

} // namespace

BENCHMARK(BM_TarrowNotesAndParametersMoving32);
BENCHMARK(BM_TarrowNotesAndParametersMoving64);
