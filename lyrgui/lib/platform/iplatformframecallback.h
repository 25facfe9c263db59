#pragma once
// How a platform frame reaches its frame: painting, events, drags, activation and
// scale changes.
#include <memory>
#include <vector>

#include "lyrgui/lib/crect.h"
#include "lyrgui/lib/dragging.h"
#include "lyrgui/lib/events.h"
#include "lyrgui/lib/platform/platformfwd.h"

namespace LYRGUI {

class IPlatformFrameCallback {
public:
    virtual ~IPlatformFrameCallback() noexcept = default;
    virtual void platformDrawRects(const std::shared_ptr<IPlatformGraphicsDeviceContext>& context,
                                   double scaleFactor, const std::vector<CRect>& rects) = 0;
    // Returns with the event's flags set by the receivers.
    virtual void platformOnEvent(Event& event) = 0;
    virtual DragOperation platformDragEnter(DragEventData data) = 0;
    virtual DragOperation platformDragMove(DragEventData data) = 0;
    virtual void platformDragLeave(DragEventData data) = 0;
    virtual bool platformDrop(DragEventData data) = 0;
    virtual void platformOnActivate(bool state) = 0;
    virtual void platformOnWindowActivate(bool state) = 0;
    virtual void platformScaleFactorChanged(double newScaleFactor) = 0;
};

} // namespace LYRGUI
