/*
 * Passes the host's view calls on to the adapter, turning yes-or-no answers into result codes and
 * rectangles from one form into the other. createPlugView sets up an adapter and hands it to a
 * view, which keeps it until its destructor disposes of it. Resize requests run the other way,
 * from the adapter through a function installed by the constructor to the host frame. The two
 * scale factors may arrive before the view is attached; they are stored and applied once the frame
 * opens.
 */
#include "framework/editor/plugview.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <new>

#include "framework/editor/lyrguiinterface.h"
#include "lyrgui/lib/cframe.h"
#include "lyrgui/lib/platform/iplatformframe.h"
#include "lyrgui/lib/startphases.h"

namespace LYR3::UI {

namespace {

int32_t cut32(int64_t v)
{
    return static_cast<int32_t>(
        std::clamp<int64_t>(v, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

bool isHwnd(const char* type) { return type && std::strcmp(type, "HWND") == 0; }

int32_t answer(bool yes) { return yes ? kResultOk : kResultFalse; }

} // namespace

Rect toAdapterRect(const ViewRect& r)
{
    // Widened before subtracting: from left -2000000000 to right 2000000000 the width is
    // 4000000000, more than 32 bits hold.
    return {r.left, r.top, int64_t(r.right) - r.left, int64_t(r.bottom) - r.top};
}

ViewRect toHostRect(const Rect& r)
{
    // The far edges are summed in 64 bits and then cut: x 2000000000 with width 1000000000 ends at
    // 2147483647 instead of wrapping.
    return {cut32(r.x), cut32(r.y), cut32(r.x + r.width), cut32(r.y + r.height)};
}

PlugView::PlugView(Adapter* adapter) : adapter_(adapter)
{
    adapter_->setPlugView(this);
    adapter_->setResizeRequest([this](const Rect& newRect, const Rect&) {
        IHostViewFrame* host = hostFrame_;
        if (!host)
            return false;
        // Only the size is passed on; the rectangle sent to the host starts at 0, 0.
        ViewRect rect{0, 0, cut32(newRect.width), cut32(newRect.height)};
        return host->resizeView(this, &rect) == kResultOk;
    });
}

PlugView::~PlugView()
{
    if (hostFrame_)
        hostFrame_->release();
    // Cleared before dispose, so a resize request made while closing is refused instead of
    // reaching a released frame.
    hostFrame_ = nullptr;
    // Closes a frame the host left open; waits while one of the editor's calls runs.
    adapter_->dispose();
}

int32_t PlugView::supportsPlatformType(const char* type) { return answer(isHwnd(type)); }

int32_t PlugView::attachToParent(void* parent, const char* type)
{
    if (!isHwnd(type))
        return kResultFalse;
    // Set before opening, so a scale factor the host sets from inside the opening goes straight to
    // the adapter.
    attached_ = true;
    // The host may release the view from inside the resize requests of the opening.
    addRef();
    int32_t result = kResultFalse;
    if (adapter_->openFrame(parent, LYRGUI::PlatformType::HWND)) {
        // Applies factors stored before attaching: a render scale of 2 and a content scale of 1.5
        // give 3.
        adapter_->setHostScale(renderScale_ * contentScale_);
        result = kResultOk;
    }
    // May destroy this view, so only the local result is used afterwards.
    release();
    return result;
}

int32_t PlugView::detach()
{
    attached_ = false;
    adapter_->closeFrame();
    return kResultOk;
}

int32_t PlugView::onWheel(float) { return kNotImplemented; }

int32_t PlugView::handleKeyDown(char16_t character, int16_t virtualKey, int16_t modifiers)
{
    return answer(adapter_->onKeyDown({character, virtualKey, modifiers}));
}

int32_t PlugView::handleKeyUp(char16_t character, int16_t virtualKey, int16_t modifiers)
{
    return answer(adapter_->onKeyUp({character, virtualKey, modifiers}));
}

int32_t PlugView::querySize(ViewRect* rect)
{
    if (!rect)
        return kInvalidArgument;
    *rect = toHostRect(adapter_->viewRect());
    return kResultOk;
}

int32_t PlugView::applySize(ViewRect* rect)
{
    if (!rect)
        return kInvalidArgument;
    adapter_->setSize(toAdapterRect(*rect));
    return kResultOk;
}

int32_t PlugView::onFocus(bool state)
{
    LYRGUI::CFrame* frame = adapter_->getFrame();
    if (!frame)
        return kNotImplemented;
    frame->platformOnActivate(state);
    return kResultOk;
}

int32_t PlugView::setHostFrame(IHostViewFrame* frame)
{
    if (frame == hostFrame_)
        return kResultOk;
    // The new frame is held and stored before the old one is released, so a call coming back from
    // that release already finds the new frame.
    if (frame)
        frame->addRef();
    IHostViewFrame* old = hostFrame_;
    hostFrame_ = frame;
    if (old)
        old->release();
    return kResultOk;
}

int32_t PlugView::canBeResized() { return answer(adapter_->canResize()); }

int32_t PlugView::constrainSize(ViewRect* rect)
{
    if (!rect)
        return kInvalidArgument;
    const Rect r = toAdapterRect(*rect);
    int64_t width = r.width;
    int64_t height = r.height;
    // Only the size goes to the adapter. Left and top are written back as given, so a change shows
    // in right and bottom.
    adapter_->constrainSize(width, height);
    *rect = toHostRect({r.x, r.y, width, height});
    return kResultOk;
}

int32_t PlugView::findParameterAt(int32_t x, int32_t y, uint32_t* id)
{
    if (!id)
        return kInvalidArgument;
    // A local takes the answer, so the caller's id is written only on a hit.
    ParamID found = 0;
    if (!adapter_->findParameter(x, y, found))
        return kResultFalse;
    *id = found;
    return kResultOk;
}

int32_t PlugView::setContentScale(float factor)
{
    // A factor no window can have leaves the zoom as it is.
    if (!std::isfinite(factor) || factor <= 0.f)
        return kResultOk;
    // Kept even while detached, for attachToParent to apply.
    contentScale_ = factor;
    if (attached_)
        adapter_->setHostScale(double(factor) * renderScale_);
    return kResultOk;
}

int32_t PlugView::setBehavior(const char* key, const char* value)
{
    if (!key || !value)
        return kResultFalse;
    // Called on the class, not on this view's adapter, so it needs no open frame.
    return answer(Adapter::applyUiBehavior(key, value));
}

int32_t PlugView::setRenderScale(double factor)
{
    // Unlike setContentScale, which ignores an unusable factor and answers ok, this reports it as
    // an invalid argument.
    if (!std::isfinite(factor) || factor <= 0.)
        return kInvalidArgument;
    renderScale_ = factor;
    if (attached_)
        adapter_->setHostScale(factor * contentScale_);
    return kResultOk;
}

const char* PlugView::paintPath()
{
    LYRGUI::CFrame* frame = adapter_->getFrame();
    LYRGUI::IPlatformFrame* platform = frame ? frame->getPlatformFrame() : nullptr;
    // Without a frame the name for Undecided is returned.
    return LYRGUI::paintPathName(platform ? platform->getPaintPath() : LYRGUI::PaintPath::Undecided);
}

int32_t PlugView::startPhases(double* milliseconds, int32_t count)
{
    if (!milliseconds || count <= 0)
        return 0;
    const LYRGUI::StartPhaseTimes times = LYRGUI::startPhaseTimes();
    // The check above keeps a negative count from turning into a huge size_t here. A caller with
    // room for 2 gets the first two times and the answer 2.
    const auto n = static_cast<int32_t>(std::min<size_t>(size_t(count), times.size()));
    std::copy_n(times.begin(), n, milliseconds);
    return n;
}

IPlugView* createPlugView(const EditorDescription& description)
{
    auto* adapter = new (std::nothrow) PlugView::Adapter();
    if (!adapter)
        return nullptr;
    adapter->setup(description);
    auto* view = new (std::nothrow) PlugView(adapter);
    if (!view) {
        // No view has taken the adapter over, so it is disposed of here.
        adapter->dispose();
        return nullptr;
    }
    return static_cast<IPlugView*>(view);
}

} // namespace LYR3::UI
