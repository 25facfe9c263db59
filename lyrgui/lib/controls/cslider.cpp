/*
 * Draws a slider from optional bitmaps and optional plain shapes, and turns constructor arguments
 * into the handle geometry kept by CSliderBase. The constructors set style and handle first, since
 * the travel depends on both, and then call updatePositions. When drawing, the value decides the
 * length of the bar and, through calculateHandleRect, the place of the handle. The horizontal and
 * vertical classes add just their direction bit to the style.
 */
#include "lyrgui/lib/controls/cslider.h"

#include "lyrgui/lib/cbitmap.h"
#include "lyrgui/lib/cdrawcontext.h"
#include "lyrgui/lib/cgraphicspath.h"

namespace LYRGUI {

CSlider::CSlider(const CRect& size, IControlListener* listener, int32_t tag,
                 const CPoint& offsetHandle, int32_t rangeHandle, CBitmap* handle,
                 CBitmap* background, const CPoint& offset, int32_t style)
    : CSliderBase(size, listener, tag), backgroundOffset(offset)
{
    setBackground(background);
    setStyle(style);
    setOffsetHandle(offsetHandle);
    setHandle(handle);
    const CPoint handleSize = handle ? handle->getSize() : CPoint(1., 1.);
    // The range given here includes the handle itself, so its size along the axis is taken off to
    // get the travel: 100 with a handle 20 wide leaves 80. Without a bitmap the handle counts as 1
    // by 1. The style must already be set, as it picks the axis.
    setHandleRange(rangeHandle - (isStyleHorizontal() ? handleSize.x : handleSize.y));
    updatePositions();
    setWantsFocus(true);
}

CSlider::CSlider(const CRect& size, IControlListener* listener, int32_t tag, int32_t minPos,
                 int32_t maxPos, CBitmap* handle, CBitmap* background, const CPoint& offset,
                 int32_t style)
    : CSliderBase(size, listener, tag), backgroundOffset(offset)
{
    setBackground(background);
    setStyle(style);
    setHandle(handle);
    // The positions are in the same coordinates as the view's rectangle and are made relative to
    // its edge: a minimum of 15 in a view starting at 10 gives 5.
    setMinBase(minPos - (isStyleHorizontal() ? size.left : size.top));
    // Here the two positions already describe the travel, so no handle size is subtracted. The
    // conversion to double comes before the subtraction, which keeps it clear of integer overflow.
    setHandleRange(static_cast<double>(maxPos) - minPos);
    updatePositions();
    setWantsFocus(true);
}

CSlider::CSlider(const CSlider& other)
    : CSliderBase(other), backgroundOffset(other.backgroundOffset),
      handleBitmap(other.handleBitmap), frameWidth(other.frameWidth), drawStyle(other.drawStyle),
      frameColor(other.frameColor), backColor(other.backColor), valueColor(other.valueColor)
{
}

CSlider::~CSlider() noexcept = default;

CBaseObject* CSlider::clone() const { return new CSlider(*this); }

// Null removes the bitmap but still leaves a handle size of 1 by 1, so the geometry never works
// with an empty size from here.
void CSlider::setHandle(CBitmap* handle)
{
    handleBitmap = handle;
    setHandleSize(handle ? handle->getSize() : CPoint(1., 1.));
    setViewRect(getViewRect(), true);
}

void CSlider::setDrawStyle(int32_t style)
{
    // The style is a set of bits. Zero switches off frame, back and value bar together, while the
    // bitmaps are still drawn.
    if (style != drawStyle) {
        drawStyle = style;
        invalid();
    }
}

void CSlider::setFrameWidth(double width)
{
    // A negative width is kept as given and turned into the hairline width at drawing time, when
    // the context is known.
    if (width != frameWidth) {
        frameWidth = width;
        invalid();
    }
}

void CSlider::setFrameColor(const CColor& color)
{
    if (color != frameColor) {
        frameColor = color;
        invalid();
    }
}

void CSlider::setBackColor(const CColor& color)
{
    if (color != backColor) {
        backColor = color;
        invalid();
    }
}

void CSlider::setValueColor(const CColor& color)
{
    if (color != valueColor) {
        valueColor = color;
        invalid();
    }
}

bool CSlider::sizeToContent()
{
    // Without a background there is no size to take, so nothing changes and the result is false.
    CBitmap* background = getBackground();
    if (!background)
        return false;
    CRect r = getViewRect();
    r.setSize(background->getSize());
    setViewRect(r, true);
    // The mouse area is set to the same rectangle, so that it matches the new size.
    setMouseableArea(r);
    return true;
}

// Paints from back to front: background bitmap, back and frame, value bar, handle. Later layers
// cover earlier ones, so the order must stay.
void CSlider::draw(CDrawContext* context)
{
    if (CBitmap* background = getDrawBackground())
        context->drawBitmap(background, getViewRect(), backgroundOffset, 1.f);
    if (drawStyle != 0) {
        const double w = frameWidth < 0. ? context->getHairlineWidth() : frameWidth;
        CRect r = getViewRect();
        context->setDrawMode(kDrawModeAntialiased);
        context->setLineStyle(kLineStyleSolid);
        context->setLineWidth(w);
        if (drawStyle & (kDrawFrame | kDrawBack)) {
            context->setFrameColor(frameColor);
            context->setFillColor(backColor);
            // Moves the outline in by half the stroke so the frame stays inside the view. The
            // smaller rectangle is carried on to the value bar.
            if (drawStyle & kDrawFrame)
                r.inset(w / 2., w / 2.);
            if (auto path = context->createGraphicsPath()) {
                path->addRect(r);
                // The fill comes first so that it cannot cover the inner half of the frame's
                // stroke.
                if (drawStyle & kDrawBack)
                    context->drawGraphicsPath(path, kPathDrawFilled);
                if (drawStyle & kDrawFrame)
                    context->drawGraphicsPath(path, kPathDrawStroked);
            } else {
                // Without a path, a single drawRect call has to do both jobs, so the two bits are
                // folded into one draw style.
                const bool both = (drawStyle & kDrawFrame) && (drawStyle & kDrawBack);
                context->drawRect(r, both ? kDrawStyleFilledAndStroked
                                          : (drawStyle & kDrawBack) ? kDrawStyleFilled
                                                                    : kDrawStyleStroked);
            }
        }
        if (drawStyle & kDrawValue) {
            context->setDrawMode(kDrawModeAliased);
            // The second half of the stroke is taken off here, so the bar begins at the frame's
            // inner edge: a width of 2 has then moved each side in by 2.
            if (drawStyle & kDrawFrame)
                r.inset(w / 2., w / 2.);
            const float v = getValueNormalized();
            const bool inverted = (drawStyle & kDrawInverted) != 0;
            const bool horizontal = isStyleHorizontal();
            CRect bar = r;
            if (drawStyle & kDrawValueFromCenter) {
                // One end of the bar stays at the middle and the other follows the value. Across a
                // width of 100, a value of 0.25 spans 50 to 25, or 50 to 75 when inverted.
                const double h = inverted ? 1. - v : v;
                if (horizontal) {
                    bar.left = r.left + r.getWidth() / 2.;
                    bar.right = r.left + r.getWidth() * h;
                } else {
                    bar.top = r.top + r.getHeight() / 2.;
                    bar.bottom = r.top + r.getHeight() * h;
                }
            } else if (horizontal) {
                // The bar grows from the left, or from the right when inverted.
                if (inverted)
                    bar.left = r.right - r.getWidth() * v;
                else
                    bar.right = r.left + r.getWidth() * v;
            } else {
                // The bar grows upward from the bottom, or downward from the top when inverted: at
                // 0.25 in a height of 200 it is 50 high.
                if (inverted)
                    bar.bottom = r.top + r.getHeight() * v;
                else
                    bar.top = r.bottom - r.getHeight() * v;
            }
            // A bar from the middle can have its ends swapped, as with 50 to 25 above. They are
            // put in order before the size is tested.
            bar.normalize();
            // Anything thinner than half a unit is skipped, so a plain bar at value 0 leaves no
            // sliver.
            if (bar.getWidth() >= 0.5 && bar.getHeight() >= 0.5) {
                context->setFillColor(valueColor);
                if (auto path = context->createGraphicsPath()) {
                    path->addRect(bar);
                    context->drawGraphicsPath(path, kPathDrawFilled);
                } else {
                    context->drawRect(bar, kDrawStyleFilled);
                }
            }
        }
    }
    if (handleBitmap)
        context->drawBitmap(handleBitmap, calculateHandleRect(getValueNormalized()), CPoint(), 1.f);
    setDirty(false);
}

// The direction bit is added on the way to the base constructor, because that constructor already
// picks the axis for the handle's travel. The caller's other style bits are kept.
CHorizontalSlider::CHorizontalSlider(const CRect& size, IControlListener* listener, int32_t tag,
                                     const CPoint& offsetHandle, int32_t rangeHandle,
                                     CBitmap* handle, CBitmap* background, const CPoint& offset,
                                     int32_t style)
    : CSlider(size, listener, tag, offsetHandle, rangeHandle, handle, background, offset,
              style | kHorizontal)
{
}

CHorizontalSlider::CHorizontalSlider(const CRect& size, IControlListener* listener, int32_t tag,
                                     int32_t minPos, int32_t maxPos, CBitmap* handle,
                                     CBitmap* background, const CPoint& offset, int32_t style)
    : CSlider(size, listener, tag, minPos, maxPos, handle, background, offset, style | kHorizontal)
{
}

// Same scheme with the vertical bit, so travel and handle size are taken from heights.
CVerticalSlider::CVerticalSlider(const CRect& size, IControlListener* listener, int32_t tag,
                                 const CPoint& offsetHandle, int32_t rangeHandle, CBitmap* handle,
                                 CBitmap* background, const CPoint& offset, int32_t style)
    : CSlider(size, listener, tag, offsetHandle, rangeHandle, handle, background, offset,
              style | kVertical)
{
}

CVerticalSlider::CVerticalSlider(const CRect& size, IControlListener* listener, int32_t tag,
                                 int32_t minPos, int32_t maxPos, CBitmap* handle,
                                 CBitmap* background, const CPoint& offset, int32_t style)
    : CSlider(size, listener, tag, minPos, maxPos, handle, background, offset, style | kVertical)
{
}

} // namespace LYRGUI
