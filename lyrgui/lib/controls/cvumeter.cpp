#include "lyrgui/lib/controls/cvumeter.h"

#include <cmath>

#include "lyrgui/lib/saturate.h"
#include "lyrgui/lib/cbitmap.h"
#include "lyrgui/lib/cdrawcontext.h"

namespace LYRGUI {
namespace {

CRect normalized(CRect r) { return r.normalize(); }

// Whole LEDs of a level; no LEDs (a document may give 0) light nothing, and a level
// that is not a number lights nothing either.
double litFraction(double level, int32_t nbLed)
{
    if (nbLed <= 0 || !std::isfinite(level))
        return 0.;
    const int32_t k = LYRGUI::saturatingTrunc(nbLed * level + 0.5);
    return static_cast<double>(k) / nbLed;
}

} // namespace

CVuMeter::CVuMeter(const CRect& size, CBitmap* onBitmap, CBitmap* offBitmap, int32_t nbLed,
                   int32_t style)
    : CControl(size, nullptr, 0, onBitmap), offBitmap(offBitmap), nbLed(nbLed), style(style),
      rectOn(normalized(size)), rectOff(normalized(size))
{
    setIdleEnabled(true);
}

CVuMeter::CVuMeter(const CVuMeter& other)
    : CControl(other), offBitmap(other.offBitmap), nbLed(other.nbLed), style(other.style),
      decreaseValue(other.decreaseValue), rectOn(other.rectOn), rectOff(other.rectOff)
{
}

CVuMeter::~CVuMeter() noexcept { setBackground(nullptr); }

void CVuMeter::setDirty(bool state) { CView::setDirty(state); }

void CVuMeter::setViewRect(const CRect& rect, bool invalidate)
{
    CControl::setViewRect(rect, invalidate);
    rectOn = getViewRect();
    rectOff = getViewRect();
}

bool CVuMeter::sizeToContent()
{
    CBitmap* background = getBackground();
    if (!background)
        return false;
    CRect r = getViewRect();
    r.setSize(background->getSize());
    setViewRect(r, true);
    return true;
}

void CVuMeter::onIdle()
{
    if (getOldValue() != getValue())
        invalid();
}

void CVuMeter::draw(CDrawContext* context)
{
    CBitmap* onBitmap = getOnBitmap();
    if (!onBitmap)
        return;
    clampValue();
    const float shown = std::max(getValue(), getOldValue() - decreaseValue);
    setOldValue(shown);
    const float range = getMax() - getMin();
    const double n = range == 0.f ? 0. : (shown - getMin()) / range;
    CRect on = rectOn;
    CRect off = rectOff;
    CPoint onOffset;
    CPoint offOffset;
    if (style & kHorizontal) {
        const double v = onBitmap->getWidth() * litFraction(n, nbLed);
        on.right = on.left + v;
        off.left = off.left + v;
        offOffset = CPoint(v, 0.);
    } else {
        const double v = onBitmap->getHeight() * litFraction(1. - n, nbLed);
        on.top = on.top + v;
        off.bottom = off.top + v;
        onOffset = CPoint(0., v);
    }
    if (offBitmap)
        context->drawBitmap(offBitmap, off, offOffset, 1.f);
    context->drawBitmap(onBitmap, on, onOffset, 1.f);
    setDirty(false);
}

} // namespace LYRGUI
