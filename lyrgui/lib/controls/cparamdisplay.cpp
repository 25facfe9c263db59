#include "lyrgui/lib/controls/cparamdisplay.h"

#include <charconv>
#include <cmath>
#include <cstring>
#include <numbers>

#include "lyrgui/lib/cbitmap.h"
#include "lyrgui/lib/cdrawcontext.h"
#include "lyrgui/lib/cframe.h"
#include "lyrgui/lib/cgraphicspath.h"

namespace LYRGUI {
namespace {

// What adding 360 while below 0 and subtracting 360 while above 360 gives, for any
// size of angle: [0, 360) from below, (0, 360] from above.
double wrapRotation(double angle)
{
    if (!std::isfinite(angle))
        return 0.;
    if (angle < 0.) {
        double r = std::fmod(angle, 360.);
        if (r < 0.)
            r += 360.;
        return r;
    }
    if (angle > 360.) {
        const double r = std::fmod(angle, 360.);
        return r == 0. ? 360. : r;
    }
    return angle;
}

AffineMatrix rotationAbout(double degrees, const CPoint& c)
{
    const double a = degrees * std::numbers::pi / 180.;
    const double cs = std::cos(a);
    const double sn = std::sin(a);
    return AffineMatrix(cs, -sn, sn, cs, c.x - cs * c.x + sn * c.y, c.y - sn * c.x - cs * c.y);
}

void strokePolyline(CDrawContext* context, const CPoint& a, const CPoint& b, const CPoint& c)
{
    if (auto path = context->createGraphicsPath()) {
        path->beginSubpath(a);
        path->addLine(b);
        path->addLine(c);
        context->drawGraphicsPath(path, kPathDrawStroked);
    } else {
        context->drawLine(a, b);
        context->drawLine(b, c);
    }
}

} // namespace

CParamDisplay::CParamDisplay(const CRect& size, CBitmap* background, int32_t style)
    : CControl(size, nullptr, -1, background), style(style | kAntialias),
      fontDesc(getStandardFont(StandardFont::Normal))
{
    if (style & kNoDrawStyle)
        setDirty(false);
}

CParamDisplay::CParamDisplay(const CParamDisplay& other)
    : CControl(other), valueToString(other.valueToString), horiAlign(other.horiAlign),
      style(other.style), valuePrecision(other.valuePrecision), fontDesc(other.fontDesc),
      fontColor(other.fontColor), backColor(other.backColor), frameColor(other.frameColor),
      shadowColor(other.shadowColor), textInset(other.textInset),
      shadowTextOffset(other.shadowTextOffset), backOffset(other.backOffset),
      roundRectRadius(other.roundRectRadius), frameWidth(other.frameWidth),
      textRotation(other.textRotation)
{
}

CParamDisplay::~CParamDisplay() noexcept = default;

CBaseObject* CParamDisplay::clone() const { return new CParamDisplay(*this); }

void CParamDisplay::setValueToStringFunction(const ValueToStringBufferFunction& function)
{
    setValueToStringFunction(ValueToStringBufferFunction(function));
}

void CParamDisplay::setValueToStringFunction(ValueToStringBufferFunction&& function)
{
    if (!function) {
        valueToString = nullptr;
        return;
    }
    valueToString = [f = std::move(function)](float value, std::string& result,
                                              CParamDisplay* display) {
        char buffer[kValueTextBufferSize] = {};
        if (!f(value, buffer, display))
            return false;
        // A function that fills the whole buffer without a terminator is read no
        // further than the buffer.
        result.assign(buffer, strnlen(buffer, sizeof(buffer)));
        return true;
    };
}

std::string CParamDisplay::formatNumber(float value, uint8_t precision)
{
    // The largest float has 39 integer digits; precision is at most 255.
    char buffer[320];
    const auto [end, error] =
        std::to_chars(buffer, buffer + sizeof(buffer), value, std::chars_format::fixed, precision);
    if (error != std::errc())
        return {};
    const std::size_t length = static_cast<std::size_t>(end - buffer);
    return std::string(buffer, length < 254 ? length : 254);
}

bool CParamDisplay::convertValue(float value, std::string& text)
{
    return valueToString && valueToString(value, text, this);
}

std::string CParamDisplay::valueText(float value)
{
    std::string text;
    if (valueToString && valueToString(value, text, this))
        return text;
    return formatNumber(value, valuePrecision);
}

void CParamDisplay::draw(CDrawContext* context)
{
    if (style & kNoDrawStyle)
        return;
    const Utf8Text text(valueText(getValue()));
    drawBack(context);
    drawPlatformText(context, text);
    setDirty(false);
}

void CParamDisplay::drawBack(CDrawContext* context, CBitmap* newBack)
{
    context->setDrawMode(kDrawModeAliased);
    const double lineWidth = frameWidth < 0. ? context->getHairlineWidth() : frameWidth;
    const double h = lineWidth / 2.;
    const CRect& r = getViewRect();
    const auto setLine = [&] {
        context->setLineStyle(kLineStyleSolid);
        context->setLineWidth(lineWidth);
        context->setFrameColor(frameColor);
    };
    CBitmap* background = newBack ? newBack : getDrawBackground();
    if (background) {
        context->drawBitmap(background, r, backOffset, 1.f);
    } else if (!getTransparency()) {
        context->setFillColor(backColor);
        const bool wantsFrame = !(style & (k3DIn | k3DOut | kNoFrame));
        if (style & kRoundRectStyle) {
            CRect inner = r;
            inner.inset(h, h);
            if (auto path = context->createRoundRectGraphicsPath(inner, roundRectRadius)) {
                context->setDrawMode(kDrawModeAntialiased);
                context->drawGraphicsPath(path, kPathDrawFilled);
                if (wantsFrame) {
                    setLine();
                    context->drawGraphicsPath(path, kPathDrawStroked);
                }
            }
        } else {
            context->setDrawMode(kDrawModeAntialiased);
            CRect inner = r;
            inner.inset(h, h);
            if (auto path = context->createGraphicsPath()) {
                path->addRect(wantsFrame ? inner : r);
                context->drawGraphicsPath(path, kPathDrawFilled);
                if (wantsFrame) {
                    setLine();
                    context->drawGraphicsPath(path, kPathDrawStroked);
                }
            } else {
                context->drawRect(r, kDrawStyleFilled);
                if (wantsFrame) {
                    setLine();
                    context->drawRect(inner, kDrawStyleStroked);
                }
            }
        }
    }
    if (style & (k3DIn | k3DOut)) {
        context->setDrawMode(kDrawModeAliased);
        context->setLineWidth(lineWidth);
        context->setLineStyle(kLineStyleSolid);
        const double left = r.left + h;
        const double top = r.top + h;
        const double right = r.right - h;
        const double bottom = r.bottom - h;
        const bool in = (style & k3DIn) != 0;
        context->setFrameColor(in ? backColor : frameColor);
        strokePolyline(context, CPoint(left, bottom), CPoint(left, top), CPoint(right, top));
        context->setFrameColor(in ? frameColor : backColor);
        strokePolyline(context, CPoint(right, top), CPoint(right, bottom), CPoint(left, bottom));
    }
}

void CParamDisplay::drawPlatformText(CDrawContext* context, const Utf8Text& text)
{
    drawPlatformText(context, text, getViewRect());
}

void CParamDisplay::drawPlatformText(CDrawContext* context, const Utf8Text& text,
                                     const CRect& rect)
{
    if (style & kNoTextStyle)
        return;
    context->saveState();
    CRect textRect(rect.left + textInset.x, rect.top + textInset.y, rect.right - textInset.x,
                   rect.bottom - textInset.y);
    // An inset past half the view leaves an inverted, so empty, clip.
    if (!textRect.isEmpty()) {
        CDrawContext::ClipScope clipScope(*context, textRect);
        if (!clipScope.isEmpty()) {
            CDrawContext::TransformScope transform(
                *context, textRotation == 0. ? AffineMatrix()
                                             : rotationAbout(textRotation, textRect.getCenter()));
            context->setDrawMode(kDrawModeAntialiased);
            context->setFont(fontDesc);
            const bool antialias = (style & kAntialias) != 0;
            if (style & kShadowText) {
                CRect shadowRect = textRect;
                shadowRect.offset(shadowTextOffset);
                context->setFontColor(shadowColor);
                context->drawString(text, shadowRect, horiAlign, antialias);
            }
            context->setFontColor(fontColor);
            context->drawString(text, textRect, horiAlign, antialias);
        }
    }
    context->restoreState();
}

bool CParamDisplay::getFocusPath(CGraphicsPath& outPath)
{
    if (!wantsFocus())
        return true;
    const double lineWidth = frameWidth < 0. ? 1. : frameWidth;
    const double h = lineWidth / 2.;
    const double focusWidth = frameFocusWidth(*this);
    CRect inner = getViewRect();
    inner.inset(h, h);
    CRect outer = inner;
    outer.extend(focusWidth, focusWidth);
    if (style & kRoundRectStyle) {
        outPath.addRoundRect(inner, roundRectRadius);
        outPath.closeSubpath();
        outPath.addRoundRect(outer, roundRectRadius);
    } else {
        outPath.addRect(inner);
        outPath.addRect(outer);
    }
    return true;
}

void CParamDisplay::setFont(CFontDesc* font)
{
    fontDesc = font;
    markDirty();
}

void CParamDisplay::setFontColor(const CColor& color)
{
    if (color != fontColor) {
        fontColor = color;
        markDirty();
    }
}

void CParamDisplay::setBackColor(const CColor& color)
{
    if (color != backColor) {
        backColor = color;
        markDirty();
    }
}

void CParamDisplay::setFrameColor(const CColor& color)
{
    if (color != frameColor) {
        frameColor = color;
        markDirty();
    }
}

void CParamDisplay::setShadowColor(const CColor& color)
{
    if (color != shadowColor) {
        shadowColor = color;
        markDirty();
    }
}

void CParamDisplay::setShadowTextOffset(const CPoint& offset)
{
    if (offset != shadowTextOffset) {
        shadowTextOffset = offset;
        markDirty();
    }
}

void CParamDisplay::setAntialias(bool state)
{
    if (state)
        style |= kAntialias;
    else
        style &= ~kAntialias;
}

void CParamDisplay::setHoriAlign(int32_t align)
{
    if (align != horiAlign) {
        horiAlign = align;
        markDirty();
    }
}

void CParamDisplay::setTextInset(const CPoint& inset)
{
    if (inset != textInset) {
        textInset = inset;
        markDirty();
    }
}

void CParamDisplay::setTextRotation(double angle)
{
    angle = wrapRotation(angle);
    if (angle != textRotation) {
        textRotation = angle;
        markDirty();
    }
}

void CParamDisplay::setRoundRectRadius(double radius)
{
    if (radius != roundRectRadius) {
        roundRectRadius = radius;
        markDirty();
    }
}

void CParamDisplay::setFrameWidth(double width)
{
    if (width != frameWidth) {
        frameWidth = width;
        markDirty();
    }
}

void CParamDisplay::setStyle(int32_t newStyle)
{
    newStyle = (newStyle & ~kAntialias) | (style & kAntialias);
    if (newStyle != style) {
        style = newStyle;
        markDirty();
    }
}

void CParamDisplay::setPrecision(uint8_t precision)
{
    if (precision != valuePrecision) {
        valuePrecision = precision;
        markDirty();
    }
}

void CParamDisplay::setBackOffset(const CPoint& offset) { backOffset = offset; }

} // namespace LYRGUI
