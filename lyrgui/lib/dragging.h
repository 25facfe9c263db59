#pragma once
// The records of drag and drop shared by the frame, its drop targets and the
// platform's dragging session.
#include <cstdint>

#include "lyrgui/lib/cpoint.h"
#include "lyrgui/lib/ireference.h"
#include "lyrgui/lib/sharedpointer.h"

namespace LYRGUI {

class CBitmap;
class IDataPackage;

enum class DragOperation : int32_t {
    Copy = 0,
    Move = 1,
    None = 2,
};

// What a drop target is told: the data, the pointer in the receiver's coordinates
// and the modifiers (ModifierKey bits).
struct DragEventData {
    IDataPackage* drag{nullptr};
    CPoint pos;
    uint32_t modifiers{0};
};

// What is dragged out of a frame; the picture may be null.
struct DragDescription {
    SharedPointer<IDataPackage> data;
    CPoint bitmapOffset;
    SharedPointer<CBitmap> bitmap;
};

// A drag in progress: its picture may change while it runs.
class IDraggingSession {
public:
    virtual bool setBitmap(const SharedPointer<CBitmap>& bitmap, const CPoint& offset) = 0;

protected:
    ~IDraggingSession() noexcept = default;
};

// Told of a drag the frame started; result Copy, Move or None (nothing dropped).
class IDragCallback : virtual public IReference {
public:
    virtual void dragWillBegin(IDraggingSession* session, const CPoint& position) = 0;
    virtual void dragMoved(IDraggingSession* session, const CPoint& position) = 0;
    virtual void dragEnded(IDraggingSession* session, const CPoint& position,
                           DragOperation result) = 0;
};

} // namespace LYRGUI
