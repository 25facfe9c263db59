// A view's attributes: the attribute store and what lives in it (backgrounds, alpha,
// tooltip, hit-test path, controller).
#include "lyrgui/lib/cview.h"

#include <cstring>

#include "lyrgui/lib/cbitmap.h"
#include "lyrgui/lib/cgraphicspath.h"
#include "lyrgui/lib/controlqueries.h"
#include "lyrgui/lib/cviewimpl.h"

namespace LYRGUI {

// Attributes are plain bytes in a map, and for the ids listed here those bytes are a pointer. A
// new pointer attribute must be added to this list: otherwise setAttribute could overwrite it
// without a release, and the copy constructor would duplicate the raw pointer.
bool ViewAttribute::isReserved(CViewAttributeID id)
{
    switch (id) {
    case kBackground:
    case kDisabledBackground:
    case kDropTarget:
    case kHitTestPath:
    case kController:
    case kMouseDownView:
    case kFrameDropTarget:
        return true;
    default:
        return false;
    }
}

void CView::setBackground(CBitmap* background)
{
    // The new one is retained before the old one goes: they may be the same bitmap.
    if (background)
        background->retain();
    if (hasViewFlag(kHasBackground)) {
        CBitmap* old = getBackground();
        // Entry and flag go before the release, so the view never refers to a bitmap it has
        // already given up.
        eraseAttribute(ViewAttribute::kBackground);
        setViewFlag(kHasBackground, false);
        if (old)
            old->release();
    }
    if (background) {
        writeAttribute(ViewAttribute::kBackground, background);
        setViewFlag(kHasBackground, true);
    }
    if (getMouseEnabled())
        setDirty(true);
}

void CView::setDisabledBackground(CBitmap* background)
{
    if (background)
        background->retain();
    if (hasViewFlag(kHasDisabledBackground)) {
        CBitmap* old = getDisabledBackground();
        eraseAttribute(ViewAttribute::kDisabledBackground);
        setViewFlag(kHasDisabledBackground, false);
        if (old)
            old->release();
    }
    if (background) {
        writeAttribute(ViewAttribute::kDisabledBackground, background);
        setViewFlag(kHasDisabledBackground, true);
    }
    // This bitmap is drawn only while the mouse is disabled, so changing it on an enabled view
    // needs no redraw.
    if (!getMouseEnabled())
        setDirty(true);
}

void CView::setTransparency(bool state)
{
    if (getTransparency() == state)
        return;
    setViewFlag(kTransparencyEnabled, state);
    setDirty(true);
}

void CView::setAlpha(float alpha)
{
    // Read before storing, to find out whether anything changed. The parent is asked directly, so
    // the redraw does not depend on immediateInvalidation.
    const float old = getAlpha();
    storeAlpha(alpha);
    if (old != alpha) {
        if (CView* parent = getParentView())
            parent->invalidateRect(getViewRect());
    }
}

bool CView::setAttribute(CViewAttributeID id, uint32_t size, const void* buffer)
{
    if (!buffer || size == 0 || ViewAttribute::isReserved(id))
        return false;
    storeAttribute(id, size, buffer);
    return true;
}

bool CView::getAttribute(CViewAttributeID id, uint32_t capacity, void* buffer,
                         uint32_t& size) const
{
    const auto it = pImpl->attributes.find(id);
    // An 8-byte attribute read with a capacity of 4 fails, leaving buffer and size untouched;
    // nothing is cut short.
    if (it == pImpl->attributes.end() || !buffer || capacity < it->second.size())
        return false;
    std::memcpy(buffer, it->second.data(), it->second.size());
    size = static_cast<uint32_t>(it->second.size());
    return true;
}

bool CView::getAttributeSize(CViewAttributeID id, uint32_t& size) const
{
    const auto it = pImpl->attributes.find(id);
    if (it == pImpl->attributes.end())
        return false;
    size = static_cast<uint32_t>(it->second.size());
    return true;
}

bool CView::removeAttribute(CViewAttributeID id)
{
    if (ViewAttribute::isReserved(id))
        return false;
    // Also false when nothing was stored under the id.
    return eraseAttribute(id);
}

void CView::storeAttribute(CViewAttributeID id, uint32_t size, const void* buffer)
{
    const auto* bytes = static_cast<const uint8_t*>(buffer);
    // Replaces the earlier bytes and their length. Null and reserved ids are not checked here;
    // setAttribute does that for outside callers.
    pImpl->attributes[id].assign(bytes, bytes + size);
}

bool CView::eraseAttribute(CViewAttributeID id) { return pImpl->attributes.erase(id) != 0; }

CBitmap* CView::getBackground() const
{
    // The flag decides, so it must change together with the entry: bytes without the flag read as
    // no background.
    return hasViewFlag(kHasBackground) ? readPointer<CBitmap>(*this, ViewAttribute::kBackground)
                                       : nullptr;
}

CBitmap* CView::getDisabledBackground() const
{
    return hasViewFlag(kHasDisabledBackground)
               ? readPointer<CBitmap>(*this, ViewAttribute::kDisabledBackground)
               : nullptr;
}

CBitmap* CView::getDrawBackground() const
{
    if (CBitmap* disabled = getDisabledBackground())
        return getMouseEnabled() ? getBackground() : disabled;
    return getBackground();
}

float CView::getAlpha() const
{
    if (!hasViewFlag(kHasAlpha))
        return 1.f;
    const auto it = pImpl->attributes.find(ViewAttribute::kAlpha);
    // kAlpha is not reserved, so setAttribute can store any number of bytes there. More than a
    // float holds would overrun the local variable, so such an entry counts as fully opaque.
    if (it == pImpl->attributes.end() || it->second.empty() || it->second.size() > sizeof(float))
        return 1.f;
    float alpha = 0.f;
    std::memcpy(&alpha, it->second.data(), it->second.size());
    return alpha;
}

void CView::storeAlpha(float alpha)
{
    // Opaque is the default and takes no entry: getAlpha answers 1 when the flag is missing.
    if (alpha != 1.f) {
        writeAttribute(ViewAttribute::kAlpha, alpha);
        setViewFlag(kHasAlpha, true);
    } else {
        eraseAttribute(ViewAttribute::kAlpha);
        setViewFlag(kHasAlpha, false);
    }
}

void CView::setTooltipText(const char* utf8Text)
{
    // The added 1 keeps the terminating zero: "Gain" takes 5 bytes, an empty text 1.
    if (utf8Text)
        storeAttribute(ViewAttribute::kTooltip, static_cast<uint32_t>(std::strlen(utf8Text) + 1),
                       utf8Text);
    else
        eraseAttribute(ViewAttribute::kTooltip);
}

CGraphicsPath* CView::getHitTestPath() const
{
    return readPointer<CGraphicsPath>(*this, ViewAttribute::kHitTestPath);
}

void CView::setHitTestPath(CGraphicsPath* path)
{
    // Retained before the old path is released, since both may be the same object whose last
    // reference is the view's.
    if (path)
        path->retain();
    if (CGraphicsPath* old = getHitTestPath()) {
        eraseAttribute(ViewAttribute::kHitTestPath);
        old->release();
    }
    eraseAttribute(ViewAttribute::kHitTestPath);
    if (path)
        writeAttribute(ViewAttribute::kHitTestPath, path);
}

void CView::setViewController(IController* controller)
{
    IController* old = getViewController();
    // Setting the same controller again must stop here, or the code below would dispose of the one
    // it has just stored.
    if (old == controller)
        return;
    eraseAttribute(ViewAttribute::kController);
    if (controller)
        writeAttribute(ViewAttribute::kController, controller);
    // Disposed of last, when the view already holds the new controller or none, so
    // getViewController never returns the one being destroyed.
    disposeViewController(old);
}

IController* CView::getViewController() const
{
    return readPointer<IController>(*this, ViewAttribute::kController);
}

} // namespace LYRGUI
