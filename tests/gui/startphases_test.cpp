// The start-phase clocks: a phase counts only its own time, a phase entered inside
// another pauses it, and the totals add up to no more than the stretch they cover.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "lyrgui/lib/startphases.h"

namespace LYRGUI {
namespace {

double ms(StartPhase phase) { return startPhaseTimes()[static_cast<size_t>(phase)]; }

TEST(StartPhases, AnInnerPhasePausesTheOuterOneAndTheyAddUp)
{
    using namespace std::chrono;
    resetStartPhaseTimes();
    const auto start = steady_clock::now();
    {
        const StartPhaseScope draw(StartPhase::Draw);
        std::this_thread::sleep_for(milliseconds(20));
        {
            const StartPhaseScope device(StartPhase::Device);
            std::this_thread::sleep_for(milliseconds(30));
        }
        {
            // The same phase again inside adds to itself.
            const StartPhaseScope again(StartPhase::Draw);
        }
    }
    const double wall = duration<double, std::milli>(steady_clock::now() - start).count();
    EXPECT_GE(ms(StartPhase::Device), 30.);
    EXPECT_GE(ms(StartPhase::Draw), 20.);
    EXPECT_LE(ms(StartPhase::Draw) + ms(StartPhase::Device), wall);
    EXPECT_EQ(ms(StartPhase::Document), 0.);
    resetStartPhaseTimes();
    for (const double t : startPhaseTimes())
        EXPECT_EQ(t, 0.);
}

} // namespace
} // namespace LYRGUI
