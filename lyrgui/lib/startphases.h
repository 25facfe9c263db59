#pragma once
// Where an editor's first paint spends its time: one clock per phase, each counting
// only its own time (a phase entered inside another pauses the outer one), so the
// phases of a stretch add up to no more than the stretch. Phases are entered on the
// thread that runs them; the totals are process-wide.
#include <array>
#include <cstddef>
#include <cstdint>

namespace LYRGUI {

enum class StartPhase : uint8_t {
    Document, // reading the UI description
    Views,    // building the view tree from it
    Bitmaps,  // decoding bitmaps and making their device copies
    Fonts,    // the text factory, the private font collection, text formats
    Device,   // the drawing factory, render targets and devices
    Draw,     // drawing a paint's rectangles and showing them
};
constexpr size_t kStartPhaseCount = 6;

// Milliseconds per phase since the last reset, indexed by the phase.
using StartPhaseTimes = std::array<double, kStartPhaseCount>;
StartPhaseTimes startPhaseTimes();
void resetStartPhaseTimes();

class StartPhaseScope {
public:
    explicit StartPhaseScope(StartPhase phase);
    ~StartPhaseScope();
    StartPhaseScope(const StartPhaseScope&) = delete;
    StartPhaseScope& operator=(const StartPhaseScope&) = delete;

private:
    StartPhase phase;
    StartPhaseScope* outer;
    int64_t since;
};

} // namespace LYRGUI
