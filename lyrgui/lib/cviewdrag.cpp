// A view's drag and drop: its drop target and the drags it starts.
#include "lyrgui/lib/cview.h"

#include "lyrgui/lib/cframe.h"
#include "lyrgui/lib/cviewimpl.h"
#include "lyrgui/lib/idroptarget.h"

namespace LYRGUI {

SharedPointer<IDropTarget> CView::getDropTarget()
{
    // The attribute holds a plain pointer; wrapping it gives the caller a reference of its own, or
    // an empty pointer when none is set.
    return SharedPointer<IDropTarget>(readPointer<IDropTarget>(*this, ViewAttribute::kDropTarget));
}

void CView::setDropTarget(IDropTarget* dropTarget)
{
    // Retained before the old one is released, so setting the same target again cannot drop its
    // last reference: a count of 1 goes to 2 and back.
    if (dropTarget)
        dropTarget->retain();
    if (IDropTarget* old = readPointer<IDropTarget>(*this, ViewAttribute::kDropTarget)) {
        // Erased first, so code run by the release no longer finds the old pointer.
        eraseAttribute(ViewAttribute::kDropTarget);
        old->release();
    }
    eraseAttribute(ViewAttribute::kDropTarget);
    if (dropTarget)
        writeAttribute(ViewAttribute::kDropTarget, dropTarget);
}

bool CView::doDrag(const DragDescription& dragDescription,
                   const SharedPointer<IDragCallback>& callback)
{
    CFrame* frame = getFrame();
    return frame ? frame->doDrag(dragDescription, callback) : false;
}

int32_t CView::doLegacyDrag(IDataPackage* source, const CPoint& offset, CBitmap* dragBitmap)
{
    CFrame* frame = getFrame();
    IPlatformFrame* platformFrame = frame ? frame->getPlatformFrame() : nullptr;
    // Without a frame or its platform side no drag starts, and the answer is -1.
    if (!platformFrame)
        return -1;
    return platformFrame->doLegacyDrag(source, offset, dragBitmap);
}

} // namespace LYRGUI
