#pragma once
// The base of everything shown in an editor: a rectangle in the parent's
// coordinates, a word of flags, a store of small attributes, optional backgrounds
// and listener lists. A view knows its parent and frame while attached, asks its
// parent to redraw parts of it, and turns events into its older handlers.
#include <cstdint>
#include <functional>
#include <memory>

#include "lyrgui/lib/affinematrix.h"
#include "lyrgui/lib/cbaseobject.h"
#include "lyrgui/lib/cbuttonstate.h"
#include "lyrgui/lib/cpoint.h"
#include "lyrgui/lib/crect.h"
#include "lyrgui/lib/dragging.h"
#include "lyrgui/lib/events.h"
#include "lyrgui/lib/iviewlistener.h"
#include "lyrgui/lib/sharedpointer.h"

namespace LYRGUI {

class CBitmap;
class CDrawContext;
class CFrame;
class CGraphicsPath;
class CViewContainer;
class IController;
class IDataPackage;
class IDropTarget;
class LYRGUIEditorInterface;

namespace Animation {
class IAnimationTarget;
class ITimingFunction;
// Called with the view, the animation's name and its target when the animation's
// record goes away (after a normal end or a cancellation).
using DoneFunction = std::function<void(CView* view, const char* name, IAnimationTarget* target)>;
} // namespace Animation

// Attribute ids are four characters, the first in the most significant byte.
using CViewAttributeID = uint32_t;
constexpr CViewAttributeID makeViewAttributeID(const char (&id)[5])
{
    return (static_cast<uint32_t>(static_cast<uint8_t>(id[0])) << 24) |
           (static_cast<uint32_t>(static_cast<uint8_t>(id[1])) << 16) |
           (static_cast<uint32_t>(static_cast<uint8_t>(id[2])) << 8) |
           static_cast<uint32_t>(static_cast<uint8_t>(id[3]));
}

namespace ViewAttribute {
constexpr CViewAttributeID kMouseableArea = makeViewAttributeID("cvma");
constexpr CViewAttributeID kBackground = makeViewAttributeID("cvbb");
constexpr CViewAttributeID kDisabledBackground = makeViewAttributeID("cvdb");
constexpr CViewAttributeID kAlpha = makeViewAttributeID("cvav");
constexpr CViewAttributeID kDropTarget = makeViewAttributeID("cvdt");
constexpr CViewAttributeID kHitTestPath = makeViewAttributeID("cvht");
constexpr CViewAttributeID kTooltip = makeViewAttributeID("cvtt");
constexpr CViewAttributeID kController = makeViewAttributeID("ictr");
// The container's mouse-down child and the frame's drop target.
constexpr CViewAttributeID kMouseDownView = makeViewAttributeID("vcmd");
constexpr CViewAttributeID kLastFocusRect = makeViewAttributeID("vclf");
constexpr CViewAttributeID kBackgroundOffset = makeViewAttributeID("vcbo");
constexpr CViewAttributeID kFrameDropTarget = makeViewAttributeID("vcdt");
// Attributes that hold a pointer the view owns or follows: only the view's own
// setters write or remove them, never setAttribute or removeAttribute, so that no
// document can make a view release memory it does not own.
bool isReserved(CViewAttributeID id);
} // namespace ViewAttribute

// Library-wide message texts, compared by identity.
extern const MessageId kMsgViewSizeChanged;
extern const MessageId kMsgNewFocusView;
extern const MessageId kMsgOldFocusView;

// Off at start; the editor hosting switches it on. When on, marking an attached
// view dirty hands its area to the parent at once; when off the frame later
// collects the dirty views.
extern bool immediateInvalidation;

enum CMouseWheelAxis : int32_t {
    kMouseWheelAxisX = 0,
    kMouseWheelAxisY = 1,
};

class CView : public CBaseObject {
public:
    enum ViewFlags : uint32_t {
        kMouseEnabled = 1u << 0,
        kTransparencyEnabled = 1u << 1,
        kWantsFocus = 1u << 2,
        kIsAttached = 1u << 3,
        kVisible = 1u << 4,
        kDirty = 1u << 5,
        kWantsIdle = 1u << 6,
        kIsSubview = 1u << 7,
        kHasAlpha = 1u << 8,
        kHasBackground = 1u << 9,
        kHasDisabledBackground = 1u << 10,
        kHasMouseableArea = 1u << 11,
        kAutosizeSubviews = 1u << 12,
    };

    enum AutosizeFlags : int32_t {
        kAutosizeNone = 0,
        kAutosizeLeft = 1 << 0,
        kAutosizeTop = 1 << 1,
        kAutosizeRight = 1 << 2,
        kAutosizeBottom = 1 << 3,
        kAutosizeColumn = 1 << 4,
        kAutosizeRow = 1 << 5,
        kAutosizeAll = kAutosizeLeft | kAutosizeTop | kAutosizeRight | kAutosizeBottom,
    };

    explicit CView(const CRect& size);
    // A detached copy without listeners; see the copy rules in the source.
    CView(const CView& other);
    CView& operator=(const CView&) = delete;
    ~CView() noexcept override;

    void beforeDelete() override;
    MessageResult notify(CBaseObject* sender, MessageId message) override;
    CBaseObject* clone() const override;

    virtual void draw(CDrawContext* context);
    virtual void drawUpdateRect(CDrawContext* context, const CRect& updateRect);
    // Edges count as touching.
    virtual bool intersectsRect(const CRect& rect) const;
    virtual bool isDirty() const;
    virtual void setDirty(bool state = true);
    // A rectangle in the parent's coordinates.
    virtual void invalidateRect(const CRect& rect);
    virtual void invalid();
    virtual void setVisible(bool state);

    virtual void dispatchEvent(Event& event);
    virtual void onMouseDownEvent(MouseButtonEvent& event);
    virtual void onMouseMoveEvent(MouseButtonEvent& event);
    virtual void onMouseUpEvent(MouseButtonEvent& event);
    virtual void onMouseCancelEvent(Event& event);
    virtual void onMouseEnterEvent(PointerEvent& event);
    virtual void onMouseExitEvent(PointerEvent& event);
    virtual void onMouseWheelEvent(MouseWheelEvent& event);
    virtual void onZoomGestureEvent(ZoomGestureEvent& event);

    virtual void setMouseEnabled(bool state);
    virtual void setMouseableArea(const CRect& rect);

    // The older handlers; each answers a MouseEventResult.
    virtual MouseEventResult onMouseDown(CPoint& where, const CButtonState& buttons);
    virtual MouseEventResult onMouseUp(CPoint& where, const CButtonState& buttons);
    virtual MouseEventResult onMouseMoved(CPoint& where, const CButtonState& buttons);
    virtual MouseEventResult onMouseCancel();
    virtual MouseEventResult onMouseEntered(CPoint& where, const CButtonState& buttons);
    virtual MouseEventResult onMouseExited(CPoint& where, const CButtonState& buttons);
    virtual bool onWheel(const CPoint& where, CMouseWheelAxis axis, float distance,
                         const CButtonState& buttons);
    virtual bool reservedQuery() const { return false; }

    virtual bool hitTest(const CPoint& where, const CButtonState& buttons = -1);
    virtual bool hitTestEvent(const CPoint& where, const Event& event);
    virtual SharedPointer<IDropTarget> getDropTarget();

    virtual void onKeyboardEvent(KeyboardEvent& event);
    // The older key handlers; -1 means not handled.
    virtual int32_t onKeyDown(LegacyKeyCode keyCode);
    virtual int32_t onKeyUp(LegacyKeyCode keyCode);

    virtual void setViewRect(const CRect& rect, bool invalidate = true);
    virtual CRect getVisibleViewRect() const;
    virtual void onParentSizeChanged() {}
    virtual CPoint& frameToLocal(CPoint& point) const;
    virtual CPoint& localToFrame(CPoint& point) const;
    virtual void setAutosizeFlags(int32_t flags);
    virtual bool sizeToContent() { return false; }

    virtual void onFocusLost();
    virtual void onFocusGained();
    virtual bool wantsFocus() const;
    virtual void setWantsFocus(bool state);

    virtual void setBackground(CBitmap* background);
    virtual void setDisabledBackground(CBitmap* background);
    virtual void setTransparency(bool state);
    virtual void setAlpha(float alpha);

    virtual bool onRemoved(CView* parent);
    virtual bool onAttached(CView* parent);
    virtual LYRGUIEditorInterface* getEditor() const;

    virtual void onIdle() {}
    virtual bool observesWindowActivation() const { return false; }
    virtual void onWindowActivationChanged(bool active) { (void)active; }

    virtual const CViewContainer* asViewContainer() const { return nullptr; }
    virtual CViewContainer* asViewContainer() { return nullptr; }

    // Links; neither call does anything else.
    void storeFrame(CFrame* frame);
    void setParentView(CView* parent);
    const CRect& getViewRect() const;
    CFrame* getFrame() const;
    CView* getParentView() const;
    // The stored area, or the view rectangle when none is stored.
    CRect getMouseableArea() const;
    // The transforms of the containers above the view (and the view's own when it is
    // a container), with the frame's unless ignoreFrame.
    AffineMatrix getGlobalTransform(bool ignoreFrame = false) const;
    int32_t getAutosizeFlags() const;

    bool hasViewFlag(uint32_t bits) const;
    void setViewFlag(uint32_t bits, bool state);
    bool isAttached() const { return hasViewFlag(kIsAttached); }
    bool isSubview() const { return hasViewFlag(kIsSubview); }
    bool isVisibleFlag() const { return hasViewFlag(kVisible); }
    bool getMouseEnabled() const { return hasViewFlag(kMouseEnabled); }
    bool getTransparency() const { return hasViewFlag(kTransparencyEnabled); }
    bool wantsIdle() const { return hasViewFlag(kWantsIdle); }
    // Visible with an alpha above 0: drawn and hit by containers.
    bool isVisible() const;
    void setSubviewState(bool state);

    // Copies; refused for null bytes, size 0 and the reserved pointer ids.
    bool setAttribute(CViewAttributeID id, uint32_t size, const void* buffer);
    // Copies only when the capacity holds the whole attribute.
    bool getAttribute(CViewAttributeID id, uint32_t capacity, void* buffer, uint32_t& size) const;
    bool getAttributeSize(CViewAttributeID id, uint32_t& size) const;
    // Refused for the reserved pointer ids.
    bool removeAttribute(CViewAttributeID id);

    CBitmap* getBackground() const;
    CBitmap* getDisabledBackground() const;
    // The disabled background while mouse-disabled, when there is one; else the normal.
    CBitmap* getDrawBackground() const;
    float getAlpha() const;
    // As setAlpha, without a redraw.
    void storeAlpha(float alpha);

    // Stored with its terminating zero; null removes it.
    void setTooltipText(const char* utf8Text);

    void setIdleEnabled(bool state);

    CGraphicsPath* getHitTestPath() const;
    void setHitTestPath(CGraphicsPath* path);
    void setDropTarget(IDropTarget* dropTarget);
    // The view owns its controller: it is disposed of when replaced and when the
    // view goes (released when reference counted, else deleted).
    void setViewController(IController* controller);
    IController* getViewController() const;

    void registerViewListener(IViewListener* listener);
    void unregisterViewListener(IViewListener* listener);
    void registerViewEventListener(IViewEventListener* listener);
    void unregisterViewEventListener(IViewEventListener* listener);
    void registerViewMouseListener(IViewMouseListener* listener);
    void unregisterViewMouseListener(IViewMouseListener* listener);

    enum MouseListenerCall : int32_t {
        kMouseListenerDown = 0,
        kMouseListenerMoved = 1,
        kMouseListenerUp = 2,
        kMouseListenerCancel = 3,
    };
    // Newest first; the first answer other than not implemented and not handled
    // ends the pass. Not handled when nobody handled it.
    MouseEventResult callMouseListeners(MouseListenerCall kind, CPoint pos, CButtonState buttons);
    void callMouseListenersEnteredExited(bool entered);

    // Ownership of target and timing function passes to the call, also when it adds
    // nothing.
    void addAnimation(const char* name, Animation::IAnimationTarget* target,
                      Animation::ITimingFunction* timingFunction,
                      Animation::DoneFunction doneFunction, bool notifyOnCancel = false);
    void addAnimation(const char* name, Animation::IAnimationTarget* target,
                      Animation::ITimingFunction* timingFunction,
                      CBaseObject* notificationObject);
    void removeAnimation(const char* name);
    void removeAllAnimations();

    bool doDrag(const DragDescription& dragDescription,
                const SharedPointer<IDragCallback>& callback = nullptr);
    // -1 without a frame.
    int32_t doLegacyDrag(IDataPackage* source, const CPoint& offset = CPoint(),
                         CBitmap* dragBitmap = nullptr);

protected:
    // Raw store access for the view classes, reserved ids included.
    void storeAttribute(CViewAttributeID id, uint32_t size, const void* buffer);
    bool eraseAttribute(CViewAttributeID id);
    template <typename T>
    bool readAttribute(CViewAttributeID id, T& value) const
    {
        uint32_t size = 0;
        return getAttribute(id, sizeof(T), &value, size) && size == sizeof(T);
    }
    template <typename T>
    void writeAttribute(CViewAttributeID id, const T& value)
    {
        storeAttribute(id, sizeof(T), &value);
    }

private:
    struct Impl;
    std::unique_ptr<Impl> pImpl;
};

} // namespace LYRGUI
