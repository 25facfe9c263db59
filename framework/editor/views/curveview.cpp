/*
 * Draws up to two curves from per-column offsets and turns drags and wheel turns into two values
 * in 0..1. Curve data flows from setCurvePoints into offset buffers, from there through buildPaths
 * into cached paths, and draw() reuses those paths until the curves, style, rectangle, hairline
 * width or path factory change. Input flows from onMouseDown through onMouseMoved to
 * reportIfChanged, which calls the listener when x or y differs from the last reported pair. The
 * buffers are sized to the view's width, so a change of size discards the curves and both values.
 */
#include "framework/editor/views/curveview.h"

#include <algorithm>
#include <cmath>

#include "lyrgui/lib/cbitmap.h"
#include "lyrgui/lib/cdrawcontext.h"
#include "lyrgui/lib/cframe.h"
#include "lyrgui/lib/cgraphicspath.h"

namespace Corvane::Lyr {

using namespace LYRGUI;

namespace {

float clamp01(float v) { return std::clamp(v, 0.f, 1.f); }

// Columns for a width: none for widths under one pixel or not finite, never more than
// the cap.
int32_t pointCountFor(double width)
{
    if (!std::isfinite(width) || width < 1.)
        return 0;
    return static_cast<int32_t>(std::min(width, double(CurveView::kMaxPointCount)));
}

int32_t centreFor(double height)
{
    if (!std::isfinite(height) || height <= 0.)
        return 0;
    // The fraction is cut off, so a height of 101 gives row 50. The cap keeps the cast within the
    // range of int32_t for huge heights.
    return static_cast<int32_t>(std::min(height * 0.5, 1e9));
}

} // namespace

CurveView::CurveView() : CControl(CRect(), nullptr, 0, nullptr) {}

CurveView::CurveView(const CRect& size, CBitmap* background, int32_t style)
    : CControl(size, nullptr, 0, background), style(style)
{
    // While the base constructor runs, virtual calls do not reach this class's setViewRect, so the
    // buffers are sized here.
    resizeCurveBuffers(size.getWidth(), size.getHeight());
    setMouseEnabled(false);
}

CurveView::CurveView(const CRect& size, IControlListener* listener, int32_t tag, CBitmap* background,
                     int32_t style)
    : CControl(size, listener, tag, background), style(style)
{
    resizeCurveBuffers(size.getWidth(), size.getHeight());
}

// Resets everything that depends on the size. Both buffers get exactly pointCount entries, which
// the index arithmetic in setCurvePoints and buildPaths relies on.
void CurveView::resizeCurveBuffers(double newWidth, double newHeight)
{
    xValue = 0.f;
    yValue = 0.f;
    width = newWidth;
    height = newHeight;
    pointCount = pointCountFor(newWidth);
    centre = centreFor(newHeight);
    // Entries are offsets from the centre row, so half the height puts the placeholder on the
    // bottom edge at scale 1: with height 100 it is row 50 + 50.
    const float placeholder = std::isfinite(newHeight) ? float(newHeight * 0.5) : 0.f;
    curve1.assign(size_t(pointCount), placeholder);
    curve2.assign(size_t(pointCount), placeholder);
    areaPath = nullptr;
    linePath = nullptr;
}

void CurveView::setViewRect(const CRect& rect, bool invalidate)
{
    // A pure move keeps the curves and values; draw() then sees that pathRect differs and rebuilds
    // the paths at the new position.
    if (rect.getWidth() != width || rect.getHeight() != height)
        resizeCurveBuffers(rect.getWidth(), rect.getHeight());
    CControl::setViewRect(rect, invalidate);
}

void CurveView::setCurveColor(int32_t index, const CColor& color)
{
    (index == 0 ? curve1Color : curve2Color) = color;
    // Colours are applied in draw() and are not part of the paths, so a repaint is enough and the
    // cached paths stay.
    invalid();
}

void CurveView::setCurvePoints(int32_t index, const float* values, int32_t count)
{
    // Before the first size there is no column to write, not even the last.
    if (!values || count <= 0 || pointCount <= 0)
        return;
    std::vector<float>& curve = index == 0 ? curve1 : curve2;
    const int32_t n = std::min(count, pointCount);
    // Rows grow downwards, hence the minus, and one pixel is left free at the edge. With height
    // 100 the factor is -49: a value of 1 is drawn at row 50 - 49 = 1, and -1 at row 99.
    const float f = -(float(getViewRect().getHeight()) * 0.5f - 1.f);
    // With fewer values than columns, the columns after them keep their earlier entries, apart
    // from the last.
    for (int32_t i = 0; i < n; ++i)
        curve[size_t(i)] = f * values[i];
    curve[size_t(pointCount - 1)] = 0.f;
    invalidCurves();
}

void CurveView::setCurveScale(float newScale)
{
    if (newScale == scale)
        return;
    // The stored offsets stay unscaled and buildPaths multiplies them, so changing the scale
    // repeatedly loses no precision.
    scale = newScale;
    invalidCurves();
}

// Setting a value from code repaints but does not call valueChanged, so a listener that writes
// back here causes no loop. The value is stored without clamping.
void CurveView::setXValue(float value)
{
    if (value == xValue)
        return;
    xValue = value;
    invalid();
}

void CurveView::setYValue(float value)
{
    if (value == yValue)
        return;
    yValue = value;
    invalid();
}

void CurveView::dispatchEvent(Event& event)
{
    if (event.type == EventType::MouseDown && defaultValueEventCheck &&
        defaultValueEventCheck(this, static_cast<const MouseButtonEvent&>(event))) {
        // A press that the check claims goes straight to the mouse handler, past the base class's
        // dispatch; other events take the usual way.
        onMouseDownEvent(static_cast<MouseButtonEvent&>(event));
        return;
    }
    CControl::dispatchEvent(event);
}

void CurveView::invalidCurves()
{
    areaPath = nullptr;
    linePath = nullptr;
    invalid();
}

void CurveView::buildPaths(CDrawContext& context)
{
    const CRect& r = getViewRect();
    const double left = r.left;
    const double top = r.top;
    const double centreY = top + centre;
    const auto y = [&](float v) { return top + centre + double(v) * double(scale); };
    const bool closed = (style & kClosedOnCentre) != 0;
    const double lastColumn = left + pointCount - 1;
    pathRect = r;
    pathHairline = context.getHairlineWidth();
    const auto& device = context.getPlatformDeviceContext();
    // Kept as a bare address for the comparison in draw() and never dereferenced.
    pathFactory = device ? device->getGraphicsPathFactory().get() : nullptr;
    areaPath = nullptr;
    linePath = nullptr;
    // A curve from the centre (closed) or its first column to the column of its last
    // entry drawn, rows lowered by m. Columns on the straight line between their
    // neighbours are left out: fewer segments, and no joins of two segments in one
    // direction, whose stroke Wine draws on to the edge of the surface.
    const auto addCurve = [&](CGraphicsPath& path, const std::vector<float>& curve, double m) {
        const auto at = [&](double x, float v) { return CPoint(x, y(v) + m); };
        path.beginSubpath(closed ? CPoint(left, centreY + m) : at(left, curve[0]));
        if (closed)
            path.addLine(at(left, curve[0]));
        // The last entry is not drawn, yet it still serves as the right neighbour of the one
        // before. For offsets 0, -2, -4, -5, 0, column 1 is dropped because both steps are -2,
        // column 2 stays because -2 differs from -1, and column 3 stays as the final point.
        for (int32_t i = 1; i <= pointCount - 2; ++i)
            if (i == pointCount - 2 || curve[size_t(i)] - curve[size_t(i - 1)] != curve[size_t(i + 1)] - curve[size_t(i)])
                path.addLine(at(left + i, curve[size_t(i)]));
    };
    if ((style & kCurve2Line) && pointCount > 0 && (linePath = context.createGraphicsPath())) {
        // On the middles of pixel rows, where a one-pixel line of its own would be drawn;
        // the drop to the centre runs down the middle of the last column.
        const double m = pathHairline == 1. ? 0.5 : 0.;
        addCurve(*linePath, curve2, m);
        // With a single column there is no entry pointCount - 2, and the index would be negative.
        if (closed && pointCount >= 2) {
            linePath->beginSubpath(CPoint(lastColumn + m, y(curve2[size_t(pointCount - 2)]) + m));
            linePath->addLine(CPoint(lastColumn + m, centreY + m));
        }
    }
    if ((style & kCurve1Area) && pointCount > 0 && (areaPath = context.createGraphicsPath())) {
        addCurve(*areaPath, curve1, 0.);
        if (closed)
            areaPath->addLine(CPoint(lastColumn, centreY));
    }
}

void CurveView::draw(CDrawContext* context)
{
    const CRect& r = getViewRect();
    const double left = r.left;
    const double top = r.top;
    if (CBitmap* background = getDrawBackground())
        background->draw(context, CRect(left, top, left + width, top + height), CPoint(left, top), 1.f);
    context->setDrawMode(kDrawModeAntialiased);

    // The paths and their platform geometry live from one change of the curves to the
    // next: making them is the costly part of a paint, and most paints change nothing here.
    const auto& device = context->getPlatformDeviceContext();
    const void* factory = device ? device->getGraphicsPathFactory().get() : nullptr;
    // The paths hold absolute coordinates and belong to one factory, so a moved view or another
    // device needs new ones. A null pair is what invalidCurves, setStyle and a resize leave
    // behind.
    if ((!areaPath && !linePath) || pathRect != r || pathFactory != factory ||
        pathHairline != context->getHairlineWidth())
        buildPaths(*context);

    const double centreY = top + centre;
    const bool closed = (style & kClosedOnCentre) != 0;
    const double lastColumn = left + pointCount - 1;
    if (closed) {
        context->setFrameColor(curve2Color);
        context->setLineWidth(context->getHairlineWidth());
        context->drawLine(CPoint(left, centreY), CPoint(lastColumn, centreY));
    }
    if (linePath) {
        context->setFrameColor(curve2Color);
        context->setLineWidth(context->getHairlineWidth());
        context->drawGraphicsPath(linePath, kPathDrawStroked);
    }
    // The same path is filled first and stroked second, so the outline lies on top of the fill.
    if (areaPath) {
        context->setFillColor(fillColor);
        context->drawGraphicsPath(areaPath, kPathDrawFilled);
        context->setFrameColor(curve1Color);
        context->setLineWidth(1.);
        context->drawGraphicsPath(areaPath, kPathDrawStroked);
    }
    context->setDrawMode(kDrawModeAliased);
    setDirty(false);
}

bool CurveView::hasEditableSize() const
{
    return std::isfinite(width) && std::isfinite(height) && width >= 1. && height >= 1.;
}

void CurveView::valueSteps(const CButtonState& buttons, float& sx, float& sy) const
{
    // A drag across the full width covers the whole range: at width 200 a pixel is 0.005, or about
    // 0.0017 with Shift. Callers check hasEditableSize first, which rules out a division by zero.
    sx = float(1. / width);
    sy = float(1. / height);
    if (buttons & CButtonState::kShift) {
        sx /= 3.f;
        sy /= 3.f;
    }
}

// Sends one notification even if both values moved, and none if a clamped drag leaves them as they
// were.
void CurveView::reportIfChanged()
{
    if (xValue != lastX || yValue != lastY)
        valueChanged();
    lastX = xValue;
    lastY = yValue;
}

MouseEventResult CurveView::onMouseDown(CPoint& where, const CButtonState& buttons)
{
    if (!(buttons & CButtonState::kLeft))
        return kMouseEventNotHandled;
    // A press while a drag runs (its release went elsewhere) restarts the drag inside
    // the brackets already open, so one release closes them.
    if (!isEditing()) {
        if (CFrame* frame = getFrame()) {
            if (xTag >= 0)
                frame->startEdit(xTag);
            if (yTag >= 0)
                frame->startEdit(yTag);
        }
        // The frame's bracket reaches no host; the control edit tells the listener,
        // which brackets the parameters it edits.
        startEdit();
    }
    mouseDownPoint = where;
    xAtMouseDown = lastX = xValue;
    yAtMouseDown = lastY = yValue;
    // The distance is still zero, so this reports nothing unless a stored value lay outside 0..1
    // and is clamped now.
    return onMouseMoved(where, buttons);
}

MouseEventResult CurveView::onMouseMoved(CPoint& where, const CButtonState& buttons)
{
    if (!(buttons & CButtonState::kLeft) || !hasEditableSize())
        return kMouseEventHandled;
    if (!std::isfinite(where.x) || !std::isfinite(where.y))
        return kMouseEventHandled;
    float sx = 0.f;
    float sy = 0.f;
    valueSteps(buttons, sx, sy);
    // Values are computed from the press point, not from the previous move, so dragging past an
    // edge and back returns to the same value. Alt holds x and Control holds y; y is subtracted
    // because rows grow downwards.
    if (!(buttons & CButtonState::kAlt))
        xValue = clamp01(xAtMouseDown + float(where.x - mouseDownPoint.x) * sx);
    if (!(buttons & CButtonState::kControl))
        yValue = clamp01(yAtMouseDown - float(where.y - mouseDownPoint.y) * sy);
    reportIfChanged();
    return kMouseEventHandled;
}

MouseEventResult CurveView::onMouseUp(CPoint&, const CButtonState&)
{
    endDrag();
    return kMouseEventHandled;
}

MouseEventResult CurveView::onMouseCancel()
{
    endDrag();
    return kMouseEventHandled;
}

void CurveView::endDrag()
{
    // A release or cancel without an open drag must not close brackets that were never opened.
    if (!isEditing())
        return;
    if (CFrame* frame = getFrame()) {
        if (xTag >= 0)
            frame->finishEdit(xTag);
        if (yTag >= 0)
            frame->finishEdit(yTag);
    }
    finishEdit();
}

bool CurveView::onWheel(const CPoint&, CMouseWheelAxis axis, float distance, const CButtonState& buttons)
{
    // The wheel has no press to set the reference pair, so it is taken here; otherwise a value set
    // from code since the last gesture would count as a change by this turn.
    lastX = xValue;
    lastY = yValue;
    if (!hasEditableSize() || !std::isfinite(distance))
        return true;
    float sx = 0.f;
    float sy = 0.f;
    valueSteps(buttons, sx, sy);
    startEdit();
    CFrame* frame = getFrame();
    const int32_t tag = axis == kMouseWheelAxisX ? xTag : yTag;
    if (frame && tag >= 0)
        frame->startEdit(tag);
    if (axis == kMouseWheelAxisX)
        xValue = clamp01(xValue + sx * distance);
    else
        yValue = clamp01(yValue - sy * distance);
    if (frame && tag >= 0)
        frame->finishEdit(tag);
    // The listener is told while the control's own edit is still open, so the change falls inside
    // that bracket.
    reportIfChanged();
    finishEdit();
    return true;
}

} // namespace Corvane::Lyr
