#include "lyrgui/lib/idleviewupdater.h"

#include <memory>

#include "lyrgui/lib/clyrguitimer.h"
#include "lyrgui/lib/cview.h"
#include "lyrgui/lib/keyedslots.h"

namespace LYRGUI {
namespace {

struct Updater {
    SharedPointer<CLYRGUITimer> timer;
    struct NoValue {};
    // Not retained: a view leaves the list when it is removed from its frame, found
    // through the index. A removed view's slot is only emptied, so that a running tick
    // never reads freed storage; the list closes up outside ticks.
    KeyedSlots<CView, NoValue> views;
    bool inDispatch{false};

    void tick();
};

// UI thread only.
std::unique_ptr<Updater> gUpdater;

void Updater::tick()
{
    inDispatch = true;
    // Views added during the walk are visited in the same walk.
    for (std::size_t i = 0; i < views.size(); ++i) {
        if (views.used(i)) {
            CView* view = views.key(i);
            // The view may drop its last outside reference from its own onIdle.
            SharedPointer<CView> hold(view);
            view->onIdle();
        }
    }
    inDispatch = false;
    views.closeUp();
    if (views.empty())
        gUpdater.reset();
}

} // namespace

void IdleViewUpdater::add(CView* view)
{
    if (!view)
        return;
    if (!gUpdater) {
        gUpdater = std::make_unique<Updater>();
        gUpdater->timer = adoptNew<CLYRGUITimer>(
            [](CLYRGUITimer*) {
                if (gUpdater)
                    gUpdater->tick();
            },
            kIdleRate, true);
    }
    gUpdater->views.append(view, {});
}

void IdleViewUpdater::remove(CView* view)
{
    if (!gUpdater)
        return;
    auto& views = gUpdater->views;
    for (size_t at = views.first(view); at != views.npos; at = views.first(view))
        views.take(at);
    if (gUpdater->inDispatch)
        return;
    views.closeUp();
    if (views.empty())
        gUpdater.reset();
}

bool IdleViewUpdater::isActive() { return gUpdater != nullptr; }

} // namespace LYRGUI
