/*
 * Paints a rounded rectangle with a linear or radial gradient and strokes a frame round it. A
 * setter ignores an unchanged value, and the appearance setters ask for a redraw after storing a
 * new one. The outline is kept between draws as a path that depends on the view rect, corner
 * radius and frame width, so the setters of these three drop it and the next draw builds it again.
 */
#include "lyrgui/lib/cgradientview.h"

#include <algorithm>
#include <cmath>

#include "lyrgui/lib/cdrawcontext.h"
#include "lyrgui/lib/drawdefs.h"
#include "lyrgui/lib/linestyle.h"

namespace LYRGUI {

CGradientView::CGradientView(const CRect& size) : CView(size) {}

CGradientView::~CGradientView() noexcept = default;

void CGradientView::changed() { invalid(); }

void CGradientView::setViewRect(const CRect& rect, bool invalidate)
{
    if (rect == getViewRect())
        return;
    CView::setViewRect(rect, invalidate);
    path = nullptr;
}

void CGradientView::setGradientStyle(int32_t style)
{
    if (style == gradientStyle)
        return;
    gradientStyle = style;
    changed();
}

void CGradientView::setFrameColor(const CColor& color)
{
    if (color == frameColor)
        return;
    frameColor = color;
    changed();
}

void CGradientView::setGradientAngle(double angle)
{
    if (angle == gradientAngle)
        return;
    gradientAngle = angle;
    changed();
}

void CGradientView::setRoundRectRadius(double radius)
{
    if (radius == roundRectRadius)
        return;
    roundRectRadius = radius;
    path = nullptr;
    changed();
}

void CGradientView::setFrameWidth(double width)
{
    if (width == frameWidth)
        return;
    frameWidth = width;
    path = nullptr;
    changed();
}

void CGradientView::setRadialRadius(double radius)
{
    if (radius == radialRadius)
        return;
    radialRadius = radius;
    changed();
}

void CGradientView::setRadialCenter(const CPoint& center)
{
    if (center == radialCenter)
        return;
    radialCenter = center;
    changed();
}

void CGradientView::setDrawAntialiased(bool state)
{
    if (state == drawAntialiased)
        return;
    drawAntialiased = state;
    changed();
}

void CGradientView::setGradient(CGradient* newGradient)
{
    if (newGradient == gradient.get())
        return;
    gradient = newGradient;
    changed();
}

void CGradientView::draw(CDrawContext* context)
{
    if (!context)
        return;
    const double lineWidth = frameWidth < 0. ? context->getHairlineWidth() : frameWidth;
    const CRect& r = getViewRect();
    if (!path) {
        // A stroke is centred on its path, so the path is inset by half the line width to keep the
        // frame inside the view: with width 4 and a view from 0 to 100, the path runs from 2 to 98
        // and the frame covers 0 to 4.
        CRect inner = r;
        inner.inset(lineWidth / 2., lineWidth / 2.);
        path = context->createRoundRectGraphicsPath(inner, roundRectRadius);
        if (!path)
            return;
    }
    if (!gradient)
        return;
    const int32_t drawMode = drawAntialiased ? kDrawModeAntialiased : kDrawModeAliased;
    context->setDrawMode(drawMode);
    if (gradientStyle != kLinearGradient) {
        // Centre and radius are fractions of the view: at 200 by 100 with the origin at 0, a
        // centre of (0.5, 0.5) becomes (100, 50), and a radius of 1 becomes 200, taken from the
        // longer side.
        const CPoint center(r.left + radialCenter.x * r.getWidth(),
                            r.top + radialCenter.y * r.getHeight());
        const double radius = std::max(r.getWidth(), r.getHeight()) * radialRadius;
        context->fillRadialGradient(path, *gradient, center, radius, CPoint(), false, nullptr);
    } else {
        const CPoint c = r.getCenter();
        const double w = r.getWidth() / 2.;
        const double h = r.getHeight() / 2.;
        constexpr double kRadians = 3.14159265358979323846 / 180.;
        // The line runs through the centre between two opposite points. At angle 0 the starting
        // sine is -1, so the gradient goes from the top edge to the bottom; at 90 it goes from the
        // right edge to the left.
        const double startAngle = (gradientAngle - 90.) * kRadians;
        const double endAngle = (gradientAngle + 90.) * kRadians;
        const CPoint start(c.x + std::cos(startAngle) * w, c.y + std::sin(startAngle) * h);
        const CPoint end(c.x + std::cos(endAngle) * w, c.y + std::sin(endAngle) * h);
        context->fillLinearGradient(path, *gradient, start, end, false, nullptr);
    }
    if (frameColor.alpha != 0 && lineWidth > 0.) {
        context->setDrawMode(drawMode);
        context->setFrameColor(frameColor);
        context->setLineWidth(lineWidth);
        context->setLineStyle(kLineStyleSolid);
        context->drawGraphicsPath(path, kPathDrawStroked);
    }
    setDirty(false);
}

} // namespace LYRGUI
