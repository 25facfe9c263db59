/*
 * Holds a list of child views and passes drawing, hit tests, resizing and attachment on to them.
 * The list order is the z-order: drawing runs from front to back of the list, hit tests from back
 * to front. Children live in their own coordinates, which the content transform and then the
 * container's top left map into the parent's. Invalidated rectangles climb through the parents,
 * while update rectangles come down through `drawParts`. Work that may call back into views or
 * listeners walks a copy of the list or looks places up again. Resizes share two global ticks, so
 * that a subtree already told is not told again.
 */
#include "lyrgui/lib/cviewcontainer.h"

#include <algorithm>
#include <optional>
#include <typeinfo>
#include <unordered_map>
#include <utility>
#include <vector>

#include "lyrgui/lib/assertion.h"
#include "lyrgui/lib/cbitmap.h"
#include "lyrgui/lib/cdrawcontext.h"
#include "lyrgui/lib/cframe.h"
#include "lyrgui/lib/cgraphicspath.h"
#include "lyrgui/lib/drawdefs.h"
#include "lyrgui/lib/idroptarget.h"
#include "lyrgui/lib/ifocusdrawing.h"
#include "lyrgui/lib/linestyle.h"
#include "lyrgui/lib/listenerlist.h"
#include "lyrgui/lib/rectgrid.h"

// The loop makes a use with its semicolon one statement, also under an `if` without braces. A
// failed condition is only reported here: nothing in the macro leaves the calling method, so the
// code after it must cope with the failure when the report returns. `message` may be null.
#define CONTAINER_ASSERT(cond, text, message)                                                     \
    do {                                                                                           \
        if (!(cond))                                                                               \
            ::LYRGUI::reportAssertion("lib/cviewcontainer", LYRGUI_STRINGIFY(__LINE__), text,      \
                                      message);                                                    \
    } while (false)

namespace LYRGUI {

struct CViewContainer::Impl {
    ListenerList<IViewContainerListener> viewContainerListeners;
    AffineMatrix transform;
    ViewList children;
    int32_t backgroundColorDrawStyle{kDrawStyleFilledAndStroked};
    CColor backgroundColor{0, 0, 0, 255};
    // Each child's place, counted from `base` (wrapping), made on the first search of a
    // long list that its front does not answer and kept from then on: a change at either
    // end renumbers nothing, one inside it renumbers the shorter side, as the deque itself
    // moves that side. Lists that are only built and emptied never make it.
    mutable std::unordered_map<const CView*, uint64_t> places;
    // A child's index is its place minus `base` in wrapping arithmetic, so places may run below
    // zero. Only the difference means anything.
    mutable uint64_t base{0};
    mutable bool indexed{false};
    // A view in the list twice has one place for both: such a list is searched.
    mutable bool twice{false};
    // The tick at which this container last told its subtree of a resize of its own.
    uint64_t toldAt{0};

    // Lists up to this long are searched rather than indexed.
    static constexpr std::size_t kSearched = 32;

    // Finds the first occurrence, and gives the number of children when there is none, as
    // `indexOf` does.
    std::size_t search(const CView* view) const
    {
        const auto it = std::find_if(children.begin(), children.end(),
                                     [view](const SharedPointer<CView>& c) { return c.get() == view; });
        return static_cast<std::size_t>(it - children.begin());
    }

    void index() const
    {
        places.clear();
        places.reserve(children.size());
        base = 0;
        twice = false;
        for (std::size_t i = 0; i < children.size(); ++i) {
            // A second occurrence is refused by `emplace`, so the map keeps the first one's place
            // and `twice` sends later lookups to the search.
            if (!places.emplace(children[i].get(), i).second)
                twice = true;
        }
        indexed = true;
    }

    // The first place of the view, or the number of children when it is none.
    std::size_t indexOf(const CView* view) const
    {
        const std::size_t n = children.size();
        // For an empty list 0 equals the number of children, so callers read it as not found. The
        // test of the front makes emptying a list from its start cheap without an index.
        if (n == 0 || children.front().get() == view)
            return 0;
        if (!indexed) {
            if (n <= kSearched)
                return search(view);
            index();
        }
        if (twice)
            return search(view);
        const auto it = places.find(view);
        if (it == places.end())
            return n;
        const uint64_t place = it->second - base;
        // The place is trusted only when the view really stands there; otherwise the list itself
        // is searched. Since the subtraction wraps, a place below `base` becomes a huge number and
        // fails the range test.
        if (place < n && children[place].get() == view)
            return static_cast<std::size_t>(place);
        return search(view);
    }

    // Moves the places of the children in the half-open range `from` to `to`. It reads the
    // children by their current indices, so it has to run before the deque changes.
    void renumber(std::size_t from, std::size_t to, uint64_t by)
    {
        for (std::size_t i = from; i < to; ++i)
            places[children[i].get()] += by;
    }

    // `index` may equal the number of children, which appends. With four children at places 0 to 3
    // and `base` 0, inserting at 1 lowers `base` to 2^64 - 1 and moves the first child's place
    // there too. The new view gets place 0, which is index 1, and the child at place 1 now reads
    // as index 2, without having been touched.
    void insert(std::size_t index, SharedPointer<CView> view)
    {
        if (indexed) {
            const std::size_t n = children.size();
            // Tested before the new place is written below, which would otherwise make every view
            // look like a duplicate.
            if (places.count(view.get()))
                twice = true;
            if (index < n - index) {
                // The ones before keep their index under a base one lower.
                --base;
                // Adding the largest 64-bit value is subtracting one, as unsigned addition wraps.
                renumber(0, index, ~uint64_t{0});
            } else {
                renumber(index, n, 1);
            }
            places[view.get()] = base + index;
        }
        children.insert(children.begin() + static_cast<std::ptrdiff_t>(index), std::move(view));
    }

    // `index` must be that of a child. With five children and `base` 0, erasing index 1 raises
    // `base` to 1 and the first child's place to 1, so it stays index 0. The child at place 2
    // becomes index 1 untouched.
    void erase(std::size_t index)
    {
        if (indexed) {
            const std::size_t n = children.size();
            const CView* view = children[index].get();
            if (index < n - 1 - index) {
                ++base;
                renumber(0, index, 1);
            } else {
                renumber(index + 1, n, ~uint64_t{0});
            }
            // With a view listed twice, the other occurrence may still be there, so its entry
            // stays. `twice` is not cleared by removing one of the two, but only once the list is
            // empty.
            if (!twice)
                places.erase(view);
        }
        children.erase(children.begin() + static_cast<std::ptrdiff_t>(index));
        // An emptied list starts afresh: it is searched again until it grows past `kSearched`, and
        // `index` then resets `base`.
        if (children.empty()) {
            places.clear();
            indexed = false;
            twice = false;
        }
    }
};

namespace {

// Each container resize, and each container telling its subtree of it, takes the next tick.
uint64_t gTicks = 0;
// While a resized container tells its subtree, the tick at which its resize began: a
// container below that told its own subtree since then heard nothing newer and is
// passed over. No tick while nobody tells.
uint64_t gTellingSince = UINT64_MAX;

// Tells whether the container is itself the frame it belongs to. Both sides are compared as
// `CView` pointers, so that one object gives one address. A container without a frame gives false.
bool isFrameContainer(const CViewContainer& container)
{
    return static_cast<const CView*>(container.getFrame()) == &container;
}

} // namespace

// Children follow the container's size unless `enableChildAutosizing(false)` is called.
CViewContainer::CViewContainer(const CRect& size) : CView(size), pImpl(std::make_unique<Impl>())
{
    setViewFlag(kAutosizeSubviews, true);
}

// Makes a deep copy: each child is cloned and added in the same order, which keeps the z-order.
// Listeners are not carried over, as they registered with the other container.
CViewContainer::CViewContainer(const CViewContainer& other)
    : CView(other), pImpl(std::make_unique<Impl>())
{
    pImpl->transform = other.pImpl->transform;
    pImpl->backgroundColorDrawStyle = other.pImpl->backgroundColorDrawStyle;
    pImpl->backgroundColor = other.pImpl->backgroundColor;
    setBackgroundOffset(other.getBackgroundOffset());
    // Each copy's creation reference is handed to this container, as the creator
    // of a child does, so that removing it with release frees it.
    for (const auto& child : other.pImpl->children) {
        CBaseObject* copy = child->clone();
        // A clone that is no `CView`, or that was not taken in, has no owner yet, so its creation
        // reference is given back here.
        if (auto* view = dynamic_cast<CView*>(copy); view && !addView(view))
            view->release();
        else if (copy && !view)
            copy->release();
    }
}

CViewContainer::~CViewContainer() noexcept
{
    // Listeners have to unregister before the container goes. They can still do so while
    // `beforeDelete` removes the children, since each removal is announced to them.
    CONTAINER_ASSERT(pImpl->viewContainerListeners.isEmpty(),
                     "pImpl->viewContainerListeners.empty ()", nullptr);
}

// Runs before destruction, so children are detached and listeners called while the container is
// still whole. The base class has its turn last, once no child is left.
void CViewContainer::beforeDelete()
{
    IDropTarget* dropTarget = nullptr;
    // The attribute holds a reference to the drop target. It is erased before the release, so that
    // nobody can read a pointer to a freed object from it.
    if (readAttribute(ViewAttribute::kFrameDropTarget, dropTarget)) {
        eraseAttribute(ViewAttribute::kFrameDropTarget);
        if (dropTarget)
            dropTarget->release();
    }
    removeAll(true);
    CView::beforeDelete();
}

// Asks for a redraw where a focus ring appears or vanishes. The message is reported as not handled
// in either case, so the sender can pass it on.
MessageResult CViewContainer::notify(CBaseObject* sender, MessageId message)
{
    if (message == kMsgNewFocusView) {
        CFrame* frame = getFrame();
        auto* view = dynamic_cast<CView*>(sender);
        // Only the direct parent of the focus view draws its ring, so a view deeper down is left
        // to its own container.
        if (view && frame && frame->focusDrawingEnabled() && isChild(view, false)) {
            CRect r = view->getViewRect();
            const double width = frame->getFocusWidth();
            r.extend(width, width);
            invalidateRect(r);
        }
    } else if (message == kMsgOldFocusView) {
        // The old ring is cleared by the rectangle stored when it was drawn, not by the sender's:
        // a view may supply a path of another shape, or may have moved since.
        const CRect last = getLastFocusRect();
        if (!last.isEmpty()) {
            invalidateRect(last);
            setLastFocusRect(CRect());
        }
    }
    return kMessageNotHandled;
}

CBaseObject* CViewContainer::clone() const { return new CViewContainer(*this); }

void CViewContainer::draw(CDrawContext* context) { drawUpdateRect(context, getViewRect()); }

void CViewContainer::drawUpdateRect(CDrawContext* context, const CRect& updateRect)
{
    if (!context)
        return;
    drawParts(context, &updateRect, 1, false);
}

void CViewContainer::drawUpdateRects(CDrawContext* context, const std::vector<CRect>& updateRects)
{
    if (!context || updateRects.empty())
        return;
    drawParts(context, updateRects.data(), updateRects.size(), true);
}

namespace {

// Up to this many update rectangles each child is tested against each; past it a
// grid of the rectangles finds the ones a child meets.
constexpr size_t kRectsTestedInTurn = 4;

// Only this class is known to draw by the walk below; a subclass may draw its own
// way and is asked once per rectangle.
bool drawsByContainerWalk(CView* view)
{
    // The `typeid` comparison matches the exact class, which a `dynamic_cast` would not. It is
    // also what allows the `static_cast` in `drawChildren`.
    return view->asViewContainer() && typeid(*view) == typeid(CViewContainer);
}

// One update rectangle as a container draws it.
struct DrawPart {
    CRect localUpdate;
    CRect oldClip;
    CRect newClip;
    CRect mappedNewClip;
    CRect mappedUpdate;
    CRect mappedOldClip;
    // True while the ring still has to be drawn in this part. It is cleared when the ring was
    // drawn below the focus view, so that `fillFocusOnTop` does not draw it again.
    bool focusPending{false};
};

// What a container's draw keeps, on the heap and set up by the helpers below: a deep
// tree draws by recursion through the child loop, on a stack of 1 MB.
struct DrawPass {
    std::vector<DrawPart> parts;
    std::vector<CRect> mappedNewClips;
    std::optional<RectGrid> grid;
    std::vector<uint32_t> meeting;
    std::vector<CRect> clips;
    CViewContainer::ViewList children;
    CFrame* frame{nullptr};
    CView* focusView{nullptr};
    IFocusDrawing* focusDrawing{nullptr};
};

// Each part's rectangles, from the caller's clip or, with `clippedToEach`, from what
// the clip reads once the caller set it to the rectangle; then its background.
void beginParts(CViewContainer& container, CDrawContext& context, DrawPass& pass, const CRect* updateRects,
                size_t count, bool clippedToEach, const AffineMatrix& callerTransform)
{
    const CRect& viewRect = container.getViewRect();
    // Read after the caller moved the origin to the container's top left, whereas
    // `callerTransform` dates from before. Together they bring a rectangle from the parent's
    // coordinates into local ones.
    const AffineMatrix toLocal = clippedToEach ? context.getCurrentTransform().inverted() : AffineMatrix();
    pass.parts.resize(count);
    for (size_t i = 0; i < count; ++i) {
        DrawPart& part = pass.parts[i];
        // For a container at (10, 20), the update rectangle (15, 25, 30, 40) becomes (5, 5, 20,
        // 20) here, after the cut to the container's own area.
        part.localUpdate = updateRects[i];
        part.localUpdate.clipTo(viewRect);
        part.localUpdate.offset(-viewRect.left, -viewRect.top);
        // With several rectangles the context's clip cannot be read for each, as the previous
        // round has already replaced it. It is therefore computed from the rectangle itself.
        if (clippedToEach) {
            CRect global = callerTransform.transform(updateRects[i]);
            global.normalize();
            part.oldClip = toLocal.transform(global);
            part.oldClip.normalize();
        } else {
            part.oldClip = context.getClipRect();
        }
        part.newClip = part.localUpdate;
        part.newClip.clipTo(part.oldClip);
        // The clip must be set before the background is drawn, since `drawBackgroundRect` may draw
        // past the rectangle it is given.
        context.setClipRect(part.newClip);
        container.drawBackgroundRect(&context, part.localUpdate);
    }
}

// Leaves `focusView` null unless the focus is on a visible direct child that wants it.
// `focusDrawing` may stay null even then: such a view gets a plain rectangular ring.
void findFocus(CViewContainer& container, DrawPass& pass)
{
    pass.frame = container.getFrame();
    if (!pass.frame || !pass.frame->focusDrawingEnabled())
        return;
    CView* candidate = pass.frame->getFocusView();
    if (candidate && container.isChild(candidate, false) && candidate->isVisible() && candidate->wantsFocus()) {
        pass.focusView = candidate;
        pass.focusDrawing = dynamic_cast<IFocusDrawing*>(candidate);
    }
}

// The parts inside the content transform, and past a few of them a grid of their clips.
void mapParts(DrawPass& pass, const AffineMatrix& transform)
{
    const AffineMatrix inverse = transform.inverted();
    pass.mappedNewClips.reserve(pass.parts.size());
    for (DrawPart& part : pass.parts) {
        part.mappedNewClip = inverse.transform(part.newClip);
        part.mappedUpdate = inverse.transform(part.localUpdate);
        // The old clip as seen inside the content transform.
        part.mappedOldClip = inverse.transform(part.oldClip);
        part.focusPending = pass.focusView != nullptr;
        pass.mappedNewClips.push_back(part.mappedNewClip);
    }
    if (pass.parts.size() > kRectsTestedInTurn)
        pass.grid.emplace(pass.mappedNewClips, 16 * pass.parts.size() + 1024);
}

// Fills the path and remembers its bounds, which `notify` later invalidates when the focus leaves.
// An empty path draws nothing and forgets the last bounds.
void fillFocusPath(CViewContainer& container, CDrawContext& context, const DrawPass& pass, CGraphicsPath& path,
                   const CRect& mappedOldClip)
{
    const CRect bounds = path.getBoundingBox();
    if (bounds.isEmpty()) {
        container.setLastFocusRect(CRect());
        return;
    }
    // The ring is clipped to the caller's clip rather than to the update rectangle, as it reaches
    // outside the focus view and may cross the edge of the updated area.
    context.setClipRect(mappedOldClip);
    context.setDrawMode(static_cast<int32_t>(0xF0000001u));
    context.setFillColor(pass.frame->getFocusColor());
    context.drawGraphicsPath(&path, kPathDrawFilledEvenOdd);
    CRect last = bounds;
    last.extend(1., 1.);
    container.setLastFocusRect(last);
}

// A focus view that draws its own path below itself, in each part still without one.
void fillFocusBelow(CViewContainer& container, CDrawContext& context, DrawPass& pass)
{
    for (DrawPart& part : pass.parts) {
        if (!part.focusPending)
            continue;
        // A part is settled only if the view delivered a path. If it did not, the part stays
        // pending and `fillFocusOnTop` tries once more after the children.
        if (auto path = context.createGraphicsPath(); path && pass.focusDrawing->getFocusPath(*path)) {
            fillFocusPath(container, context, pass, *path, part.mappedOldClip);
            part.focusPending = false;
        }
    }
}

// The ring on top, in the children's coordinates like the children.
void fillFocusOnTop(CViewContainer& container, CDrawContext& context, DrawPass& pass)
{
    for (DrawPart& part : pass.parts) {
        if (!part.focusPending)
            continue;
        auto path = context.createGraphicsPath();
        if (!path)
            continue;
        if (pass.focusDrawing) {
            pass.focusDrawing->getFocusPath(*path);
        } else {
            // The ring is the area between two rectangles, as the even-odd rule leaves the inside
            // of both unfilled. For a view at (10, 10, 50, 30) and a focus width of 2, the outer
            // one is (8, 8, 52, 32).
            CRect r = pass.focusView->getVisibleViewRect();
            if (!r.isEmpty()) {
                path->addRect(r);
                const double width = pass.frame->getFocusWidth();
                r.extend(width, width);
                path->addRect(r);
            }
        }
        fillFocusPath(container, context, pass, *path, part.mappedOldClip);
    }
}

// The children in order, each in the parts it meets; the one loop a deep tree recurses through.
void drawChildren(CViewContainer& container, CDrawContext* context, DrawPass& pass)
{
    // The copy keeps the loop valid when a child's drawing code adds, removes or reorders views.
    pass.children = container.getChildren();
    for (const auto& child : pass.children) {
        if (!child->isVisible())
            continue;
        // Drawing the ring just before its view puts it above the earlier siblings and below the
        // view itself.
        if (child.get() == pass.focusView && pass.focusDrawing && !pass.focusDrawing->focusDrawnOnTop())
            fillFocusBelow(container, *context, pass);
        // A container of this class meeting several rectangles draws them together.
        const bool together = pass.parts.size() > 1 && drawsByContainerWalk(child.get());
        pass.clips.clear();
        // The grid only narrows down the candidates. The visibility test against `mappedUpdate`
        // and the cut to the clip below still decide for each part.
        if (pass.grid)
            pass.grid->meeting(child->getViewRect(), pass.meeting);
        const size_t count = pass.parts.size();
        const size_t candidates = pass.grid ? pass.meeting.size() : count;
        for (size_t k = 0; k < candidates; ++k) {
            const DrawPart& part = pass.parts[pass.grid ? pass.meeting[k] : k];
            if (!container.isChildVisibleInRect(child.get(), part.mappedUpdate))
                continue;
            CRect clip = child->getViewRect();
            clip.clipTo(part.mappedNewClip);
            if (clip.getWidth() == 0. || clip.getHeight() == 0.)
                continue;
            // Rectangles for a joint draw are only collected here. Any other child is drawn at
            // once for each rectangle, so `clips` stays empty for it and the code after the loop
            // is skipped.
            if (together) {
                pass.clips.push_back(clip);
                continue;
            }
            context->setClipRect(clip);
            const float globalAlpha = context->getGlobalAlpha();
            // Alpha multiplies down the tree: a child at 0.5 in a container drawn at 0.5 comes out
            // at 0.25. The former value is restored for the next rectangle or sibling.
            context->setGlobalAlpha(globalAlpha * child->getAlpha());
            child->drawUpdateRect(context, clip);
            context->setGlobalAlpha(globalAlpha);
        }
        if (pass.clips.empty())
            continue;
        // `drawUpdateRect` takes its old clip from the context, so the clip must be set for a
        // single rectangle. `drawUpdateRects` derives one from each rectangle and needs none set.
        if (pass.clips.size() == 1)
            context->setClipRect(pass.clips.front());
        const float globalAlpha = context->getGlobalAlpha();
        context->setGlobalAlpha(globalAlpha * child->getAlpha());
        if (pass.clips.size() == 1)
            child->drawUpdateRect(context, pass.clips.front());
        else
            static_cast<CViewContainer*>(child.get())->drawUpdateRects(context, pass.clips);
        context->setGlobalAlpha(globalAlpha);
    }
}

} // namespace

// Each update rectangle is drawn as if alone: its background, then the children
// that meet it, each clipped to it. With several, the background of each comes
// first and then each child in all the rectangles it meets, so that the children
// are walked once; pixels are the same as long as the rectangles do not overlap.
// `clippedToEach`: the context's clip is taken to be each rectangle in turn (the
// caller's clip for it), as a parent that draws a child sets it.
void CViewContainer::drawParts(CDrawContext* context, const CRect* updateRects, size_t count,
                               bool clippedToEach)
{
    // `count` must be at least one, as the last part is read at the end. The pass is on the heap
    // to keep this frame small, since nested containers come back through here.
    const auto pass = std::make_unique<DrawPass>();
    const CRect& viewRect = getViewRect();
    const AffineMatrix callerTransform = context->getCurrentTransform();
    CDrawContext::TransformScope originScope(
        *context, AffineMatrix::translation(viewRect.left, viewRect.top));
    // The order matters: the parts must exist and the focus be known before `mapParts`, and the
    // backgrounds must be down before the children are drawn over them.
    beginParts(*this, *context, *pass, updateRects, count, clippedToEach, callerTransform);
    findFocus(*this, *pass);
    {
        CDrawContext::TransformScope contentScope(*context, pImpl->transform);
        mapParts(*pass, pImpl->transform);
        drawChildren(*this, context, *pass);
        if (pass->focusView)
            fillFocusOnTop(*this, *context, *pass);
    }
    // The old clip is in local coordinates, so it is set back after the content transform has
    // ended but while the origin is still moved.
    context->setClipRect(pass->parts.back().oldClip);
    setDirty(false);
}

// A dirty child counts only if it is visible and some of it lies inside the container, so one
// scrolled right out does not make the container dirty.
bool CViewContainer::isDirty() const
{
    if (CView::isDirty())
        return true;
    const CRect bounds(0., 0., getViewRect().getWidth(), getViewRect().getHeight());
    for (const auto& child : pImpl->children) {
        if (!child->isDirty() || !child->isVisible())
            continue;
        CRect r = child->getViewRect();
        r.clipTo(bounds);
        if (r.getWidth() > 0. && r.getHeight() > 0.)
            return true;
    }
    return false;
}

// Takes a rectangle in the children's coordinates and hands it to the parent in the parent's. With
// no transform and a container at (10, 20, 110, 120), (90, 0, 130, 10) becomes (100, 20, 140, 30)
// and is cut to (100, 20, 110, 30). An empty rest stops the climb.
void CViewContainer::invalidateRect(const CRect& rect)
{
    if (!isVisible())
        return;
    CRect r = pImpl->transform.transform(rect);
    r.offset(getViewRect().left, getViewRect().top);
    r.clipTo(getViewRect());
    if (r.getWidth() > 0. && r.getHeight() > 0.) {
        if (CView* parent = getParentView())
            parent->invalidateRect(r);
    }
}

void CViewContainer::invalid()
{
    if (!isVisible())
        return;
    if (CView* parent = getParentView())
        parent->invalidateRect(getViewRect());
}

bool CViewContainer::onWheel(const CPoint&, CMouseWheelAxis, float, const CButtonState&)
{
    return false;
}

void CViewContainer::setViewRect(const CRect& rect, bool invalidate)
{
    const CRect oldRect = getViewRect();
    if (rect == oldRect)
        return;
    // Taken before any child is resized, so that each container resized from here on tells its
    // subtree at a later tick than this.
    const uint64_t started = ++gTicks;
    CView::setViewRect(rect, invalidate);

    if (hasViewFlag(kAutosizeSubviews)) {
        const double dw = rect.getWidth() - oldRect.getWidth();
        const double dh = rect.getHeight() - oldRect.getHeight();
        // The growth is measured outside the content transform and the children live inside it:
        // under a plain scale of 2, a container 100 wider gives its children 50.
        const CPoint change = pImpl->transform.inverted().transform(CPoint(dw, dh));
        const double w = change.x;
        const double h = change.y;
        if (w != 0. || h != 0.) {
            const int32_t ownFlags = getAutosizeFlags();
            const ViewList children = pImpl->children;
            const double n = static_cast<double>(children.size());
            double i = 0.;
            for (const auto& child : children) {
                // The mouseable area is read before the child is resized and written after, so it
                // gets the same change as the view rectangle whatever the resize itself does to
                // it.
                CRect r = child->getViewRect();
                CRect area = child->getMouseableArea();
                const int32_t flags = child->getAutosizeFlags();
                const auto apply = [&](auto&& change) {
                    change(r);
                    change(area);
                };
                // In a column layout the growth is shared equally. With three children and 30
                // more, the second moves right by 10 and widens by 10, and so follows the first,
                // which widened by 10. This replaces the child's own left and right flags.
                if (ownFlags & kAutosizeColumn) {
                    apply([&](CRect& x) {
                        x.offset(i * w / n, 0.);
                        x.right += w / n;
                    });
                } else if (w != 0. && (flags & kAutosizeRight)) {
                    // A child tied to the right edge only moves with it; tied to both edges, it
                    // stretches.
                    apply([&](CRect& x) {
                        x.right += w;
                        if (!(flags & kAutosizeLeft))
                            x.left += w;
                    });
                }
                if (ownFlags & kAutosizeRow) {
                    apply([&](CRect& x) {
                        x.offset(0., i * h / n);
                        x.bottom += h / n;
                    });
                } else if (h != 0. && (flags & kAutosizeBottom)) {
                    apply([&](CRect& x) {
                        x.bottom += h;
                        if (!(flags & kAutosizeTop))
                            x.top += h;
                    });
                }
                if (r != child->getViewRect()) {
                    child->setViewRect(r, true);
                    child->setMouseableArea(area);
                }
                i += 1.;
            }
        }
    }
    // The containers around this one pass this subtree over when they tell theirs, unless
    // they were resized after it: a view hears of one resize once, whatever its depth.
    pImpl->toldAt = ++gTicks;
    // Say this resize began at tick 1 and a child container told its own subtree at tick 3: 3 is
    // later than 1, so that child is passed over below. A container that was not resized has an
    // older tick and is told. The former value is restored as resizes nest.
    const uint64_t outer = std::exchange(gTellingSince, started);
    onParentSizeChanged();
    gTellingSince = outer;
}

// Outside a resize `gTellingSince` is the largest value, no tick exceeds it, and so all children
// are told.
void CViewContainer::onParentSizeChanged()
{
    const ViewList children = pImpl->children;
    for (const auto& child : children) {
        if (const CViewContainer* container = child->asViewContainer();
            container && container->pImpl->toldAt > gTellingSince)
            continue;
        child->onParentSizeChanged();
    }
}

CPoint& CViewContainer::frameToLocal(CPoint& point) const
{
    point.offset(-getViewRect().left, -getViewRect().top);
    if (CView* parent = getParentView())
        return parent->frameToLocal(point);
    return point;
}

CPoint& CViewContainer::localToFrame(CPoint& point) const
{
    point.offset(getViewRect().left, getViewRect().top);
    if (CView* parent = getParentView())
        return parent->localToFrame(point);
    return point;
}

// Fits the container round its visible children and repeats their left and top margin on the other
// side: children spanning (10, 5, 90, 45) give a size of 100 by 50. Returns false when no child is
// visible.
bool CViewContainer::sizeToContent()
{
    // A row or column layout spreads a new size over the children, which would move the very
    // bounds measured here.
    if (getAutosizeFlags() & (kAutosizeColumn | kAutosizeRow))
        return false;
    bool found = false;
    CRect bounds;
    for (const auto& child : pImpl->children) {
        if (!child->isVisible())
            continue;
        const CRect& r = child->getViewRect();
        if (!found) {
            bounds = r;
            found = true;
        } else {
            bounds.left = std::min(bounds.left, r.left);
            bounds.top = std::min(bounds.top, r.top);
            bounds.right = std::max(bounds.right, r.right);
            bounds.bottom = std::max(bounds.bottom, r.bottom);
        }
    }
    if (!found)
        return false;
    CRect r = getViewRect();
    r.right = r.left + bounds.right + bounds.left;
    r.bottom = r.top + bounds.bottom + bounds.top;
    setViewRect(r, true);
    setMouseableArea(r);
    return true;
}

bool CViewContainer::onRemoved(CView* parent)
{
    if (!isAttached())
        return false;
    // Children are detached first, while this container is still attached, and from a copy, since
    // their handlers may change the list.
    const ViewList children = pImpl->children;
    for (const auto& child : children)
        child->onRemoved(this);
    return CView::onRemoved(parent);
}

bool CViewContainer::onAttached(CView* parent)
{
    if (isAttached())
        return false;
    // The frame is stored before the base class and the children are attached, so that both can
    // already reach it. Children come last and find this container attached.
    storeFrame(parent ? parent->getFrame() : nullptr);
    if (!CView::onAttached(parent))
        return false;
    const ViewList children = pImpl->children;
    for (const auto& child : children)
        child->onAttached(this);
    return true;
}

// Inserts the view in front of `before`, or at the end when that is null. The list takes a
// reference of its own; the creator's stays in force until a removal with `release` gives it back.
// Listeners hear of the child before it is attached.
bool CViewContainer::addView(CView* view, CView* before)
{
    if (!view)
        return false;
    CONTAINER_ASSERT(!view->isSubview(), "!pView->isSubview ()",
                     "view is already added to a container view");
    std::size_t position = pImpl->children.size();
    if (before) {
        // A `before` that is no child is reported, and the position is then the end of the list.
        position = pImpl->indexOf(before);
        CONTAINER_ASSERT(position != pImpl->children.size(), "it != pImpl->children.end ()",
                         nullptr);
    }
    pImpl->insert(position, SharedPointer<CView>(view));
    view->setSubviewState(true);
    pImpl->viewContainerListeners.forEach(
        [&](IViewContainerListener* l) { l->onChildAdded(this, view); });
    if (isAttached()) {
        view->onAttached(this);
        view->invalid();
    }
    return true;
}

bool CViewContainer::removeView(CView* view, bool release)
{
    if (!view || pImpl->indexOf(view) == pImpl->children.size())
        return false;
    // Keeps the view whole until it has left the list, whatever its handlers do.
    SharedPointer<CView> hold(view);
    // The redraw is asked for first, while the view is still attached and its area can be passed
    // up through its parent.
    view->invalid();
    if (getMouseDownView() == view)
        clearMouseDownView();
    if (isAttached())
        view->onRemoved(this);
    view->setSubviewState(false);
    // The view is still in the list when listeners hear of its removal here, unlike in
    // `removeAll`, which erases it first.
    pImpl->viewContainerListeners.forEach(
        [&](IViewContainerListener* l) { l->onChildRemoved(this, view); });
    if (release)
        view->release();
    // Looked up again, because the handlers called since may have removed the view themselves or
    // moved it.
    if (const std::size_t index = pImpl->indexOf(view); index != pImpl->children.size())
        pImpl->erase(index);
    return true;
}

bool CViewContainer::removeAll(bool release)
{
    clearMouseDownView();
    // Takes the front anew each round instead of iterating, as handlers may change the list. The
    // local reference keeps the view alive past the erase, the listeners and the release.
    while (!pImpl->children.empty()) {
        SharedPointer<CView> view = pImpl->children.front();
        if (isAttached())
            view->onRemoved(this);
        if (const std::size_t index = pImpl->indexOf(view.get()); index != pImpl->children.size())
            pImpl->erase(index);
        view->setSubviewState(false);
        pImpl->viewContainerListeners.forEach(
            [&](IViewContainerListener* l) { l->onChildRemoved(this, view.get()); });
        if (release)
            view->release();
    }
    return true;
}

// The shallow test uses the index. The deep one walks the subtree, testing each child before what
// is below it.
bool CViewContainer::isChild(CView* view, bool deep) const
{
    if (!deep)
        return pImpl->indexOf(view) != pImpl->children.size();
    for (const auto& child : pImpl->children) {
        if (child.get() == view)
            return true;
        if (deep) {
            if (const CViewContainer* container = child->asViewContainer();
                container && container->isChild(view, true))
                return true;
        }
    }
    return false;
}

bool CViewContainer::hasChildren() const { return !pImpl->children.empty(); }

uint32_t CViewContainer::getNbViews() const
{
    return static_cast<uint32_t>(pImpl->children.size());
}

CView* CViewContainer::getView(uint32_t index) const
{
    return index < pImpl->children.size() ? pImpl->children[index].get() : nullptr;
}

// Maps a point from the parent's coordinates into the children's. For a container at (10, 20)
// under a plain scale of 2, (30, 60) becomes (20, 40) and then (10, 20).
CPoint CViewContainer::toLocal(const CPoint& where) const
{
    CPoint p = where;
    p.offset(-getViewRect().left, -getViewRect().top);
    return pImpl->transform.inverted().transform(p);
}

namespace {

bool qualifies(CView& child, const CPoint& local, uint32_t options)
{
    // The mouseable area decides, not the view rectangle, and the two may differ.
    if (!child.getMouseableArea().contains(local))
        return false;
    if (!(options & kGetViewIncludeInvisible) && !child.isVisible())
        return false;
    if ((options & kGetViewMouseEnabled) && !child.getMouseEnabled())
        return false;
    return true;
}

} // namespace

CView* CViewContainer::getViewAt(const CPoint& where, uint32_t options) const
{
    const CPoint local = toLocal(where);
    // From the back of the list, as the child drawn last lies on top.
    for (auto it = pImpl->children.rbegin(); it != pImpl->children.rend(); ++it) {
        CView* child = it->get();
        if (!qualifies(*child, local, options))
            continue;
        CViewContainer* container = child->asViewContainer();
        if (container && (options & kGetViewDeep)) {
            // In a deep search the topmost matching container settles the answer. If nothing is
            // found in it, the result is that container or null, and siblings beneath it are not
            // tried.
            CView* found = container->getViewAt(local, options);
            if (!found && (options & kGetViewIncludeContainers))
                return container;
            return found;
        }
        if ((options & kGetViewIncludeContainers) || !container)
            return child;
    }
    return nullptr;
}

// Never returns null: without a matching child container the answer is this one. The point is not
// checked against this container's own area, which is left to the caller.
CViewContainer* CViewContainer::getContainerAt(const CPoint& where, uint32_t options) const
{
    const CPoint local = toLocal(where);
    auto* self = const_cast<CViewContainer*>(this);
    for (auto it = pImpl->children.rbegin(); it != pImpl->children.rend(); ++it) {
        CView* child = it->get();
        if (!qualifies(*child, local, options))
            continue;
        if (!(options & kGetViewDeep))
            return self;
        if (CViewContainer* container = child->asViewContainer())
            return container->getContainerAt(local, options);
        return self;
    }
    return self;
}

// Appends to `views`, topmost first, with the contents of a container ahead of the container
// itself. The result tells whether this call added anything, whatever was in the list before.
bool CViewContainer::getViewsAt(const CPoint& where, ViewList& views, uint32_t options) const
{
    const std::size_t before = views.size();
    const CPoint local = toLocal(where);
    for (auto it = pImpl->children.rbegin(); it != pImpl->children.rend(); ++it) {
        CView* child = it->get();
        if (!qualifies(*child, local, options))
            continue;
        CViewContainer* container = child->asViewContainer();
        if (container && (options & kGetViewDeep))
            container->getViewsAt(local, views, options);
        if ((options & kGetViewIncludeContainers) || !container)
            views.emplace_back(child);
    }
    return views.size() != before;
}

// `newIndex` is the view's index once the move is done: taking A in A, B, C, D to 2 gives B, C, A,
// D. Moving it to where it is succeeds without telling anybody.
bool CViewContainer::changeViewZOrder(CView* view, uint32_t newIndex)
{
    if (newIndex >= pImpl->children.size())
        return false;
    const std::size_t oldIndex = pImpl->indexOf(view);
    if (oldIndex == pImpl->children.size())
        return false;
    if (oldIndex == newIndex)
        return true;
    // Keeps the view alive between the erase and the insert, when the list no longer holds it.
    SharedPointer<CView> hold = pImpl->children[oldIndex];
    pImpl->erase(oldIndex);
    pImpl->insert(newIndex, hold);
    if (CFrame* frame = isAttached() ? getFrame() : nullptr)
        frame->onChildOrderChanged();
    else if (isSubview())
        CFrame::onDetachedTreeChanged();
    pImpl->viewContainerListeners.forEach(
        [&](IViewContainerListener* l) { l->onChildOrderChanged(this, view); });
    return true;
}

// A container counts only through the views inside it. If none of them is hit, the search goes on
// with the siblings beneath, where a deep `getViewAt` would stop.
bool CViewContainer::hitTestChildren(const CPoint& where, const Event& event) const
{
    const CPoint local = toLocal(where);
    const ViewList children = pImpl->children;
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        CView* child = it->get();
        if (!child->isVisible() || !child->getMouseEnabled() || !child->hitTestEvent(local, event))
            continue;
        if (const CViewContainer* container = child->asViewContainer()) {
            if (container->hitTestChildren(local, event))
                return true;
            continue;
        }
        return true;
    }
    return false;
}

void CViewContainer::enableChildAutosizing(bool state) { setViewFlag(kAutosizeSubviews, state); }

void CViewContainer::setBackgroundColor(const CColor& color)
{
    if (pImpl->backgroundColor == color)
        return;
    pImpl->backgroundColor = color;
    setDirty(true);
}

CColor CViewContainer::getBackgroundColor() const { return pImpl->backgroundColor; }

void CViewContainer::setBackgroundOffset(const CPoint& offset)
{
    // A zero offset is kept as no attribute at all, which the getter reads back as zero.
    if (offset == CPoint())
        eraseAttribute(ViewAttribute::kBackgroundOffset);
    else
        writeAttribute(ViewAttribute::kBackgroundOffset, offset);
}

CPoint CViewContainer::getBackgroundOffset() const
{
    CPoint offset;
    if (!readAttribute(ViewAttribute::kBackgroundOffset, offset))
        return CPoint();
    return offset;
}

// `rect` is relative to the container's top left. A background bitmap takes the place of the
// colour altogether.
void CViewContainer::drawBackgroundRect(CDrawContext* context, const CRect& rect)
{
    if (!context)
        return;
    const CRect bounds(0., 0., getViewRect().getWidth(), getViewRect().getHeight());
    if (CBitmap* background = getDrawBackground()) {
        CRect r = rect;
        r.normalize();
        const CRect oldClip = context->getClipRect();
        r.clipTo(oldClip);
        context->setClipRect(r);
        // The bitmap is laid out over the whole bounds and only the clip limits it, so that
        // partial redraws line up with each other.
        if (!r.isEmpty())
            background->draw(context, bounds, getBackgroundOffset(), 1.f);
        context->setClipRect(oldClip);
        return;
    }
    const CColor color = pImpl->backgroundColor;
    // A transparent container skips an opaque colour, but a colour with some transparency of its
    // own is still drawn.
    if (getTransparency() && color.alpha == 255)
        return;
    const int32_t style = pImpl->backgroundColorDrawStyle;
    context->setDrawMode(kDrawModeAliased);
    context->setLineWidth(1.);
    context->setFillColor(color);
    context->setFrameColor(color);
    context->setLineStyle(kLineStyleSolid);
    CRect r = bounds;
    // Where outline and fill look alike, drawing the update rectangle is enough, and the extra
    // unit moves its outline off the updated area. In the other cases the outline shows, so the
    // whole bounds are drawn to keep it at the container's edge.
    if (style == kDrawStyleFilled || (style == kDrawStyleFilledAndStroked && color.alpha == 255)) {
        r = rect;
        r.extend(1., 1.);
    }
    context->drawRect(r, style);
}

void CViewContainer::setBackgroundColorDrawStyle(int32_t style)
{
    if (pImpl->backgroundColorDrawStyle == style)
        return;
    pImpl->backgroundColorDrawStyle = style;
    setDirty(true);
}

bool CViewContainer::invalidateDirtyViews()
{
    if (!isVisible())
        return true;
    // Asks the base class, as the container's own `isDirty` is also true for a dirty child. If the
    // container itself is dirty, its whole area is invalidated, which covers the children too.
    if (CView::isDirty()) {
        if (CView* parent = getParentView())
            parent->invalidateRect(getViewRect());
        return true;
    }
    const ViewList children = pImpl->children;
    for (const auto& child : children) {
        if (!child->isDirty() || !child->isVisible())
            continue;
        if (CViewContainer* container = child->asViewContainer())
            container->invalidateDirtyViews();
        else
            child->invalid();
    }
    return true;
}

// Cuts a local rectangle by this container and each one above it, then moves it back. Without
// transforms, (0, 0, 100, 100) in a container at (10, 10, 60, 60) becomes (10, 10, 60, 60) in the
// parent. A parent at (0, 0, 50, 50) cuts that to (10, 10, 50, 50), and the result is (0, 0, 40,
// 40).
CRect CViewContainer::getVisiblePartOfRect(const CRect& rect) const
{
    // Up the ancestors in a loop, not a call a level: a deep tree would need a stack
    // frame for each. Each level's move is undone in the order a call a level would.
    std::vector<CPoint> origins;
    CRect r = rect;
    for (const CViewContainer* container = this; container;) {
        const AffineMatrix inverse = container->pImpl->transform.inverted();
        const CPoint o = inverse.transform(container->getViewRect().getTopLeft());
        const CPoint c = inverse.transform(container->getViewRect().getBottomRight());
        r.offset(o.x, o.y);
        r.clipTo(CRect(o.x, o.y, c.x, c.y));
        origins.push_back(o);
        // The frame is the last level: it still cuts the rectangle, but nothing above it is asked.
        CView* parent = isFrameContainer(*container) ? nullptr : container->getParentView();
        container = parent ? parent->asViewContainer() : nullptr;
    }
    for (auto o = origins.rbegin(); o != origins.rend(); ++o)
        r.offset(-o->x, -o->y);
    return r;
}

bool CViewContainer::isChildVisibleInRect(CView* child, const CRect& rect) const
{
    return child && child->intersectsRect(rect) && child->isVisible();
}

// This is the live list, not a copy. A caller that runs view code while walking it should copy it
// first, as `drawChildren` does.
const CViewContainer::ViewList& CViewContainer::getChildren() const { return pImpl->children; }

std::size_t CViewContainer::indexOfChild(const CView* view) const { return pImpl->indexOf(view); }

const AffineMatrix& CViewContainer::getTransform() const { return pImpl->transform; }

// The children's rectangles stay as they are; only their mapping to the parent changes. Setting an
// equal matrix tells nobody.
void CViewContainer::setTransform(const AffineMatrix& matrix)
{
    if (pImpl->transform == matrix)
        return;
    pImpl->transform = matrix;
    pImpl->viewContainerListeners.forEach(
        [&](IViewContainerListener* l) { l->onTransformChanged(this); });
}

int32_t CViewContainer::getBackgroundColorDrawStyle() const
{
    return pImpl->backgroundColorDrawStyle;
}

// Each registration has to be undone before the container is destroyed, as the destructor checks
// that no listener is left.
void CViewContainer::registerViewContainerListener(IViewContainerListener* listener)
{
    pImpl->viewContainerListeners.add(listener);
}

void CViewContainer::unregisterViewContainerListener(IViewContainerListener* listener)
{
    pImpl->viewContainerListeners.remove(listener);
}

CRect CViewContainer::getLastFocusRect() const
{
    CRect r;
    if (!readAttribute(ViewAttribute::kLastFocusRect, r))
        return CRect();
    return r;
}

// The rectangle is in the children's coordinates, as `invalidateRect` expects it. An empty one is
// kept as no attribute, which `notify` reads as no ring to clear.
void CViewContainer::setLastFocusRect(const CRect& rect)
{
    if (rect.isEmpty())
        eraseAttribute(ViewAttribute::kLastFocusRect);
    else
        writeAttribute(ViewAttribute::kLastFocusRect, rect);
}

bool CViewContainer::addViewWithArea(CView* view, const CRect& mouseableArea, bool mouseEnabled)
{
    // The settings follow the adding, so listeners and `onAttached` still see the view's former
    // mouse state and area. If the view is refused, it is left unchanged.
    if (!addView(view))
        return false;
    view->setMouseEnabled(mouseEnabled);
    view->setMouseableArea(mouseableArea);
    return true;
}

} // namespace LYRGUI
