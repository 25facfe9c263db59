#include "lyrgui/lib/tooltipsupport.h"

#include <string>
#include <vector>

#include "lyrgui/lib/cframe.h"
#include "lyrgui/lib/clyrguitimer.h"
#include "lyrgui/lib/cview.h"

namespace LYRGUI {
namespace {

constexpr uint32_t kNextTooltipWait = 50;
constexpr uint32_t kHideWait = 200;
constexpr uint32_t kShownSettle = 100;

bool hasTooltip(const CView& view)
{
    uint32_t size = 0;
    return view.getAttributeSize(ViewAttribute::kTooltip, size) && size > 0;
}

std::string tooltipText(const CView& view)
{
    uint32_t size = 0;
    if (!view.getAttributeSize(ViewAttribute::kTooltip, size))
        return {};
    std::vector<char> buffer(size + 1, 0);
    uint32_t read = 0;
    if (!view.getAttribute(ViewAttribute::kTooltip, size, buffer.data(), read))
        return {};
    return std::string(buffer.data());
}

} // namespace

CTooltipSupport::CTooltipSupport(CFrame* frame, uint32_t delay)
    : timer(adoptNew<CLYRGUITimer>(this, delay, false)), frame(frame), delay(delay)
{
}

CTooltipSupport::~CTooltipSupport() noexcept
{
    hidePlatformTooltip();
    currentView = nullptr;
    timer = nullptr;
}

void CTooltipSupport::hidePlatformTooltip()
{
    if (IPlatformFrame* platformFrame = frame ? frame->getPlatformFrame() : nullptr)
        platformFrame->hideTooltip();
}

void CTooltipSupport::reset()
{
    state = kHidden;
    timer->stop();
    hidePlatformTooltip();
    timer->setFireTime(delay);
}

void CTooltipSupport::onMouseEntered(CView* view)
{
    if (!view || !hasTooltip(*view))
        return;
    if (view != currentView.get())
        currentView = view;
    uint32_t wait = 0;
    if (state == kHiding)
        wait = kNextTooltipWait;
    else if (state == kHidden)
        wait = delay;
    else
        return;
    state = kWaitingToShow;
    timer->setFireTime(wait);
    timer->start();
}

void CTooltipSupport::onMouseExited(CView* view)
{
    if (!view || view != currentView.get())
        return;
    if (state == kShown || state == kHiding || state == kJustShown) {
        state = kHiding;
        timer->setFireTime(kHideWait);
        timer->start();
    } else {
        reset();
    }
    currentView = nullptr;
}

void CTooltipSupport::onMouseMoved(const CPoint& where)
{
    if (currentView && state != kJustShown) {
        const CPoint& last = lastMousePosition;
        const bool movedAway = where.x < last.x - 2. || where.x >= last.x + 2. ||
                               where.y < last.y - 2. || where.y >= last.y + 2.;
        if (movedAway) {
            if (state == kHidden) {
                // The wait begins anew.
                if (timer->stop())
                    timer->start();
            } else if (state == kShown) {
                state = kHiding;
                timer->setFireTime(kHideWait);
                timer->start();
            }
        }
    }
    lastMousePosition = where;
}

void CTooltipSupport::onMouseDown(const CPoint&)
{
    if (state != kHidden)
        reset();
}

void CTooltipSupport::hideTooltip()
{
    state = kHidden;
    timer->stop();
    hidePlatformTooltip();
}

MessageResult CTooltipSupport::notify(CBaseObject*, MessageId message)
{
    if (message != timerFiredMessage)
        return kMessageNotHandled;
    SharedPointer<CTooltipSupport> self(this);
    switch (state) {
    case kHiding:
        reset();
        break;
    case kWaitingToShow: {
        IPlatformFrame* platformFrame = frame ? frame->getPlatformFrame() : nullptr;
        if (currentView && currentView->isAttached() && currentView->getFrame()) {
            const std::string text = tooltipText(*currentView);
            if (!text.empty() && platformFrame) {
                const CRect r =
                    currentView->getGlobalTransform().transform(currentView->getVisibleViewRect());
                state = kJustShown;
                platformFrame->showTooltip(r, text.c_str());
                timer->setFireTime(kShownSettle);
                break;
            }
        } else {
            currentView = nullptr;
        }
        state = kHidden;
        timer->stop();
        break;
    }
    case kJustShown:
        state = kShown;
        timer->stop();
        timer->setFireTime(delay);
        break;
    case kHidden:
    case kShown:
        break;
    }
    return kMessageHandled;
}

} // namespace LYRGUI
