#include "lyrgui/lib/cshadowviewcontainer.h"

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

CShadowViewContainer::~CShadowViewContainer() noexcept = default;

void CShadowViewContainer::beforeDelete()
{
    unregisterViewContainerListener(this);
    CViewContainer::beforeDelete();
}

CBaseObject* CShadowViewContainer::clone() const { return new CShadowViewContainer(*this); }

void CShadowViewContainer::invalidateShadow()
{
    renderedScale = 0.;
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
    setBackground(nullptr);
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

bool CShadowViewContainer::renderShadow(double scale, const int32_t (&sizes)[3])
{
    const CRect& v = getViewRect();
    auto offscreen = COffscreenContext::create(CPoint(v.getWidth(), v.getHeight()), scale);
    if (!offscreen)
        return false;
    offscreen->beginDraw();
    {
        CDrawContext::TransformScope scope(
            *offscreen,
            AffineMatrix::translation(-(v.left + shadowOffset.x), -(v.top + shadowOffset.y)));
        drawingShadow = true;
        CViewContainer::drawUpdateRect(offscreen, v);
        drawingShadow = false;
    }
    offscreen->endDraw();
    CBitmap* bitmap = offscreen->getBitmap();
    if (!bitmap)
        return false;
    setBackground(bitmap);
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
    double scale = context->getScaleFactor();
    const AffineMatrix& m = context->getCurrentTransform();
    if (m.m11 == m.m22) {
        const double rounded = std::floor(m.m11 + 0.5);
        if (rounded != 0.)
            scale *= rounded;
    }
    const CRect& v = getViewRect();
    if (drawingShadow || scale == renderedScale || !(v.getWidth() > 0.) ||
        !(v.getHeight() > 0.)) {
        CViewContainer::drawUpdateRect(context, updateRect);
        return;
    }
    renderedScale = scale;
    int32_t sizes[3];
    if (!boxSizesForBlur(shadowBlurSize, sizes)) {
        // No shadow for a blur size that is not finite; the children still draw.
        setBackground(nullptr);
        CViewContainer::drawUpdateRect(context, updateRect);
        return;
    }
    if (renderShadow(scale, sizes))
        CViewContainer::drawUpdateRect(context, updateRect);
}

void CShadowViewContainer::drawBackgroundRect(CDrawContext* context, const CRect& rect)
{
    if (drawingShadow || !context)
        return;
    const float alpha = context->getGlobalAlpha();
    context->setGlobalAlpha(alpha * shadowIntensity);
    CViewContainer::drawBackgroundRect(context, rect);
    context->setGlobalAlpha(alpha);
}

} // namespace LYRGUI
