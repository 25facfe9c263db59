/*
 * Forwards drawing to a platform device and keeps its own copy of the drawing state beside the
 * device's. The state setters work without a device, while shape and bitmap calls then do nothing.
 * Transforms are kept on a stack of accumulated matrices, and the clip is stored in surface
 * coordinates, so it is mapped on the way in and back on the way out. Bitmap fills are offered to
 * an optional device extension first and are otherwise built from single draws. Text goes through
 * one reused string buffer to the painter of the current font.
 */
#include "lyrgui/lib/cdrawcontext.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "lyrgui/lib/assertion.h"
#include "lyrgui/lib/cbitmap.h"
#include "lyrgui/lib/cgradient.h"
#include "lyrgui/lib/cgraphicspath.h"
#include "lyrgui/lib/platform/iplatformfont.h"

namespace LYRGUI {
namespace {

// A value that matches no case counts as stroked.
DeviceDrawStyle toDrawStyle(int32_t style)
{
    switch (style) {
    case kDrawStyleFilled: return DeviceDrawStyle::Filled;
    case kDrawStyleFilledAndStroked: return DeviceDrawStyle::FilledAndStroked;
    default: return DeviceDrawStyle::Stroked;
    }
}

// A value that matches no case counts as a winding fill; even-odd has to be asked for by name.
DevicePathDrawMode toPathDrawMode(int32_t mode)
{
    switch (mode) {
    case kPathDrawFilledEvenOdd: return DevicePathDrawMode::FilledEvenOdd;
    case kPathDrawStroked: return DevicePathDrawMode::Stroked;
    default: return DevicePathDrawMode::Filled;
    }
}

PathFillMode fillModeFor(bool evenOdd)
{
    return evenOdd ? PathFillMode::EvenOdd : PathFillMode::Winding;
}

} // namespace

// Without a device the context still tracks its state and transforms. The one matrix pushed here
// is the base that popTransform never removes.
CDrawContext::CDrawContext(const CRect& surfaceRect) : surfaceRect(surfaceRect)
{
    transformStack.emplace_back();
}

CDrawContext::CDrawContext(const PlatformDeviceContextPtr& device, const CRect& surfaceRect,
                           double scaleFactor)
    : surfaceRect(surfaceRect), scaleFactor(scaleFactor), device(device)
{
    transformStack.emplace_back();
    // Comes after the first matrix is pushed, because setClipRect maps through the current
    // transform.
    setClipRect(surfaceRect);
}

CDrawContext::~CDrawContext() noexcept
{
    // The text first, so that its platform string goes before the device.
    drawStringUtf8.reset();
}

void CDrawContext::beginDraw()
{
    if (device)
        device->beginDraw();
}

void CDrawContext::endDraw()
{
    if (device)
        device->endDraw();
}

void CDrawContext::clearRect(const CRect& rect)
{
    if (device)
        device->clearRect(rect);
}

// Like the other setters that reach the device, this sends the value even when it is unchanged,
// then records it. The recorded copy is what saveState keeps and what exists when there is no
// device.
void CDrawContext::setFrameColor(const CColor& color)
{
    if (device)
        device->setFrameColor(color);
    state.frameColor = color;
}

void CDrawContext::setFillColor(const CColor& color)
{
    if (device)
        device->setFillColor(color);
    state.fillColor = color;
}

// Not sent to the device: the font colour is handed to the font painter with each string.
void CDrawContext::setFontColor(const CColor& color) { state.fontColor = color; }

void CDrawContext::setLineWidth(double width)
{
    if (device)
        device->setLineWidth(width);
    state.lineWidth = width;
}

void CDrawContext::setLineStyle(const LineStyle& style)
{
    if (device)
        device->setLineStyle(style);
    state.lineStyle = style;
}

void CDrawContext::setDrawMode(int32_t mode)
{
    if (device)
        device->setDrawMode(mode);
    state.drawMode = mode;
}

void CDrawContext::setGlobalAlpha(float alpha)
{
    if (device)
        device->setGlobalAlpha(alpha);
    state.globalAlpha = alpha;
}

void CDrawContext::setBitmapQuality(BitmapQuality quality)
{
    // Not sent to the device here; each bitmap draw passes the quality along.
    state.bitmapQuality = quality;
}

// Takes a rectangle in current coordinates and replaces the clip instead of narrowing it. The
// result is kept in surface coordinates, so a later transform does not move it: under a
// translation by (10, 20), a clip of 0, 0, 50, 50 is stored as 10, 20, 60, 70.
void CDrawContext::setClipRect(const CRect& clip)
{
    // Only the two corners are mapped: under a rotation the clip is the box they
    // span, not the bounds of the rotated rectangle.
    CRect mapped = getCurrentTransform().transform(clip);
    // A negative scale swaps the mapped corners, so they are put back in order.
    mapped.normalize();
    state.clipRect = mapped;
    if (device)
        device->setClipRect(mapped);
}

void CDrawContext::resetClipRect()
{
    // The surface rectangle is already in surface coordinates, so it skips the mapping that
    // setClipRect does.
    if (device)
        device->setClipRect(surfaceRect);
    state.clipRect = surfaceRect;
}

// Maps the stored clip back through the inverse transform, so the answer depends on the transform
// in force now. A stored 10, 20, 60, 70 under a translation by (10, 20) reads as 0, 0, 50, 50.
CRect CDrawContext::getClipRect() const
{
    CRect clip = getCurrentTransform().inverted().transform(state.clipRect);
    return clip.normalize();
}

// Chooses the font for later text calls. A size that is not above 0 (NaN included) and a style of
// -1 both mean "as the font has it", and a null font leaves the current one in place.
void CDrawContext::setFont(CFontDesc* font, double size, int32_t style)
{
    if (!font)
        return;
    const bool sameSize = !(size > 0.) || size == font->getSize();
    const bool sameStyle = style == -1 || style == font->getStyle();
    if (sameSize && sameStyle) {
        if (state.font.get() != font)
            state.font = font;
        return;
    }
    // The caller's font may be shared, so a different size or style goes into a copy and the
    // original stays as it was.
    auto copy = adoptNew<CFontDesc>(*font);
    if (size > 0.)
        copy->setSize(size);
    if (style != -1)
        copy->setStyle(style);
    state.font = std::move(copy);
}

// Copies the whole state onto a stack and has the device save its own. The transform stack is not
// part of this copy, so pushes and pops of matrices must be balanced separately.
void CDrawContext::saveState()
{
    stateStack.push_back(state);
    if (device)
        device->saveGlobalState();
}

void CDrawContext::restoreState()
{
    if (device)
        device->restoreGlobalState();
    // With nothing saved, the context's own values stay as they are.
    if (stateStack.empty())
        return;
    // The device restores its own copy; nothing is sent again.
    state = std::move(stateStack.back());
    stateStack.pop_back();
}

// Sets the defaults through the public setters, so that the device and the recorded state start
// out equal. The clip is mapped by the transform in force at the time of the call.
void CDrawContext::init()
{
    setFrameColor(CColor(255, 255, 255, 255));
    setLineStyle(kLineStyleSolid);
    setLineWidth(1.);
    setFillColor(CColor(0, 0, 0, 255));
    setFontColor(CColor(255, 255, 255, 255));
    setFont(getStandardFont(StandardFont::System));
    setDrawMode(kDrawModeAliased);
    setClipRect(surfaceRect);
}

// Stores the product of the current matrix and the new one, not the new one alone. The device thus
// always receives a complete matrix, and popping needs no inverse.
void CDrawContext::pushTransform(const AffineMatrix& matrix)
{
    LYRGUI_ASSERT_TEXT(!transformStack.empty(), "!impl->transformStack.empty ()", nullptr);
    const AffineMatrix base = transformStack.empty() ? AffineMatrix() : transformStack.back();
    transformStack.push_back(base * matrix);
    if (device)
        device->setTransformMatrix(transformStack.back());
}

void CDrawContext::popTransform()
{
    LYRGUI_ASSERT_TEXT(transformStack.size() > 1, "impl->transformStack.size () > 1", nullptr);
    // The base matrix must stay, since the current transform and the next push build on it. An
    // unmatched pop is reported and then ignored.
    if (transformStack.size() <= 1)
        return;
    transformStack.pop_back();
    if (device)
        device->setTransformMatrix(transformStack.back());
}

// The width that covers one device pixel, judged by the horizontal scale: with m11 = 2 and a scale
// factor of 1.5 it is 1 / 3.
double CDrawContext::getHairlineWidth() const
{
    return 1. / (getCurrentTransform().m11 * scaleFactor);
}

// An identity matrix changes nothing and is not pushed. The flag records this, so that the
// destructor pops only what this scope has pushed.
CDrawContext::TransformScope::TransformScope(CDrawContext& context, const AffineMatrix& matrix)
    : context(context), pushed(!matrix.isIdentity())
{
    if (pushed)
        context.pushTransform(matrix);
}

CDrawContext::TransformScope::~TransformScope() noexcept
{
    if (pushed)
        context.popTransform();
}

// Narrows the clip to the part of the rectangle inside the current one, so nested scopes can only
// shrink it. The old clip is remembered in current coordinates and mapped again on exit, so the
// transform must then be the same as it was here. Scopes that push a matrix must therefore end
// before this one does.
CDrawContext::ClipScope::ClipScope(CDrawContext& context, const CRect& rect)
    : context(context), savedClip(context.getClipRect()), clip(rect)
{
    clip.normalize();
    clip.clipTo(savedClip);
    context.setClipRect(clip);
}

CDrawContext::ClipScope::~ClipScope() noexcept { context.setClipRect(savedClip); }

void CDrawContext::drawLine(const LineSegment& line)
{
    if (device)
        device->drawLine(line);
}

void CDrawContext::drawLines(const LineSegments& lines)
{
    if (device)
        device->drawLines(lines);
}

void CDrawContext::drawPolygon(const PolygonPoints& polygon, int32_t drawStyle)
{
    if (device)
        device->drawPolygon(polygon, toDrawStyle(drawStyle));
}

void CDrawContext::drawRect(const CRect& rect, int32_t drawStyle)
{
    if (device)
        device->drawRect(rect, toDrawStyle(drawStyle));
}

void CDrawContext::drawArc(const CRect& rect, float startAngle, float endAngle, int32_t drawStyle)
{
    if (device)
        device->drawArc(rect, startAngle, endAngle, toDrawStyle(drawStyle));
}

void CDrawContext::drawEllipse(const CRect& rect, int32_t drawStyle)
{
    if (device)
        device->drawEllipse(rect, toDrawStyle(drawStyle));
}

void CDrawContext::drawPoint(const CPoint& point, const CColor& color)
{
    // The device answers false when it has not drawn the point itself, and only then does the
    // fallback below run.
    if (!device || device->drawPoint(point, color))
        return;
    // The fallback fills a square of side 1 centred on the point. Saving and restoring around it
    // keeps the caller's draw mode and fill colour.
    saveState();
    setDrawMode(kDrawModeAliased);
    setFillColor(color);
    device->drawRect(CRect(point.x - 0.5, point.y - 0.5, point.x + 0.5, point.y + 0.5),
                     DeviceDrawStyle::Filled);
    restoreState();
}

void CDrawContext::drawGraphicsPath(CGraphicsPath* path, int32_t mode,
                                    const AffineMatrix* transformation)
{
    if (!device || !path)
        return;
    const DevicePathDrawMode drawMode = toPathDrawMode(mode);
    // The platform path is requested for a given fill rule, so the rule has to match the draw
    // mode. Stroking asks for the winding version.
    IPlatformGraphicsPath* platformPath =
        path->getPlatformPath(fillModeFor(drawMode == DevicePathDrawMode::FilledEvenOdd));
    if (platformPath)
        device->drawGraphicsPath(*platformPath, drawMode, transformation);
}

void CDrawContext::fillLinearGradient(CGraphicsPath* path, const CGradient& gradient,
                                      const CPoint& startPoint, const CPoint& endPoint,
                                      bool evenOdd, const AffineMatrix* transformation)
{
    // A gradient without its platform object cannot be drawn, so the call ends before a platform
    // path is requested.
    if (!device || !path || !gradient.getPlatformGradient())
        return;
    if (IPlatformGraphicsPath* platformPath = path->getPlatformPath(fillModeFor(evenOdd)))
        device->fillLinearGradient(*platformPath, *gradient.getPlatformGradient(), startPoint,
                                   endPoint, evenOdd, transformation);
}

void CDrawContext::fillRadialGradient(CGraphicsPath* path, const CGradient& gradient,
                                      const CPoint& center, double radius,
                                      const CPoint& originOffset, bool evenOdd,
                                      const AffineMatrix* transformation)
{
    if (!device || !path || !gradient.getPlatformGradient())
        return;
    if (IPlatformGraphicsPath* platformPath = path->getPlatformPath(fillModeFor(evenOdd)))
        device->fillRadialGradient(*platformPath, *gradient.getPlatformGradient(), center,
                                   radius, originOffset, evenOdd, transformation);
}

// Picks the version of the bitmap that suits the final size on the device: a scale factor of 2
// under a uniform scale of 1.5 asks for 3. Under a rotation or an uneven scale the scale factor
// alone decides.
SharedPointer<IPlatformBitmap> CDrawContext::platformBitmapFor(const CBitmap& bitmap) const
{
    double scale = scaleFactor;
    const AffineMatrix& t = getCurrentTransform();
    // Only a pure uniform scale makes finer versions worth choosing.
    if (t.m11 == t.m22 && t.m12 == 0. && t.m21 == 0.)
        scale *= t.m11;
    return bitmap.getBestPlatformBitmapForScaleFactor(scale);
}

void CDrawContext::drawBitmap(CBitmap* bitmap, const CRect& dest, const CPoint& offset, float alpha)
{
    if (!device || !bitmap)
        return;
    if (auto platformBitmap = platformBitmapFor(*bitmap))
        device->drawBitmap(*platformBitmap, dest, offset, alpha, state.bitmapQuality);
}

// Repeats a part of the bitmap over a rectangle, trying the cheapest way first. Equal sizes need
// one plain draw, then the device extension is asked, and only if it is absent or declines are the
// tiles placed here one by one.
void CDrawContext::fillRectWithBitmap(CBitmap* bitmap, const CRect& srcRect, const CRect& dstRect,
                                      float alpha)
{
    if (!device || !bitmap || srcRect.isEmpty() || dstRect.isEmpty())
        return;
    if (srcRect.getWidth() == dstRect.getWidth() && srcRect.getHeight() == dstRect.getHeight()) {
        drawBitmap(bitmap, dstRect, srcRect.getTopLeft(), alpha);
        return;
    }
    auto platformBitmap = platformBitmapFor(*bitmap);
    if (!platformBitmap)
        return;
    if (IPlatformGraphicsDeviceContextBitmapExt* ext = device->asBitmapExt()) {
        // A false result means the extension has not done the fill, so the work carries on below.
        if (ext->fillRectWithBitmap(*platformBitmap, srcRect, dstRect, alpha, state.bitmapQuality))
            return;
    }
    // Only the tiles that meet the clip are drawn, counted by index, so a huge destination
    // or a tiny tile from a document costs a bounded number of calls and always ends.
    const double tileWidth = srcRect.getWidth();
    const double tileHeight = srcRect.getHeight();
    // Read back in current coordinates, the same ones dstRect uses, so that the two can be
    // intersected directly.
    const CRect clip = getClipRect();
    const double visibleLeft = std::max(dstRect.left, clip.left);
    const double visibleTop = std::max(dstRect.top, clip.top);
    const double visibleRight = std::min(dstRect.right, clip.right);
    const double visibleBottom = std::min(dstRect.bottom, clip.bottom);
    // Written as a negation so that NaN edges end here too, along with a destination wholly
    // outside the clip.
    if (!(visibleLeft < visibleRight && visibleTop < visibleBottom))
        return;
    // A source under one of its pixels repeats that pixel anyway: along such an axis it
    // is stretched once over the destination instead of tiled thousands of times.
    const double pixels = platformBitmap->getScaleFactor();
    // Measured in bitmap pixels, not in units: a source 0.4 wide in a bitmap of scale factor 2
    // covers 0.8 pixels and is stretched. Over a destination 100 wide, scaleX becomes 100 / 0.4 =
    // 250.
    const bool stretchX = tileWidth * pixels < 1.;
    const bool stretchY = tileHeight * pixels < 1.;
    const double scaleX = stretchX ? dstRect.getWidth() / tileWidth : 1.;
    const double scaleY = stretchY ? dstRect.getHeight() / tileHeight : 1.;
    // An extremely small tile can make the division overflow, and an infinite scale must not reach
    // the transform.
    if (!std::isfinite(scaleX) || !std::isfinite(scaleY))
        return;
    constexpr double kMaxTilesPerAxis = 4096.0;
    // Gives the tile indices along one axis as a half-open range, last excluded. With origin 0 and
    // size 10, a visible span from 25 to 61 gives floor(2.5) = 2 and ceil(6.1) = 7, so tiles 2 to
    // 6 are drawn. A stretched axis has the single tile 0.
    const auto tileRange = [&](bool stretched, double from, double to, double origin, double size) {
        if (stretched)
            return std::pair<int32_t, int32_t>(0, 1);
        const double first = std::floor((from - origin) / size);
        // The cap counts from the first visible tile, so it limits the number of tiles and not how
        // far into the destination they may lie.
        const double last = std::min(std::ceil((to - origin) / size), first + kMaxTilesPerAxis);
        // The clamp keeps both values within what a 32-bit integer can hold, since converting a
        // larger double is undefined.
        return std::pair<int32_t, int32_t>(static_cast<int32_t>(std::clamp(first, 0.0, 1e9)),
                                           static_cast<int32_t>(std::clamp(last, 0.0, 1e9)));
    };
    const auto [row0, row1] = tileRange(stretchY, visibleTop, visibleBottom, dstRect.top, tileHeight);
    const auto [column0, column1] =
        tileRange(stretchX, visibleLeft, visibleRight, dstRect.left, tileWidth);
    const double stepX = stretchX ? dstRect.getWidth() : tileWidth;
    const double stepY = stretchY ? dstRect.getHeight() : tileHeight;
    for (int32_t row = row0; row < row1; ++row) {
        // Computed from the index instead of being added up, so rounding errors do not grow along
        // the rows.
        const double top = dstRect.top + row * stepY;
        for (int32_t column = column0; column < column1; ++column) {
            const double left = dstRect.left + column * stepX;
            // The last tile in each direction is cut at the destination's edge, so the pattern
            // breaks off there and is not squeezed.
            const CRect tile(left, top, std::min(left + stepX, dstRect.right),
                             std::min(top + stepY, dstRect.bottom));
            if (scaleX == 1. && scaleY == 1.) {
                drawBitmap(bitmap, tile, srcRect.getTopLeft(), alpha);
                continue;
            }
            // The source's own coordinates mapped onto the tile.
            pushTransform(AffineMatrix(scaleX, 0., 0., scaleY, left - srcRect.left * scaleX,
                                       top - srcRect.top * scaleY));
            // Dividing by the scale undoes what the pushed transform will apply: a tile 100 wide
            // at scaleX = 250 gives a local width of 0.4. The offset works the same way: with
            // srcRect.left = 2 and left = 10 it is 10 - 500 = -490, and 2 x 250 - 490 is 10 again.
            const CRect local(srcRect.left, srcRect.top,
                              srcRect.left + tile.getWidth() / scaleX,
                              srcRect.top + tile.getHeight() / scaleY);
            device->drawBitmap(*platformBitmap, local, srcRect.getTopLeft(), alpha,
                               state.bitmapQuality);
            // The offset differs from tile to tile, so each one removes its matrix before the next
            // is pushed.
            popTransform();
        }
    }
}

// Cuts bitmap and destination into parts with the same offsets and fills each destination part
// from its counterpart. The device extension is asked to do the whole job first; the loop below is
// the fallback.
void CDrawContext::drawBitmapNinePartTiled(CBitmap* bitmap, const CRect& dest,
                                           const NinePartOffsets& offsets, float alpha)
{
    if (!device || !bitmap)
        return;
    if (IPlatformGraphicsDeviceContextBitmapExt* ext = device->asBitmapExt()) {
        auto platformBitmap = platformBitmapFor(*bitmap);
        if (!platformBitmap)
            return;
        if (ext->drawBitmapNinePartTiled(*platformBitmap, dest, offsets, alpha,
                                         state.bitmapQuality))
            return;
    }
    const auto sourceParts = offsets.calcPartRects(CRect(CPoint(), bitmap->getSize()));
    const auto destParts = offsets.calcPartRects(dest);
    // Both lists come from the same function, so equal indices belong together. Through
    // fillRectWithBitmap, parts of equal size are drawn once, others are tiled, and empty ones are
    // skipped.
    for (std::size_t i = 0; i < sourceParts.size(); ++i)
        fillRectWithBitmap(bitmap, sourceParts[i], destParts[i], alpha);
}

// Null without a device or when the device has no path factory, so callers must test the result.
SharedPointer<CGraphicsPath> CDrawContext::createGraphicsPath()
{
    if (!device)
        return nullptr;
    auto factory = device->getGraphicsPathFactory();
    if (!factory)
        return nullptr;
    return adoptNew<CGraphicsPath>(std::move(factory));
}

SharedPointer<CGraphicsPath> CDrawContext::createRoundRectGraphicsPath(const CRect& rect,
                                                                       double radius)
{
    auto path = createGraphicsPath();
    if (path)
        path->addRoundRect(rect, radius);
    return path;
}

// Turns a text into a path that can be filled or stroked like others. Null when the device, the
// font, its platform font, the factory or the outline itself is not available.
SharedPointer<CGraphicsPath> CDrawContext::createTextPath(CFontDesc* font, const char* utf8Text)
{
    if (!device || !font)
        return nullptr;
    const SharedPointer<IPlatformFont>& platformFont = font->getPlatformFont();
    if (!platformFont)
        return nullptr;
    auto factory = device->getGraphicsPathFactory();
    if (!factory)
        return nullptr;
    std::unique_ptr<IPlatformGraphicsPath> textPath = factory->createTextPath(platformFont, utf8Text);
    if (!textPath)
        return nullptr;
    // The new path takes over both the outline and its factory, so the factory is moved only after
    // it has made the outline.
    return adoptNew<CGraphicsPath>(std::move(factory), std::move(textPath));
}

// Null when no font is set or the font offers no painter; the text calls then draw nothing or
// report a width of -1.
const IFontPainter* CDrawContext::fontPainter() const
{
    return state.font ? state.font->getFontPainter() : nullptr;
}

// Made on first use and shared by all the UTF-8 calls, so each of them must assign its own text
// before using it.
Utf8Text& CDrawContext::drawStringText()
{
    if (!drawStringUtf8)
        drawStringUtf8 = std::make_unique<Utf8Text>();
    return *drawStringUtf8;
}

void CDrawContext::drawString(IPlatformString* string, const CPoint& point, bool antialias)
{
    if (!string)
        return;
    if (const IFontPainter* painter = fontPainter())
        painter->drawString(device.get(), string, point, state.fontColor, antialias);
}

void CDrawContext::drawString(IPlatformString* string, const CRect& rect, int32_t horizontalAlign,
                              bool antialias)
{
    if (!string)
        return;
    const IFontPainter* painter = fontPainter();
    if (!painter)
        return;
    const SharedPointer<IPlatformFont>& platformFont = state.font->getPlatformFont();
    const double capHeight = platformFont ? platformFont->getCapHeight() : -1.;
    const double height = rect.bottom - rect.top;
    // Centres the capitals, not the whole line. In a rectangle from 0 to 20 with a cap height of
    // 10, d is 10 - 5 = 5, which puts the baseline at 15 and the capitals between 5 and 15.
    // Without a cap height half the font size stands in, less 1: size 12 also gives 5.
    const double d = capHeight > 0. ? height * 0.5 - capHeight * 0.5
                                    : height * 0.5 - state.font->getSize() * 0.5 + 1.;
    CPoint point(rect.left, rect.bottom - d);
    // Left-aligned text needs no width, so measuring is skipped. An alignment that is neither left
    // nor right counts as centred: a width of 40 in 0 to 100 starts at 50 - 20 = 30.
    if (horizontalAlign != kTextAlignLeft) {
        const double width = painter->getStringWidth(device.get(), string);
        if (horizontalAlign == kTextAlignRight)
            point.x = rect.right - width;
        else
            point.x = (rect.right - rect.left) * 0.5 + rect.left - width * 0.5;
    }
    painter->drawString(device.get(), string, point, state.fontColor, antialias);
}

// Converts the text in the shared buffer, draws it by way of the platform string version and
// empties the buffer again. Without a font it returns before converting anything.
void CDrawContext::drawString(const char* utf8Text, const CPoint& point, bool antialias)
{
    if (!utf8Text || !state.font)
        return;
    Utf8Text& text = drawStringText();
    text.assign(utf8Text);
    drawString(text.getPlatformString(), point, antialias);
    text.clear();
}

void CDrawContext::drawString(const char* utf8Text, const CRect& rect, int32_t horizontalAlign,
                              bool antialias)
{
    if (!utf8Text || !state.font)
        return;
    Utf8Text& text = drawStringText();
    text.assign(utf8Text);
    drawString(text.getPlatformString(), rect, horizontalAlign, antialias);
    text.clear();
}

// A width of -1 means that nothing could be measured, which keeps it apart from the width of an
// empty text.
double CDrawContext::getStringWidth(IPlatformString* string)
{
    if (!string)
        return -1.;
    const IFontPainter* painter = fontPainter();
    return painter ? painter->getStringWidth(device.get(), string) : -1.;
}

double CDrawContext::getStringWidth(const char* utf8Text)
{
    if (!utf8Text || !state.font)
        return -1.;
    Utf8Text& text = drawStringText();
    // The platform string comes from the shared buffer, so it has to be measured before another
    // text call assigns to it.
    text.assign(utf8Text);
    return getStringWidth(text.getPlatformString());
}

} // namespace LYRGUI
