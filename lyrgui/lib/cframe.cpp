#include "lyrgui/lib/cframe.h"

#include <atomic>
#include <cmath>

#include "lyrgui/lib/assertion.h"
#include "lyrgui/lib/cdrawcontext.h"
#include "lyrgui/lib/cframeimpl.h"
#include "lyrgui/lib/idroptarget.h"
#include "lyrgui/lib/platform/idatapackage.h"
#include "lyrgui/lib/platform/iplatformfactory.h"
#include "lyrgui/lib/platform/platformfactory.h"
#include "lyrgui/lib/rectgrid.h"

namespace LYRGUI {

int32_t CFrame::kDefaultKnobMode = 0;

namespace {

uint64_t nextDrawNumber()
{
    static std::atomic<uint64_t> last{0};
    return ++last;
}

} // namespace

CFrame::CFrame(const CRect& size, LYRGUIEditorInterface* editor)
    : CViewContainer(size), pImpl(new Impl)
{
    pImpl->editorInterface = editor;
    // A frame drawn only through its views' own draws counts as in a draw of its own.
    pImpl->drawNumber = nextDrawNumber();
    storeFrame(this);
}

CFrame::~CFrame() noexcept
{
    delete pImpl;
    pImpl = nullptr;
}

bool CFrame::open(void* parent, PlatformType parentType, PlatformFrameConfig* config)
{
    if (!pImpl || !parent || isAttached())
        return false;
    IPlatformFactory* factory = getPlatformFactory();
    if (!factory)
        return false;
    pImpl->platformFrame = factory->createFrame(this, getViewRect(), parent, parentType, config);
    if (!pImpl->platformFrame)
        return false;
    {
        InvalidRectCollector collector(this);
        if (!isAttached()) {
            CView::onAttached(this);
            setParentView(nullptr);
            const ViewList children = getChildren();
            for (const auto& child : children)
                child->onAttached(this);
        }
        setParentView(nullptr);
        invalid();
    }
    return true;
}

bool CFrame::onAttached(CView* parent)
{
    if (isAttached())
        return false;
    FRAME_ASSERT(parent == this, "parent == this", nullptr);
    if (!CView::onAttached(this))
        return false;
    // The frame is its own frame but nobody's child: the parent chain ends here.
    setParentView(nullptr);
    const ViewList children = getChildren();
    for (const auto& child : children)
        child->onAttached(this);
    return true;
}

void CFrame::close()
{
    if (pImpl) {
        clearMouseViews(CPoint(), 0, false);
        endAllModalViewSessions();
        if (pImpl->platformFrame)
            pImpl->platformFrame->setMouseCursor(CursorType::Arrow);
        storeFrame(nullptr);
        removeAll(true);
        if (auto platformFrame = std::move(pImpl->platformFrame))
            platformFrame->onFrameClosed();
    }
    release();
}

void CFrame::beforeDelete()
{
    if (pImpl) {
        pImpl->tearingDown = true;
        clearMouseViews(CPoint(), 0, false);
        endAllModalViewSessions();
        if (pImpl->platformFrame)
            pImpl->platformFrame->setMouseCursor(CursorType::Arrow);
        storeFrame(nullptr);
        removeAll(true);
        pImpl->tooltipSupport = nullptr;
        pImpl->animator = nullptr;
        if (auto platformFrame = std::move(pImpl->platformFrame))
            platformFrame->onFrameClosed();
        setViewFlag(kIsAttached, false);
        // Functions still queued are dropped without running.
        Impl* impl = pImpl;
        pImpl = nullptr;
        delete impl;
    }
    CViewContainer::beforeDelete();
}

void CFrame::draw(CDrawContext* context) { drawUpdateRect(context, getViewRect()); }

void CFrame::drawUpdateRect(CDrawContext* context, const CRect& updateRect)
{
    if (!context || updateRect.getWidth() <= 0. || updateRect.getHeight() <= 0.)
        return;
    SharedPointer<CDrawContext> hold(context);
    if (pImpl)
        pImpl->drawNumber = nextDrawNumber();
    context->setBitmapQuality(getBitmapQuality());
    drawClipped(context, updateRect);
}

void CFrame::drawClipped(CDrawContext* context, const CRect& rect)
{
    if (!context)
        return;
    const CRect saved = context->getClipRect();
    CRect clip = rect;
    clip.normalize();
    clip.clipTo(saved);
    context->setClipRect(clip);
    if (clip.getWidth() > 0. && clip.getHeight() > 0.)
        CViewContainer::drawUpdateRect(context, clip);
    context->setClipRect(saved);
}

void CFrame::platformDrawRects(const std::shared_ptr<IPlatformGraphicsDeviceContext>& context,
                               double scaleFactor, const std::vector<CRect>& rects)
{
    auto drawContext = adoptNew<CDrawContext>(context, getViewRect(), scaleFactor);
    if (pImpl)
        pImpl->drawNumber = nextDrawNumber();
    std::vector<CRect> drawn;
    drawn.reserve(rects.size());
    for (const CRect& rect : rects)
        if (rect.getWidth() > 0. && rect.getHeight() > 0.)
            drawn.push_back(rect);
    // A few rectangles, or ones that overlap (whose pixels would be drawn twice over
    // if their children were drawn together), are drawn one after the other.
    if (drawn.size() <= kRectsDrawnInTurn || RectGrid(drawn, 16 * drawn.size() + 1024).anyOverlap()) {
        for (const CRect& rect : drawn) {
            SharedPointer<CDrawContext> hold(drawContext);
            drawContext->setBitmapQuality(getBitmapQuality());
            drawClipped(drawContext, rect);
        }
        return;
    }
    SharedPointer<CDrawContext> hold(drawContext);
    drawContext->setBitmapQuality(getBitmapQuality());
    const CRect saved = drawContext->getClipRect();
    std::vector<CRect> clips;
    clips.reserve(drawn.size());
    for (const CRect& rect : drawn) {
        CRect clip = rect;
        clip.normalize();
        clip.clipTo(saved);
        if (clip.getWidth() > 0. && clip.getHeight() > 0.)
            clips.push_back(clip);
    }
    drawUpdateRects(drawContext, clips);
    drawContext->setClipRect(saved);
}

uint64_t CFrame::getDrawNumber() const { return pImpl ? pImpl->drawNumber : 0; }

void CFrame::invalidateRect(const CRect& rect)
{
    if (!pImpl || !isVisible() || !pImpl->platformFrame)
        return;
    const AffineMatrix& m = getTransform();
    const CRect window(std::floor(m.m11 * rect.left + m.m12 * rect.top + m.dx),
                       std::floor(m.m21 * rect.left + m.m22 * rect.top + m.dy),
                       std::ceil(m.m11 * rect.right + m.m12 * rect.bottom + m.dx),
                       std::ceil(m.m21 * rect.right + m.m22 * rect.bottom + m.dy));
    if (pImpl->invalidRectCollector)
        pImpl->invalidRectCollector->addRect(window);
    else
        pImpl->platformFrame->invalidRect(window);
}

void CFrame::invalid()
{
    invalidateRect(getViewRect());
    CView::setDirty(false);
}

void CFrame::setViewRect(const CRect& rect, bool invalidate)
{
    CViewContainer::setViewRect(rect, invalidate);
}

bool CFrame::removeView(CView* view, bool release) { return CViewContainer::removeView(view, release); }

CFrame::InvalidRectCollector::InvalidRectCollector(CFrame* frame)
    : frame(frame), lastFlush(frame->getTicks())
{
    frame->setInvalidRectCollector(this);
}

CFrame::InvalidRectCollector::~InvalidRectCollector() noexcept
{
    if (Impl* impl = frame->pImpl) {
        if (impl->invalidRectCollector)
            impl->invalidRectCollector->flush();
        impl->invalidRectCollector = nullptr;
    }
}

void CFrame::InvalidRectCollector::addRect(const CRect& rect)
{
    rects.add(rect);
    const uint64_t now = frame->getTicks();
    if (now - lastFlush > 16) {
        flush();
        lastFlush = now;
    }
}

void CFrame::InvalidRectCollector::flush()
{
    if (rects.empty())
        return;
    IPlatformFrame* platformFrame = frame->getPlatformFrame();
    if (frame->isVisible() && platformFrame) {
        for (const CRect& rect : rects)
            platformFrame->invalidRect(rect);
    }
    rects.clear();
}

void CFrame::setInvalidRectCollector(InvalidRectCollector* collector)
{
    if (!pImpl)
        return;
    if (pImpl->invalidRectCollector)
        pImpl->invalidRectCollector->flush();
    pImpl->invalidRectCollector = collector;
}

void CFrame::flushPendingInvalidRects()
{
    if (!pImpl || !pImpl->invalidRectCollector)
        return;
    pImpl->invalidRectCollector->flush();
    pImpl->invalidRectCollector = nullptr;
}

void CFrame::scrollRect(const CRect& rect, const CPoint& distance)
{
    IPlatformFrame* platformFrame = getPlatformFrame();
    if (!platformFrame || !platformFrame->scrollRect(rect, distance))
        invalidateRect(rect);
}

void CFrame::setBitmapQuality(BitmapQuality quality)
{
    if (!pImpl || pImpl->bitmapQuality == quality)
        return;
    pImpl->bitmapQuality = quality;
    invalid();
}

BitmapQuality CFrame::getBitmapQuality() const { return pImpl ? pImpl->bitmapQuality : 0; }

void CFrame::invalidateDeferredDirtyViews()
{
    if (!immediateInvalidation)
        invalidateDirtyViews();
}

void CFrame::markChildrenDirty(const CRect& rect)
{
    const ViewList children = getChildren();
    for (const auto& child : children) {
        if (child->intersectsRect(rect))
            child->setDirty(true);
    }
}

bool CFrame::setSize(double width, double height)
{
    const CRect current = getViewRect();
    if (width == current.getWidth() && height == current.getHeight())
        return true;
    CRect newRect = current;
    newRect.setWidth(width);
    newRect.setHeight(height);
    if (LYRGUIEditorInterface* editor = getEditorInterface()) {
        if (!editor->approveSizeChange(newRect, current))
            return false;
    }
    if (IPlatformFrame* platformFrame = getPlatformFrame()) {
        if (!platformFrame->setSize(newRect))
            return false;
    }
    setViewRect(newRect, true);
    return true;
}

bool CFrame::setZoom(double zoomFactor)
{
    if (zoomFactor == 0. || !pImpl)
        return false;
    const AffineMatrix previous = getTransform();
    const double unzoomedWidth = getViewRect().getWidth() / previous.m11;
    const double unzoomedHeight = getViewRect().getHeight() / previous.m22;
    enableChildAutosizing(false);
    setTransform(AffineMatrix::scaling(zoomFactor, zoomFactor));
    bool result = true;
    if (!setSize(unzoomedWidth * zoomFactor, unzoomedHeight * zoomFactor)) {
        setTransform(previous);
        setSize(unzoomedWidth * previous.m11, unzoomedHeight * previous.m22);
        result = false;
    }
    invalid();
    enableChildAutosizing(true);
    if (result) {
        pImpl->zoomFactor = zoomFactor;
        notifyScaleFactorChanged(pImpl->platformScale * pImpl->zoomFactor);
    }
    return result;
}

double CFrame::getZoom() const { return pImpl ? pImpl->zoomFactor : 1.; }

double CFrame::getScaleFactor() const
{
    return pImpl ? pImpl->platformScale * pImpl->zoomFactor : 1.;
}

void CFrame::platformScaleFactorChanged(double newScaleFactor)
{
    if (!pImpl || newScaleFactor == pImpl->platformScale)
        return;
    pImpl->platformScale = newScaleFactor;
    notifyScaleFactorChanged(pImpl->platformScale * pImpl->zoomFactor);
}

void CFrame::notifyScaleFactorChanged(double newScaleFactor)
{
    if (!pImpl)
        return;
    pImpl->scaleFactorListeners.forEach([&](IScaleFactorChangedListener* listener) {
        listener->onScaleFactorChanged(this, newScaleFactor);
    });
}

void CFrame::registerScaleFactorChangedListener(IScaleFactorChangedListener* listener)
{
    if (pImpl)
        pImpl->scaleFactorListeners.add(listener);
}

void CFrame::unregisterScaleFactorChangedListener(IScaleFactorChangedListener* listener)
{
    if (pImpl)
        pImpl->scaleFactorListeners.remove(listener);
}

bool CFrame::getSize(CRect& rect) const
{
    IPlatformFrame* platformFrame = getPlatformFrame();
    return platformFrame && platformFrame->getSize(rect);
}

bool CFrame::getPosition(double& x, double& y) const
{
    IPlatformFrame* platformFrame = getPlatformFrame();
    CPoint position;
    if (!platformFrame || !platformFrame->getGlobalPosition(position))
        return false;
    x = position.x;
    y = position.y;
    return true;
}

bool CFrame::setPosition(double x, double y)
{
    IPlatformFrame* platformFrame = getPlatformFrame();
    if (!platformFrame)
        return false;
    CRect rect = getViewRect();
    rect.moveTo(x, y);
    if (!platformFrame->setSize(rect))
        return false;
    setViewRect(rect, false);
    return true;
}

void CFrame::registerMouseObserver(IMouseObserver* observer)
{
    if (pImpl)
        pImpl->mouseObservers.add(observer);
}

void CFrame::unregisterMouseObserver(IMouseObserver* observer)
{
    if (pImpl)
        pImpl->mouseObservers.remove(observer);
}

void CFrame::registerKeyboardHook(IKeyboardHook* hook)
{
    if (pImpl)
        pImpl->keyboardHooks.add(hook);
}

void CFrame::unregisterKeyboardHook(IKeyboardHook* hook)
{
    if (pImpl)
        pImpl->keyboardHooks.remove(hook);
}

// Window coordinates, as events and getViewAt take them.
bool CFrame::getCurrentMouseLocation(CPoint& where) const
{
    IPlatformFrame* platformFrame = getPlatformFrame();
    CPoint position;
    if (!platformFrame || !platformFrame->getCurrentMousePosition(position))
        return false;
    where = position;
    return true;
}

CButtonState CFrame::getCurrentMouseButtons() const
{
    CButtonState buttons = 0;
    if (IPlatformFrame* platformFrame = getPlatformFrame())
        platformFrame->getCurrentMouseButtons(buttons);
    return buttons;
}

void CFrame::setCursor(CursorType type)
{
    if (IPlatformFrame* platformFrame = getPlatformFrame())
        platformFrame->setMouseCursor(type);
}

bool CFrame::doDrag(const DragDescription& dragDescription,
                    const SharedPointer<IDragCallback>& callback)
{
    IPlatformFrame* platformFrame = getPlatformFrame();
    if (!platformFrame || !platformFrame->doDrag(dragDescription, callback))
        return false;
    setMouseDownView(nullptr);
    return true;
}

void CFrame::setClipboard(const SharedPointer<IDataPackage>& data)
{
    if (IPlatformFactory* factory = getPlatformFactory())
        factory->setClipboard(data);
}

SharedPointer<IDataPackage> CFrame::getClipboard()
{
    IPlatformFactory* factory = getPlatformFactory();
    return factory ? factory->getClipboard() : nullptr;
}

uint64_t CFrame::getTicks() const
{
    IPlatformFactory* factory = getPlatformFactory();
    return factory ? factory->getTicks() : 0;
}

void CFrame::startEdit(int32_t controlTag)
{
    if (LYRGUIEditorInterface* editor = getEditorInterface())
        editor->onBeginEdit(controlTag);
}

void CFrame::finishEdit(int32_t controlTag)
{
    if (LYRGUIEditorInterface* editor = getEditorInterface())
        editor->onEndEdit(controlTag);
}

int32_t CFrame::getKnobMode() const
{
    if (LYRGUIEditorInterface* editor = getEditorInterface()) {
        const int32_t mode = editor->queryKnobMode();
        if (mode != -1)
            return mode;
    }
    return kDefaultKnobMode;
}

void CFrame::enableTooltips(bool state, uint32_t delayTimeInMs)
{
    if (!pImpl)
        return;
    if (!state)
        pImpl->tooltipSupport = nullptr;
    else if (!pImpl->tooltipSupport && !pImpl->tearingDown)
        pImpl->tooltipSupport = adoptNew<CTooltipSupport>(this, delayTimeInMs);
}

CTooltipSupport* CFrame::getTooltipSupport() const
{
    return pImpl ? pImpl->tooltipSupport.get() : nullptr;
}

Animation::Animator* CFrame::getAnimator()
{
    if (!pImpl || pImpl->tearingDown)
        return nullptr;
    if (!pImpl->animator)
        pImpl->animator = adoptNew<Animation::Animator>();
    return pImpl->animator;
}

IPlatformFrame* CFrame::getPlatformFrame() const
{
    return pImpl ? pImpl->platformFrame.get() : nullptr;
}

LYRGUIEditorInterface* CFrame::getEditorInterface() const
{
    return pImpl ? pImpl->editorInterface : nullptr;
}

template <typename Call>
auto CFrame::dragCall(Call&& call) -> decltype(call(std::declval<IDropTarget&>()))
{
    // The reference outlives the scope: a handler may close the editor.
    SharedPointer<CFrame> self(this);
    EventHandlingScope scope(*this);
    InvalidRectCollector collector(this);
    auto target = getDropTarget();
    return call(*target);
}

DragOperation CFrame::platformDragEnter(DragEventData data)
{
    if (!pImpl || !getMouseEnabled())
        return DragOperation::None;
    return dragCall([&](IDropTarget& target) { return target.onDragEnter(data); });
}

DragOperation CFrame::platformDragMove(DragEventData data)
{
    if (!pImpl || !getMouseEnabled())
        return DragOperation::None;
    return dragCall([&](IDropTarget& target) { return target.onDragMove(data); });
}

void CFrame::platformDragLeave(DragEventData data)
{
    if (!pImpl || !getMouseEnabled())
        return;
    dragCall([&](IDropTarget& target) { target.onDragLeave(data); });
}

bool CFrame::platformDrop(DragEventData data)
{
    if (!pImpl || !getMouseEnabled())
        return false;
    return dragCall([&](IDropTarget& target) { return target.onDrop(data); });
}

} // namespace LYRGUI
