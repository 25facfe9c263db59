#pragma once
// The root of a view tree and the only view that talks to a platform window: it
// collects and sends redraw requests, routes events, keeps the keyboard focus and
// the modal view sessions, and serves its views with tooltips, animations, the
// clipboard, the cursor, drags and the editor's edit bracketing.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include "lyrgui/lib/cviewcontainer.h"
#include "lyrgui/lib/frameobservers.h"
#include "lyrgui/lib/invalidrectlist.h"
#include "lyrgui/lib/lyrguieditorinterface.h"
#include "lyrgui/lib/platform/iplatformframe.h"
#include "lyrgui/lib/platform/iplatformframecallback.h"

namespace LYRGUI {

class CTooltipSupport;
namespace Animation {
class Animator;
}

using ModalViewSessionID = uint32_t;

class CFrame : public CViewContainer, public IPlatformFrameCallback {
public:
    // The knob mode when the editor has no override: 0 circular, 1 relative
    // circular, 2 linear. The editor hosting sets it from the host's setting.
    static int32_t kDefaultKnobMode;
    // A paint of more update rectangles than this that do not overlap draws them
    // together, each child once for all the rectangles it meets.
    static constexpr size_t kRectsDrawnInTurn = 4;

    // The editor interface may be null. The creator holds the one reference.
    CFrame(const CRect& size, LYRGUIEditorInterface* editor);
    ~CFrame() noexcept override;

    // False for a null parent, an attached frame, or when no platform frame is made.
    bool open(void* parent, PlatformType parentType = PlatformType::HWND,
              PlatformFrameConfig* config = nullptr);
    // Ends everything and drops the creator's reference.
    void close();

    // --- CView / CViewContainer ---
    void beforeDelete() override;
    CBaseObject* clone() const override { return nullptr; }
    void draw(CDrawContext* context) override;
    void drawUpdateRect(CDrawContext* context, const CRect& updateRect) override;
    // The rectangle in content coordinates.
    void invalidateRect(const CRect& rect) override;
    void invalid() override;
    void dispatchEvent(Event& event) override;
    void setViewRect(const CRect& rect, bool invalidate = true) override;
    CPoint& frameToLocal(CPoint& point) const override { return point; }
    CPoint& localToFrame(CPoint& point) const override { return point; }
    bool onAttached(CView* parent) override;
    bool removeView(CView* view, bool release = true) override;
    bool removeAll(bool release = true) override;
    CView* getViewAt(const CPoint& where, uint32_t options = kGetViewNone) const override;
    CViewContainer* getContainerAt(const CPoint& where,
                                   uint32_t options = kGetViewDeep) const override;
    bool getViewsAt(const CPoint& where, ViewList& views,
                    uint32_t options = kGetViewDeep) const override;
    bool hitTestChildren(const CPoint& where, const Event& event) const override;
    bool focusNextView(CView* oldFocus, bool reverse = false) override;

    // --- IPlatformFrameCallback ---
    void platformDrawRects(const std::shared_ptr<IPlatformGraphicsDeviceContext>& context,
                           double scaleFactor, const std::vector<CRect>& rects) override;
    void platformOnEvent(Event& event) override;
    DragOperation platformDragEnter(DragEventData data) override;
    DragOperation platformDragMove(DragEventData data) override;
    void platformDragLeave(DragEventData data) override;
    bool platformDrop(DragEventData data) override;
    void platformOnActivate(bool state) override;
    void platformOnWindowActivate(bool state) override;
    void platformScaleFactorChanged(double newScaleFactor) override;

    // --- Redraw collection ---
    // Merges redraw requests while open; flushes after more than 16 ms and at its end.
    class InvalidRectCollector {
    public:
        explicit InvalidRectCollector(CFrame* frame);
        ~InvalidRectCollector() noexcept;
        InvalidRectCollector(const InvalidRectCollector&) = delete;
        InvalidRectCollector& operator=(const InvalidRectCollector&) = delete;

        void addRect(const CRect& rect);
        void flush();
        const InvalidRectList& getRects() const { return rects; }

    private:
        SharedPointer<CFrame> frame;
        InvalidRectList rects;
        uint64_t lastFlush;
    };

    // Marks the span of one event's handling; functions deferred meanwhile run at
    // its end.
    class EventHandlingScope {
    public:
        explicit EventHandlingScope(CFrame& frame);
        ~EventHandlingScope() noexcept;
        EventHandlingScope(const EventHandlingScope&) = delete;
        EventHandlingScope& operator=(const EventHandlingScope&) = delete;

    private:
        CFrame& frame;
        bool previous;
    };

    void flushPendingInvalidRects();
    void setInvalidRectCollector(InvalidRectCollector* collector);
    void scrollRect(const CRect& rect, const CPoint& distance);
    void drawClipped(CDrawContext* context, const CRect& rect);
    // The number of the draw going on or last made: each draw of the frame (one
    // rectangle, or all that a platform paint asks for) has one that no draw of any
    // frame had before, so that views can bound what one draw makes together.
    uint64_t getDrawNumber() const;
    void setBitmapQuality(BitmapQuality quality);
    BitmapQuality getBitmapQuality() const;
    void invalidateDeferredDirtyViews();
    void markChildrenDirty(const CRect& rect);

    // --- Size, zoom, scale ---
    bool setSize(double width, double height);
    bool setZoom(double zoomFactor);
    double getZoom() const;
    double getScaleFactor() const;
    void notifyScaleFactorChanged(double newScaleFactor);
    void registerScaleFactorChangedListener(IScaleFactorChangedListener* listener);
    void unregisterScaleFactorChangedListener(IScaleFactorChangedListener* listener);
    bool getSize(CRect& rect) const;
    bool getPosition(double& x, double& y) const;
    bool setPosition(double x, double y);

    // --- Pointer, keyboard, clipboard, editor ---
    void registerMouseObserver(IMouseObserver* observer);
    void unregisterMouseObserver(IMouseObserver* observer);
    void registerKeyboardHook(IKeyboardHook* hook);
    void unregisterKeyboardHook(IKeyboardHook* hook);
    bool getCurrentMouseLocation(CPoint& where) const;
    CButtonState getCurrentMouseButtons() const;
    void setCursor(CursorType type);
    bool doDrag(const DragDescription& dragDescription,
                const SharedPointer<IDragCallback>& callback);
    void setClipboard(const SharedPointer<IDataPackage>& data);
    SharedPointer<IDataPackage> getClipboard();
    uint64_t getTicks() const;
    void startEdit(int32_t controlTag);
    void finishEdit(int32_t controlTag);
    int32_t getKnobMode() const;
    void enableTooltips(bool state, uint32_t delayTimeInMs = 1000);
    CTooltipSupport* getTooltipSupport() const;
    Animation::Animator* getAnimator();
    IPlatformFrame* getPlatformFrame() const;
    LYRGUIEditorInterface* getEditorInterface() const;

    // --- Event dispatch ---
    bool inEventHandling() const;
    // False outside event handling (the caller then runs the function itself).
    bool deferUntilEventEnd(std::function<void()>&& function);
    bool deferUntilEventEnd(const std::function<void()>& function);
    void dispatchMouseDownEvent(MouseButtonEvent& event);
    void dispatchMouseMoveEvent(MouseButtonEvent& event);
    void dispatchMouseUpEvent(MouseButtonEvent& event);
    void dispatchKeyboardEvent(KeyboardEvent& event);
    void checkMouseViews(const PointerEvent& event);
    void clearMouseViews(const CPoint& where, uint32_t modifiers, bool sendExit = true);
    void sendMouseEnter(CView* view, const PointerEvent& trigger);
    void sendMouseExit(CView* view, const PointerEvent& trigger);
    void notifyMouseEntered(CView* view);
    void notifyMouseExited(CView* view);
    void notifyMouseObservers(MouseButtonEvent& event);
    // The views under the mouse, outermost first.
    const ViewList& getMouseViews() const;

    // --- Focus ---
    void setFocusView(CView* view);
    CView* getFocusView() const;
    void onActivate(bool state);
    bool isActive() const;
    void registerFocusViewObserver(IFocusViewObserver* observer);
    void unregisterFocusViewObserver(IFocusViewObserver* observer);
    void setFocusDrawingEnabled(bool state);
    bool focusDrawingEnabled() const;
    void setFocusColor(const CColor& color);
    CColor getFocusColor() const;
    void setFocusWidth(double width);
    double getFocusWidth() const;

    // --- Modal view sessions ---
    std::optional<ModalViewSessionID> beginModalViewSession(CView* view);
    bool endModalViewSession(ModalViewSessionID sessionID);
    CView* getModalView() const;
    bool setModalView(CView* view);
    void endLegacyModalViewSession();
    void endAllModalViewSessions();

    // --- View tree ---
    void onViewAdded(CView* view);
    void onViewRemoved(CView* view);
    // Stamps for those who keep what a search of the tree found: the first changes when a
    // control of the tag joins or leaves the tree or takes or gives up the tag, or when a
    // container of the tree reorders its children; the second when a container leaves.
    uint64_t controlTagStamp(int32_t tag) const;
    uint64_t containerRemovalStamp() const;
    void onControlTagChanged(int32_t oldTag, int32_t newTag);
    void onChildOrderChanged();
    // The same for a view inside a container that is not attached: it may be part of a
    // frame's tree while that is being attached, so every frame's stamps move.
    static void onDetachedTreeChanged();
    void removeFromMouseViews(CView* view);
    void setViewTreeObserver(IViewTreeObserver* observer);
    IViewTreeObserver* getViewTreeObserver() const;

private:
    struct Impl;
    struct ModalViewSession;

    void activateModalViewSession();
    // The point in window coordinates, in content coordinates.
    CPoint toContent(const CPoint& where) const;
    // The frame's dispatch as a plain view: its event listeners, then its handlers.
    void dispatchAsView(Event& event);
    template <typename Call>
    auto dragCall(Call&& call) -> decltype(call(std::declval<IDropTarget&>()));

    Impl* pImpl{nullptr};
};

// The focus ring width of the view's frame; the frame's default while it is in none.
double frameFocusWidth(const CView& view);

} // namespace LYRGUI
