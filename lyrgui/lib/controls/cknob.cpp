/*
 * Draws a rotary knob from its value. After the background comes either the handle bitmap or,
 * without one, the vector parts that the drawStyle bits choose: outline, corona and a handle as
 * circle or line. The arcs go through addArc and the handles take their place from valueToPoint.
 * Setters store a look and mark the knob dirty for the next draw.
 */
#include <cmath>
#include <numbers>

#include "lyrgui/lib/cbitmap.h"
#include "lyrgui/lib/cdrawcontext.h"
#include "lyrgui/lib/cgraphicspath.h"
#include "lyrgui/lib/controls/cknob.h"

namespace LYRGUI {
namespace {

constexpr double kPi = std::numbers::pi;
// Vector parts are drawn anti-aliased and without pixel alignment.
constexpr int32_t kVectorDrawMode = kDrawModeNonIntegral | kDrawModeAntialiased;

double toDegrees(double radians) { return radians * 180. / kPi; }

LineStyle coronaDashStyle()
{
    LineStyle style = kLineStyleOnOffDash;
    style.setDashLengths({1., 2.});
    return style;
}

// Takes the style by value, so the shared solid style passed in keeps its own cap.
LineStyle roundCapped(LineStyle style)
{
    style.setLineCap(LineStyle::kLineCapRound);
    return style;
}

// Half the bitmap's width plus 2.5, so a handle 20 wide gives 12.5; without a bitmap the inset is
// 3.
double insetForHandle(const CBitmap* handle)
{
    return handle ? static_cast<float>(handle->getWidth()) / 2.f + 2.5f : 3.;
}

} // namespace

CKnob::CKnob(const CRect& size, IControlListener* listener, int32_t tag, CBitmap* background,
             CBitmap* handle, const CPoint& offset, int32_t drawStyle)
    : CKnobBase(size, listener, tag, background), backgroundOffset(offset), drawStyle(drawStyle),
      coronaLineStyle(coronaDashStyle()), handleBitmap(handle)
{
    insetValue = insetForHandle(handle);
    setWantsFocus(true);
}

CKnob::CKnob(const CKnob& other)
    : CKnobBase(other), backgroundOffset(other.backgroundOffset), drawStyle(other.drawStyle),
      handleColor(other.handleColor), shadowHandleColor(other.shadowHandleColor),
      coronaColor(other.coronaColor), handleLineWidth(other.handleLineWidth),
      coronaInset(other.coronaInset), coronaOutlineWidthAdd(other.coronaOutlineWidthAdd),
      coronaLineStyle(other.coronaLineStyle), handleBitmap(other.handleBitmap)
{
}

CKnob::~CKnob() noexcept = default;

CBaseObject* CKnob::clone() const { return new CKnob(*this); }

// Null switches drawing back to the vector parts and leaves the inset as it was.
void CKnob::setHandleBitmap(CBitmap* bitmap)
{
    handleBitmap = bitmap;
    if (bitmap)
        insetValue = insetForHandle(bitmap);
    setDirty(true);
}

// Like the setters below, marks the knob dirty just when the value differs, so setting the same
// one again asks for no redraw.
void CKnob::setDrawStyle(int32_t style)
{
    if (style != drawStyle) {
        drawStyle = style;
        setDirty(true);
    }
}

void CKnob::setCoronaColor(const CColor& color)
{
    if (color != coronaColor) {
        coronaColor = color;
        setDirty(true);
    }
}

void CKnob::setCoronaInset(double inset)
{
    if (inset != coronaInset) {
        coronaInset = inset;
        setDirty(true);
    }
}

void CKnob::setColorShadowHandle(const CColor& color)
{
    if (color != shadowHandleColor) {
        shadowHandleColor = color;
        setDirty(true);
    }
}

void CKnob::setColorHandle(const CColor& color)
{
    if (color != handleColor) {
        handleColor = color;
        setDirty(true);
    }
}

void CKnob::setHandleLineWidth(double width)
{
    if (width != handleLineWidth) {
        handleLineWidth = width;
        setDirty(true);
    }
}

void CKnob::setCoronaOutlineWidthAdd(double width)
{
    if (width != coronaOutlineWidthAdd) {
        coronaOutlineWidthAdd = width;
        setDirty(true);
    }
}

void CKnob::setCoronaDashDotLengths(const LineStyle::DashLengths& lengths)
{
    if (lengths != coronaLineStyle.getDashLengths()) {
        coronaLineStyle.setDashLengths(lengths);
        setDirty(true);
    }
}

void CKnob::draw(CDrawContext* context)
{
    if (CBitmap* background = getDrawBackground())
        context->drawBitmap(background, getViewRect(), backgroundOffset, 1.f);
    // A handle bitmap replaces all vector parts, the corona included. Otherwise the order matters:
    // the outline lies under the corona, and the handle on top of both.
    if (handleBitmap) {
        drawHandleAsBitmap(context);
    } else {
        if (drawStyle & kCoronaOutline)
            drawCoronaOutline(context);
        if (drawStyle & kCoronaDrawing)
            drawCorona(context);
        if (!(drawStyle & kSkipHandleDrawing)) {
            if (drawStyle & kHandleCircleDrawing)
                drawHandleAsCircle(context);
            else
                drawHandleAsLine(context);
        }
    }
    setDirty(false);
}

// Takes start and extent in radians; a negative extent runs the arc the other way.
void CKnob::addArc(CGraphicsPath& path, double start, double extent) const
{
    CRect r = getViewRect();
    r.inset(coronaInset, coronaInset);
    double end = start + extent;
    // On an ellipse the angles are converted to the direction of the matching point: with 100 by
    // 50, 45 degrees becomes about 26.6. Since atan2 wraps its result, the end can come out below
    // the start, so the direction is taken from the sign of extent instead.
    if (r.getWidth() != r.getHeight()) {
        start = std::atan2(std::sin(start) * r.getHeight(), std::cos(start) * r.getWidth());
        end = std::atan2(std::sin(end) * r.getHeight(), std::cos(end) * r.getWidth());
    }
    path.addArc(r, toDegrees(start), toDegrees(end), extent >= 0.);
}

void CKnob::drawCorona(CDrawContext* context)
{
    auto path = context->createGraphicsPath();
    if (!path)
        return;
    float v = getValueNormalized();
    if (drawStyle & kCoronaInverted)
        v = 1.f - v;
    const double range = getRangeAngle();
    double start = getStartAngle();
    double extent = range * v;
    if (drawStyle & kCoronaFromCenter) {
        // 3π/2 points straight up, as y grows downwards. With a range of 270 degrees, 0.75 gives
        // 67.5 degrees to one side and 0.25 the same to the other. The inverted bit has already
        // flipped v, so here it mirrors the arc.
        start = 3. * kPi / 2.;
        extent = (v - 0.5) * range;
    } else if (drawStyle & kCoronaInverted) {
        // Inverted, the arc runs back from the end of the range: a value of 0.25 makes v 0.75 and
        // leaves the first quarter empty.
        start = static_cast<double>(getStartAngle()) + range;
        extent = -range * v;
    }
    addArc(*path, start, extent);
    context->setFrameColor(coronaColor);
    // Dashes need the butt cap bit as well; without it the line is solid with round caps.
    if (drawStyle & kCoronaLineCapButt)
        context->setLineStyle((drawStyle & kCoronaLineDashDot) ? coronaLineStyle : kLineStyleSolid);
    else
        context->setLineStyle(roundCapped(kLineStyleSolid));
    context->setLineWidth(handleLineWidth);
    context->setDrawMode(kVectorDrawMode);
    context->drawGraphicsPath(path, kPathDrawStroked);
}

void CKnob::drawCoronaOutline(CDrawContext* context)
{
    auto path = context->createGraphicsPath();
    if (!path)
        return;
    double start = getStartAngle();
    double extent = getRangeAngle();
    const double width = getViewRect().getWidth();
    // Butt caps do not reach past the arc's ends, so the outline is lengthened there. A view 100
    // wide and an addition of 4 give 0.04 radians at both ends. The width test also guards the
    // division.
    if (coronaOutlineWidthAdd != 0. && (drawStyle & kCoronaLineCapButt) && width > 0.) {
        const double f = coronaOutlineWidthAdd / width;
        start -= f;
        extent += 2. * f;
    }
    addArc(*path, start, extent);
    context->setFrameColor(shadowHandleColor);
    context->setLineStyle((drawStyle & kCoronaLineCapButt) ? kLineStyleSolid
                                                             : roundCapped(kLineStyleSolid));
    // Both strokes share one centre line, so an addition of 4 shows 2 on either side of the
    // corona.
    context->setLineWidth(handleLineWidth + coronaOutlineWidthAdd);
    context->setDrawMode(kVectorDrawMode);
    context->drawGraphicsPath(path, kPathDrawStroked);
}

void CKnob::drawHandleAsCircle(CDrawContext* context)
{
    CPoint c;
    valueToPoint(c);
    // The point is relative to the view, so the view's origin is added before drawing.
    c += getViewRect().getTopLeft();
    // This is a radius: a line width of 3 gives 3.5, a circle 7 across.
    const double d = 0.5 + handleLineWidth;
    const CRect r(c.x - d, c.y - d, c.x + d, c.y + d);
    context->setDrawMode(kDrawModeAntialiased);
    context->setFrameColor(shadowHandleColor);
    context->setFillColor(handleColor);
    context->setLineWidth(0.5);
    context->setLineStyle(kLineStyleSolid);
    context->setDrawMode(kVectorDrawMode);
    context->drawEllipse(r, kDrawStyleFilledAndStroked);
}

void CKnob::drawHandleAsLine(CDrawContext* context)
{
    const CRect& r = getViewRect();
    CPoint p;
    valueToPoint(p);
    p += CPoint(r.left - 1., r.top);
    // The shadow line is drawn first, one unit left of the centre; the handle line then shifts
    // right and up by one. In a 40 by 40 view at the origin their inner ends are (19, 20) and (20,
    // 19).
    const CPoint m(r.left - 1. + r.getWidth() / 2., r.top + r.getHeight() / 2.);
    context->setFrameColor(shadowHandleColor);
    context->setLineWidth(handleLineWidth);
    context->setLineStyle(LineStyle(LineStyle::kLineCapRound, LineStyle::kLineJoinMiter));
    context->setDrawMode(kVectorDrawMode);
    context->drawLine(p, m);
    context->setFrameColor(handleColor);
    const CPoint shift(1., -1.);
    context->drawLine(p + shift, m + shift);
}

void CKnob::drawHandleAsBitmap(CDrawContext* context)
{
    if (!handleBitmap)
        return;
    const CRect& r = getViewRect();
    CPoint q;
    valueToPoint(q);
    const double bw = handleBitmap->getWidth();
    const double bh = handleBitmap->getHeight();
    CRect dest;
    // Centres the bitmap on the point and rounds down to whole coordinates: left 10, width 15 and
    // a point at 20 give 22.5, drawn at 22.
    dest.left = std::floor(r.left - bw / 2. + q.x);
    dest.top = std::floor(r.top - bh / 2. + q.y);
    dest.setWidth(bw).setHeight(bh);
    context->drawBitmap(handleBitmap, dest, CPoint(), 1.f);
}

bool CKnob::getFocusPath(CGraphicsPath& outPath)
{
    if ((drawStyle & kCoronaDrawing) && wantsFocus()) {
        CRect r = getViewRect();
        // The corona's stroke is centred on coronaInset, so half the line width more puts the
        // ellipse on its inner edge: 2 plus half of 4 insets by 4.
        const double inset = coronaInset + handleLineWidth / 2.;
        r.inset(inset, inset);
        outPath.addEllipse(r);
        return true;
    }
    return CControl::getFocusPath(outPath);
}

} // namespace LYRGUI
