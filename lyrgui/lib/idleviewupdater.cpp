#include "lyrgui/lib/idleviewupdater.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "lyrgui/lib/clyrguitimer.h"
#include "lyrgui/lib/cview.h"

namespace LYRGUI {
namespace {

struct Updater {
    SharedPointer<CLYRGUITimer> timer;
    // Not retained: a view leaves the list when it is removed from its frame. While a
    // tick runs, a removed view's slot is only cleared, so that the walk never reads
    // freed storage; cleared slots are swept when the tick ends.
    std::vector<CView*> views;
    bool inDispatch{false};

    void tick();
    void sweep()
    {
        views.erase(std::remove(views.begin(), views.end(), nullptr), views.end());
    }
};

// UI thread only.
std::unique_ptr<Updater> gUpdater;

void Updater::tick()
{
    inDispatch = true;
    // Views added during the walk are visited in the same walk.
    for (std::size_t i = 0; i < views.size(); ++i) {
        if (CView* view = views[i]) {
            // The view may drop its last outside reference from its own onIdle.
            SharedPointer<CView> hold(view);
            view->onIdle();
        }
    }
    inDispatch = false;
    sweep();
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
    gUpdater->views.push_back(view);
}

void IdleViewUpdater::remove(CView* view)
{
    if (!gUpdater)
        return;
    auto& views = gUpdater->views;
    if (gUpdater->inDispatch) {
        std::replace(views.begin(), views.end(), view, static_cast<CView*>(nullptr));
        return;
    }
    views.erase(std::remove(views.begin(), views.end(), view), views.end());
    if (views.empty())
        gUpdater.reset();
}

bool IdleViewUpdater::isActive() { return gUpdater != nullptr; }

} // namespace LYRGUI
