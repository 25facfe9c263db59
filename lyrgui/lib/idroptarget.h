#pragma once
// What receives a drag over a view: told when the drag enters, moves, leaves and
// drops. Positions come in the receiver's parent coordinates.
#include "lyrgui/lib/dragging.h"
#include "lyrgui/lib/ireference.h"

namespace LYRGUI {

class IDropTarget : virtual public IReference {
public:
    virtual DragOperation onDragEnter(DragEventData data) = 0;
    virtual DragOperation onDragMove(DragEventData data) = 0;
    virtual void onDragLeave(DragEventData data) = 0;
    virtual bool onDrop(DragEventData data) = 0;

protected:
    ~IDropTarget() noexcept = default;
};

} // namespace LYRGUI
