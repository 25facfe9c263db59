/*
 * Follows a drag across a container and passes each step to the drop target of the child under the
 * pointer, with the position made local to the container. Entering is treated as a move, and a
 * move onto another child first tells the old target that the drag left, then enters the new one.
 * Leaving and dropping both forget the child and its target. In between, both are held by
 * reference.
 */
#include "lyrgui/lib/cviewcontainerdroptarget.h"

#include "lyrgui/lib/cviewcontainer.h"

namespace LYRGUI {

CViewContainerDropTarget::CViewContainerDropTarget(CViewContainer* container)
    : container(container)
{
}

CViewContainerDropTarget::~CViewContainerDropTarget() noexcept
{
    currentView = nullptr;
    currentTarget = nullptr;
}

DragEventData CViewContainerDropTarget::toLocal(DragEventData data) const
{
    data.pos = container->toLocal(data.pos);
    return data;
}

DragOperation CViewContainerDropTarget::onDragEnter(DragEventData data) { return onDragMove(data); }

DragOperation CViewContainerDropTarget::onDragMove(DragEventData data)
{
    // The target may release the container's last outside reference.
    SharedPointer<CViewContainerDropTarget> self(this);
    const DragEventData local = toLocal(data);
    // getViewAt expects the parent's coordinates, so it takes the untranslated point.
    CView* view = container->getViewAt(data.pos, kGetViewMouseEnabled | kGetViewIncludeContainers);
    // A child without a target stays remembered too, so it is not asked for one again on each move
    // over it.
    if (view == currentView.get())
        return currentTarget ? currentTarget->onDragMove(local) : DragOperation::None;
    if (currentView) {
        if (auto target = std::move(currentTarget))
            target->onDragLeave(local);
        currentView = nullptr;
    }
    if (!view)
        return DragOperation::None;
    currentView = view;
    currentTarget = view->getDropTarget();
    if (!currentTarget)
        return DragOperation::None;
    // The local reference keeps the target alive for the second call even if entering it clears
    // currentTarget.
    auto target = currentTarget;
    target->onDragEnter(local);
    return target->onDragMove(local);
}

void CViewContainerDropTarget::onDragLeave(DragEventData data)
{
    if (!currentView)
        return;
    SharedPointer<CViewContainerDropTarget> self(this);
    if (auto target = std::move(currentTarget))
        target->onDragLeave(toLocal(data));
    currentView = nullptr;
}

bool CViewContainerDropTarget::onDrop(DragEventData data)
{
    SharedPointer<CViewContainerDropTarget> self(this);
    if (!currentTarget) {
        currentView = nullptr;
        return false;
    }
    auto target = std::move(currentTarget);
    const bool result = target->onDrop(toLocal(data));
    currentView = nullptr;
    return result;
}

} // namespace LYRGUI
