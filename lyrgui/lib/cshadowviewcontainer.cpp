#include "lyrgui/lib/cshadowviewcontainer.h"

#include <algorithm>
#include <atomic>
#include <cmath>

#include "lyrgui/lib/saturate.h"
#include "lyrgui/lib/assertion.h"
#include "lyrgui/lib/cbitmapfilter.h"
#include "lyrgui/lib/cdrawcontext.h"
#include "lyrgui/lib/cframe.h"
#include "lyrgui/lib/coffscreencontext.h"

#define SHADOW_ASSERT(cond, line)                                                                  \
    do {                                                                                           \
        if (!(cond))                                                                               \
            ::LYRGUI::reportAssertion("lyrgui/lib/cshadowviewcontainer", line, "container == this", \
                                      nullptr);                                                    \
    } while (false)

namespace LYRGUI {


CShadowViewContainer::CShadowViewContainer(const CRect& size) : CViewContainer(size)
{
    registerViewContainerListener(this);
}

CShadowViewContainer::CShadowViewContainer(const CShadowViewContainer& other)
    : CViewContainer(other), shadowIntensity(other.shadowIntensity),
      shadowBlurSize(other.shadowBlurSize)
{
    registerViewContainerListener(this);
}

namespace {

constexpr uint64_t kMaxPixels = static_cast<uint64_t>(CShadowViewContainer::kMaxShadowPixels);

std::atomic<uint64_t> keptTogether{0};

// Trades a container's share of the pixels kept for another; false, and nothing
// changed, when a larger share would take the others' and its own past the bound.
bool tradeKeptPixels(uint64_t from, uint64_t to)
{
    uint64_t kept = keptTogether.load();
    for (;;) {
        const uint64_t others = kept - std::min(from, kept);
        if (to > from && (others > kMaxPixels || to > kMaxPixels - others))
            return false;
        if (keptTogether.compare_exchange_weak(kept, others + to))
            return true;
    }
}

// The pixels that the shadows of the frame's draw going on have rendered; a draw is
// drawn on one thread.
struct DrawnPixels {
    uint64_t draw{0};
    uint64_t pixels{0};
};
thread_local DrawnPixels drawn;

uint64_t drawnLeft(const CFrame* frame)
{
    if (!frame)
        return kMaxPixels;
    if (drawn.draw != frame->getDrawNumber())
        drawn = DrawnPixels{frame->getDrawNumber(), 0};
    return kMaxPixels - std::min(drawn.pixels, kMaxPixels);
}

void countDrawn(const CFrame* frame, uint64_t pixels)
{
    if (frame && drawn.draw == frame->getDrawNumber())
        drawn.pixels += pixels;
}

} // namespace

CShadowViewContainer::~CShadowViewContainer() noexcept { tradeKeptPixels(keptPixels, 0); }

uint64_t CShadowViewContainer::keptShadowPixels() { return keptTogether.load(); }

void CShadowViewContainer::beforeDelete()
{
    unregisterViewContainerListener(this);
    CViewContainer::beforeDelete();
}

CBaseObject* CShadowViewContainer::clone() const { return new CShadowViewContainer(*this); }

void CShadowViewContainer::invalidateShadow()
{
    renderedScale = 0.;
    renderedPixels = PixelRect();
    invalid();
}

bool CShadowViewContainer::onAttached(CView* parent)
{
    if (!CViewContainer::onAttached(parent))
        return false;
    if (CFrame* frame = getFrame())
        frame->registerScaleFactorChangedListener(this);
    invalidateShadow();
    return true;
}

bool CShadowViewContainer::onRemoved(CView* parent)
{
    if (CFrame* frame = getFrame())
        frame->unregisterScaleFactorChangedListener(this);
    dropShadow();
    return CViewContainer::onRemoved(parent);
}

MessageResult CShadowViewContainer::notify(CBaseObject* sender, MessageId message)
{
    if (message == kMsgViewSizeChanged)
        invalidateShadow();
    return CViewContainer::notify(sender, message);
}

void CShadowViewContainer::setViewRect(const CRect& rect, bool invalidate)
{
    const CRect old = getViewRect();
    if (rect == old)
        return;
    CViewContainer::setViewRect(rect, invalidate);
    if (rect.getWidth() != old.getWidth() || rect.getHeight() != old.getHeight())
        invalidateShadow();
}

void CShadowViewContainer::onScaleFactorChanged(CFrame*, double) { invalidateShadow(); }

void CShadowViewContainer::onChildAdded(CViewContainer* container, CView*)
{
    SHADOW_ASSERT(container == this, "233");
    invalidateShadow();
}

void CShadowViewContainer::onChildRemoved(CViewContainer* container, CView*)
{
    SHADOW_ASSERT(container == this, "240");
    invalidateShadow();
}

void CShadowViewContainer::onChildOrderChanged(CViewContainer* container, CView*)
{
    SHADOW_ASSERT(container == this, "247");
    invalidateShadow();
}

void CShadowViewContainer::setShadowOffset(const CPoint& offset)
{
    if (offset == shadowOffset)
        return;
    shadowOffset = offset;
    invalidateShadow();
}

void CShadowViewContainer::setShadowIntensity(float intensity)
{
    if (intensity == shadowIntensity)
        return;
    shadowIntensity = intensity;
    invalid();
}

void CShadowViewContainer::setShadowBlurSize(double size)
{
    if (size == shadowBlurSize)
        return;
    shadowBlurSize = size;
    invalidateShadow();
}

bool CShadowViewContainer::boxSizesForBlur(double sigma, int32_t (&sizes)[3])
{
    const double w = std::sqrt(12. * sigma * sigma / 3. + 1.);
    if (!std::isfinite(w))
        return false;
    double wl = std::floor(w);
    if (std::fmod(wl, 2.) == 0.)
        wl -= 1.;
    const double m = std::floor((12. * sigma * sigma - 3. * wl * wl - 12. * wl - 9.) / (-4. * wl - 4.));
    for (int i = 0; i < 3; ++i)
        sizes[i] = saturatingTrunc(i < m ? wl : wl + 2.);
    return true;
}

namespace {

// How far the three box passes at the scale carry a pixel: the radius of each box that
// the blur runs (Radius x scale / 2, none below 2), added up.
double blurReach(const int32_t (&sizes)[3], double scale)
{
    double reach = 0.;
    for (const int32_t size : sizes) {
        const int32_t pixels = saturatingTrunc(static_cast<double>(size) * scale);
        if (pixels >= 2)
            reach += pixels / 2;
    }
    return reach;
}

// Whole pixels, as a bitmap of the part has.
double pixelCount(const CRect& pixels)
{
    return pixels.isEmpty() ? 0. : std::ceil(pixels.getWidth()) * std::ceil(pixels.getHeight());
}

// The scale of the context's pixels, a uniform zoom of its transform included.
double drawScale(const CDrawContext& context)
{
    double scale = context.getScaleFactor();
    const AffineMatrix& m = context.getCurrentTransform();
    if (m.m11 == m.m22) {
        const double rounded = std::floor(m.m11 + 0.5);
        if (rounded != 0.)
            scale *= rounded;
    }
    return scale;
}

} // namespace

CShadowViewContainer::PixelRect CShadowViewContainer::neededPixels(const CRect& shown, double scale,
                                                                   double reach) const
{
    const CRect& v = getViewRect();
    PixelRect pixels(std::floor(shown.left * scale) - reach, std::floor(shown.top * scale) - reach,
                     std::ceil(shown.right * scale) + reach, std::ceil(shown.bottom * scale) + reach);
    pixels.clipTo(PixelRect(0., 0., v.getWidth() * scale, v.getHeight() * scale));
    return pixels;
}

CShadowViewContainer::PixelRect CShadowViewContainer::partWithMargin(const CRect& seen, double scale,
                                                                      double reach, double limit) const
{
    const auto withMargin = [&](double share) {
        CRect r = seen;
        r.extend(seen.getWidth() * share, seen.getHeight() * share);
        return neededPixels(r, scale, reach);
    };
    PixelRect part = withMargin(1.);
    if (pixelCount(part) <= limit)
        return part;
    part = withMargin(0.);
    double low = 0.;
    double high = 1.;
    for (int i = 0; i < 10; ++i) {
        const double share = (low + high) / 2.;
        const PixelRect wider = withMargin(share);
        if (pixelCount(wider) <= limit) {
            low = share;
            part = wider;
        } else {
            high = share;
        }
    }
    return part;
}

void CShadowViewContainer::dropShadow()
{
    setBackground(nullptr);
    tradeKeptPixels(keptPixels, 0);
    keptPixels = 0;
}

// The children drawn into a bitmap of the part: what renderShadow's steps share.
struct CShadowViewContainer::ShadowTarget {
    SharedPointer<COffscreenContext> offscreen;
    CPoint origin;
    CPoint size;
    bool whole{false};
};

// A render draws the children of the container, and a shadow among them renders its
// own inside it: the steps are calls of their own, so that only the small ones stay on
// the stack while the children draw.
bool CShadowViewContainer::renderShadow(double scale, const int32_t (&sizes)[3], const PixelRect& part)
{
    ShadowTarget target;
    if (!beginShadow(target, scale, part))
        return false;
    drawShadowChildren(target);
    return finishShadow(target, sizes);
}

bool CShadowViewContainer::beginShadow(ShadowTarget& target, double scale, const PixelRect& part)
{
    const CRect& v = getViewRect();
    target.whole = part == PixelRect(0., 0., v.getWidth() * scale, v.getHeight() * scale);
    // A part starts on a whole pixel of the whole shadow, so that its pixels are the
    // whole one's; its size is nudged up where a division would lose its last pixel.
    target.origin = target.whole ? CPoint() : CPoint(part.left / scale, part.top / scale);
    target.size = target.whole ? CPoint(v.getWidth(), v.getHeight())
                               : CPoint(part.getWidth() / scale, part.getHeight() / scale);
    for (int i = 0; !target.whole && i < 4 && target.size.x * scale < part.getWidth(); ++i)
        target.size.x = std::nextafter(target.size.x, HUGE_VAL);
    for (int i = 0; !target.whole && i < 4 && target.size.y * scale < part.getHeight(); ++i)
        target.size.y = std::nextafter(target.size.y, HUGE_VAL);
    target.offscreen = COffscreenContext::create(target.size, scale);
    if (!target.offscreen)
        return false;
    target.offscreen->beginDraw();
    return true;
}

void CShadowViewContainer::drawShadowChildren(const ShadowTarget& target)
{
    const CRect& v = getViewRect();
    const CPoint shift(v.left + target.origin.x + shadowOffset.x, v.top + target.origin.y + shadowOffset.y);
    CDrawContext::TransformScope scope(*target.offscreen, AffineMatrix::translation(-shift.x, -shift.y));
    drawingShadow = true;
    CViewContainer::drawUpdateRect(target.offscreen, target.whole ? v : CRect(shift, target.size));
    drawingShadow = false;
}

bool CShadowViewContainer::finishShadow(const ShadowTarget& target, const int32_t (&sizes)[3])
{
    target.offscreen->endDraw();
    CBitmap* bitmap = target.offscreen->getBitmap();
    if (!bitmap)
        return false;
    setBackground(bitmap);
    wholeShadow = target.whole;
    shadowPart = CRect(target.origin, target.size);
    using namespace BitmapFilter;
    auto setColor = Factory::instance().create("Set Color");
    if (!setColor)
        return true;
    setColor->setProperty("InputBitmap", Property::fromObject(bitmap));
    setColor->setProperty("InputColor", Property::fromColor(CColor(0, 0, 0, 255)));
    setColor->setProperty("IgnoreAlphaColorValue", Property::fromInteger(1));
    if (!setColor->run(true))
        return true;
    auto blur = Factory::instance().create("Box Blur");
    if (!blur)
        return true;
    blur->setProperty("InputBitmap", Property::fromObject(bitmap));
    blur->setProperty("AlphaChannelOnly", Property::fromInteger(1));
    for (const int32_t size : sizes) {
        blur->setProperty("Radius", Property::fromInteger(size));
        if (!blur->run(true))
            break;
    }
    return true;
}

void CShadowViewContainer::drawUpdateRect(CDrawContext* context, const CRect& updateRect)
{
    if (!context)
        return;
    if (!drawingShadow) {
        const double scale = drawScale(*context);
        int32_t sizes[3];
        PixelRect part;
        uint64_t previousPixels = 0;
        if (partToRender(*context, updateRect, scale, sizes, part, previousPixels) &&
            !renderShadow(scale, sizes, part)) {
            // The bitmap of before, if any, is still the background.
            if (tradeKeptPixels(keptPixels, previousPixels))
                keptPixels = previousPixels;
            return;
        }
    }
    CViewContainer::drawUpdateRect(context, updateRect);
}

bool CShadowViewContainer::partToRender(CDrawContext& context, const CRect& updateRect, double scale,
                                        int32_t (&sizes)[3], PixelRect& part, uint64_t& previousPixels)
{
    const CRect& v = getViewRect();
    if (!(v.getWidth() > 0.) || !(v.getHeight() > 0.))
        return false;
    const bool blurs = boxSizesForBlur(shadowBlurSize, sizes);
    const double reach = blurs ? blurReach(sizes, scale) : 0.;
    // What this draw shows, in the view's coordinates, and the part of the shadow
    // bitmap under it.
    CRect shown = updateRect;
    shown.normalize();
    shown.clipTo(context.getClipRect());
    shown.clipTo(v);
    shown.offset(-v.left, -v.top);
    const CPoint backgroundOffset = getBackgroundOffset();
    const auto underBackground = [&](CRect r) { return r.offset(backgroundOffset.x, backgroundOffset.y); };
    if (scale == renderedScale) {
        const PixelRect needed = neededPixels(underBackground(shown), scale, reach);
        if (!blurs || needed.isEmpty() || renderedPixels.contains(needed))
            return false;
    } else if (shown.isEmpty()) {
        // Nothing of it is drawn now: rendered when a part of it is.
        return false;
    }
    if (!blurs) {
        // No shadow for a blur size that is not finite; the children still draw.
        renderedScale = scale;
        dropShadow();
        return false;
    }
    // What is drawn now and what else of the view its parents show, so that drawing
    // another part of what can be seen needs no new render.
    CRect seen = shown;
    if (CRect visible = getVisibleViewRect(); !visible.isEmpty()) {
        visible.offset(-v.left, -v.top);
        seen.unionWith(visible);
    }
    seen = underBackground(seen);
    const PixelRect bare = neededPixels(seen, scale, reach);
    const double pixels = pixelCount(bare);
    // The pixels this draw's shadows may still render and those the kept ones leave,
    // this one's own share given back.
    const CFrame* frame = getFrame();
    const auto drawLeft = static_cast<double>(drawnLeft(frame));
    const uint64_t kept = keptShadowPixels();
    const uint64_t others = kept - std::min(keptPixels, kept);
    const auto keptLeft = static_cast<double>(kMaxPixels - std::min(others, kMaxPixels));
    if (pixels <= kMaxShadowPixels && pixels > drawLeft) {
        // Rendered at a later draw; until then what was rendered before serves.
        return false;
    }
    // A shadow rendered again at the same scale is rendered because another part of it
    // is seen, as when it is scrolled: a margin spares the next steps a render. A new
    // one has none, so that a view that does not move pays no more than it shows.
    const bool moved = scale == renderedScale;
    renderedScale = scale;
    renderedPixels = bare;
    if (pixels > kMaxShadowPixels || pixels > keptLeft) {
        // As past its own bound: not tried again until the part or the shadow changes.
        dropShadow();
        return false;
    }
    part = moved ? partWithMargin(seen, scale, reach, std::min({kMaxShadowPixels, drawLeft, keptLeft})) : bare;
    const auto partPixels = static_cast<uint64_t>(pixelCount(part));
    if (!tradeKeptPixels(keptPixels, partPixels)) {
        dropShadow();
        return false;
    }
    previousPixels = keptPixels;
    keptPixels = partPixels;
    countDrawn(frame, partPixels);
    renderedPixels = part;
    return true;
}

void CShadowViewContainer::drawBackgroundRect(CDrawContext* context, const CRect& rect)
{
    if (drawingShadow || !context)
        return;
    const float alpha = context->getGlobalAlpha();
    context->setGlobalAlpha(alpha * shadowIntensity);
    if (wholeShadow || !getDrawBackground())
        CViewContainer::drawBackgroundRect(context, rect);
    else
        drawShadowPart(context, rect);
    context->setGlobalAlpha(alpha);
}

// As the container draws its background, with the bitmap where its part lies.
void CShadowViewContainer::drawShadowPart(CDrawContext* context, const CRect& rect)
{
    CRect r = rect;
    r.normalize();
    const CRect oldClip = context->getClipRect();
    r.clipTo(oldClip);
    context->setClipRect(r);
    if (!r.isEmpty()) {
        const CPoint backgroundOffset = getBackgroundOffset();
        CRect where = shadowPart;
        where.offset(-backgroundOffset.x, -backgroundOffset.y);
        getDrawBackground()->draw(context, where, CPoint(), 1.f);
    }
    context->setClipRect(oldClip);
}

} // namespace LYRGUI
