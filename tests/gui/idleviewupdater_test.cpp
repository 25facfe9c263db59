// The idle updater among many idle views: who is called, in what order, and what a
// view's leaving costs.
#include "lyrgui/lib/idleviewupdater.h"

#include <gtest/gtest.h>

#include "tests/gui/support/stepgrowth.h"
#include "tests/gui/support/viewtestsupport.h"

namespace LYRGUI::TestPlatform {
namespace {

class IdleViewUpdaterTest : public FrameTest {
protected:
    void tick() { platform().advance(IdleViewUpdater::kIdleRate); }
};

TEST_F(IdleViewUpdaterTest, viewsLeaveFromAmongManyInTheMiddleOfATickAndOutsideOne)
{
    std::vector<LoggingView*> views;
    for (int i = 0; i < 40; ++i) {
        views.push_back(add<LoggingView>(frame, CRect(0, 0, 5, 5), i % 10 == 0 ? &log : nullptr,
                                         std::to_string(i)));
        views.back()->setIdleEnabled(true);
    }
    // 10 removes 20 (not yet called) and itself; 30 joins again, so it is listed twice.
    views[10]->idleAction = [&] {
        frame->removeView(views[20], true);
        frame->removeView(views[10], true);
    };
    IdleViewUpdater::add(views[30]);
    tick();
    EXPECT_EQ(log, (Log{"0.idle", "10.idle", "30.idle", "30.idle"}));
    log.clear();
    IdleViewUpdater::remove(views[30]); // both of its entries
    tick();
    EXPECT_EQ(log, Log{"0.idle"});
    for (size_t i = 0; i < views.size(); ++i) {
        if (i != 10 && i != 20)
            views[i]->setIdleEnabled(false);
    }
    EXPECT_FALSE(IdleViewUpdater::isActive());
}

// Views leaving one by one, in the order they joined or the other way round, outside
// a tick or from within one, cost the same per view at any number of views.
TEST_F(IdleViewUpdaterTest, leavingCostsTheSameAtAnyNumberOfViews)
{
    BREVANT_TIMED_NATIVELY();
    struct Case {
        const char* name;
        bool newestFirst;
        bool inTick;
    };
    for (const Case& c : {Case{"oldest first", false, false}, Case{"newest first", true, false},
                          Case{"within a tick", false, true}}) {
        SCOPED_TRACE(c.name);
        const double growth = stepGrowth(4000, [&](size_t n) {
            std::vector<SharedPointer<LoggingView>> views;
            for (size_t i = 0; i < n; ++i) {
                views.push_back(adoptNew<LoggingView>(CRect(0, 0, 1, 1), nullptr, ""));
                IdleViewUpdater::add(views.back());
            }
            double seconds = 0.;
            const auto leave = [&] {
                seconds = secondsOf([&] {
                    for (size_t i = 0; i < n; ++i)
                        IdleViewUpdater::remove(views[c.newestFirst ? n - 1 - i : i]);
                });
            };
            if (c.inTick) {
                views.front()->idleAction = leave;
                tick();
                views.front()->idleAction = nullptr;
            } else {
                leave();
            }
            EXPECT_FALSE(IdleViewUpdater::isActive());
            return seconds;
        });
        RecordProperty(std::string("growth ") + c.name, std::to_string(growth));
        EXPECT_LT(growth, kMaxGrowth) << "4x the views cost " << growth << "x";
    }
}

} // namespace
} // namespace LYRGUI::TestPlatform
