#pragma once
// Hands a drag over a container to the drop target of the child under the pointer,
// telling the previous child's target when the drag moves on.
#include "lyrgui/lib/idroptarget.h"
#include "lyrgui/lib/sharedpointer.h"

namespace LYRGUI {

class CView;
class CViewContainer;

class CViewContainerDropTarget : public IDropTarget, public PlainReferenceCounted {
public:
    explicit CViewContainerDropTarget(CViewContainer* container);
    ~CViewContainerDropTarget() noexcept override;

    DragOperation onDragEnter(DragEventData data) override;
    DragOperation onDragMove(DragEventData data) override;
    void onDragLeave(DragEventData data) override;
    bool onDrop(DragEventData data) override;

private:
    DragEventData toLocal(DragEventData data) const;

    CViewContainer* container;
    SharedPointer<CView> currentView;
    SharedPointer<IDropTarget> currentTarget;
};

} // namespace LYRGUI
