#pragma once
// The platform-independent drawing API every view draws through. It keeps the
// drawing state, a stack of saved states and a stack of transforms, and forwards
// each change and each primitive to one platform device context. It maps the clip
// to device space, chooses the platform bitmap for the current scale, places text
// in rectangles and draws what the device may not (tiled and nine-part bitmaps,
// single points).
#include <cstdint>
#include <deque>
#include <memory>

#include "lyrgui/lib/affinematrix.h"
#include "lyrgui/lib/ccolor.h"
#include "lyrgui/lib/cfontdesc.h"
#include "lyrgui/lib/crect.h"
#include "lyrgui/lib/drawdefs.h"
#include "lyrgui/lib/ireference.h"
#include "lyrgui/lib/linestyle.h"
#include "lyrgui/lib/ninepartoffsets.h"
#include "lyrgui/lib/platform/iplatformgraphicsdevice.h"
#include "lyrgui/lib/sharedpointer.h"
#include "lyrgui/lib/utf8text.h"

namespace LYRGUI {

class CBitmap;
class CGradient;
class CGraphicsPath;

class CDrawContext : public AtomicReferenceCounted {
public:
    using PlatformDeviceContextPtr = std::shared_ptr<IPlatformGraphicsDeviceContext>;

    // No device: every primitive does nothing, the setters still store.
    explicit CDrawContext(const CRect& surfaceRect);
    // Sends the surface rectangle to the device as the first clip.
    CDrawContext(const PlatformDeviceContextPtr& device, const CRect& surfaceRect,
                 double scaleFactor);
    ~CDrawContext() noexcept override;

    CDrawContext(const CDrawContext&) = delete;
    CDrawContext& operator=(const CDrawContext&) = delete;

    void beginDraw();
    void endDraw();
    void clearRect(const CRect& rect);

    // Each setter tells the device (when there is one) and then stores the value.
    void setFrameColor(const CColor& color);
    void setFillColor(const CColor& color);
    void setFontColor(const CColor& color);
    void setLineWidth(double width);
    void setLineStyle(const LineStyle& style);
    void setDrawMode(int32_t mode);
    void setGlobalAlpha(float alpha);
    void setBitmapQuality(BitmapQuality quality);
    // In user space; stored and sent mapped by the current transform.
    void setClipRect(const CRect& clip);
    // The surface rectangle, unmapped.
    void resetClipRect();
    // A size above 0 or a style other than -1 that differs from the font's makes
    // a copy with those values; the given font is left untouched.
    void setFont(CFontDesc* font, double size = 0., int32_t style = -1);

    const CColor& getFrameColor() const { return state.frameColor; }
    const CColor& getFillColor() const { return state.fillColor; }
    const CColor& getFontColor() const { return state.fontColor; }
    double getLineWidth() const { return state.lineWidth; }
    const LineStyle& getLineStyle() const { return state.lineStyle; }
    int32_t getDrawMode() const { return state.drawMode; }
    float getGlobalAlpha() const { return state.globalAlpha; }
    BitmapQuality getBitmapQuality() const { return state.bitmapQuality; }
    CFontDesc* getFont() const { return state.font.get(); }
    double getScaleFactor() const { return scaleFactor; }
    const CRect& getSurfaceRect() const { return surfaceRect; }
    // The stored device-space clip mapped back by the inverse of the current
    // transform (the identity when it has none).
    CRect getClipRect() const;
    const AffineMatrix& getCurrentTransform() const { return transformStack.back(); }
    const PlatformDeviceContextPtr& getPlatformDeviceContext() const { return device; }

    // The whole state (not the transforms); the device keeps its own saved copy.
    void saveState();
    void restoreState();
    // The drawing defaults: opaque white frame and font, opaque black fill, solid
    // lines of width 1, the system font, draw mode 0, the surface as clip.
    void init();

    // The given matrix applies before the current transform.
    void pushTransform(const AffineMatrix& matrix);
    // The base transform is never removed.
    void popTransform();
    // One device pixel in user units.
    double getHairlineWidth() const;

    // Pushes the matrix for its lifetime unless it is the identity.
    class TransformScope {
    public:
        TransformScope(CDrawContext& context, const AffineMatrix& matrix);
        ~TransformScope() noexcept;
        TransformScope(const TransformScope&) = delete;
        TransformScope& operator=(const TransformScope&) = delete;

    private:
        CDrawContext& context;
        bool pushed;
    };

    // Narrows the clip to a rectangle (user space) for its lifetime; drawing inside
    // should only happen when the result is not empty.
    class ClipScope {
    public:
        ClipScope(CDrawContext& context, const CRect& clip);
        ~ClipScope() noexcept;
        ClipScope(const ClipScope&) = delete;
        ClipScope& operator=(const ClipScope&) = delete;
        bool isEmpty() const { return clip.isEmpty(); }
        const CRect& get() const { return clip; }

    private:
        CDrawContext& context;
        CRect savedClip;
        CRect clip;
    };

    void drawLine(const LineSegment& line);
    void drawLine(const CPoint& start, const CPoint& end) { drawLine(LineSegment(start, end)); }
    void drawLines(const LineSegments& lines);
    void drawPolygon(const PolygonPoints& polygon, int32_t drawStyle = kDrawStyleStroked);
    void drawRect(const CRect& rect, int32_t drawStyle = kDrawStyleStroked);
    void drawArc(const CRect& rect, float startAngle, float endAngle,
                 int32_t drawStyle = kDrawStyleStroked);
    void drawEllipse(const CRect& rect, int32_t drawStyle = kDrawStyleStroked);
    void drawPoint(const CPoint& point, const CColor& color);

    void drawGraphicsPath(CGraphicsPath* path, int32_t mode = kPathDrawFilled,
                          const AffineMatrix* transformation = nullptr);
    void fillLinearGradient(CGraphicsPath* path, const CGradient& gradient,
                            const CPoint& startPoint, const CPoint& endPoint, bool evenOdd = false,
                            const AffineMatrix* transformation = nullptr);
    void fillRadialGradient(CGraphicsPath* path, const CGradient& gradient, const CPoint& center,
                            double radius, const CPoint& originOffset = CPoint(),
                            bool evenOdd = false, const AffineMatrix* transformation = nullptr);

    // offset: the point of the bitmap, in bitmap units, drawn at dest's top-left.
    void drawBitmap(CBitmap* bitmap, const CRect& dest, const CPoint& offset = CPoint(),
                    float alpha = 1.f);
    // Fills dest by repeating the source part of the bitmap.
    void fillRectWithBitmap(CBitmap* bitmap, const CRect& srcRect, const CRect& dstRect,
                            float alpha);
    void drawBitmapNinePartTiled(CBitmap* bitmap, const CRect& dest,
                                 const NinePartOffsets& offsets, float alpha = 1.f);

    // New paths, owned by the caller; null without a device or path factory.
    SharedPointer<CGraphicsPath> createGraphicsPath();
    SharedPointer<CGraphicsPath> createRoundRectGraphicsPath(const CRect& rect, double radius);
    SharedPointer<CGraphicsPath> createTextPath(CFontDesc* font, const char* utf8Text);

    // Text in the current font and font colour; nothing without a string, a font or
    // a painter. The rectangle forms centre the capitals vertically and align
    // horizontally; the text is neither clipped nor shortened.
    void drawString(IPlatformString* string, const CPoint& point, bool antialias = true);
    void drawString(IPlatformString* string, const CRect& rect,
                    int32_t horizontalAlign = kTextAlignCenter, bool antialias = true);
    void drawString(const char* utf8Text, const CPoint& point, bool antialias = true);
    void drawString(const char* utf8Text, const CRect& rect,
                    int32_t horizontalAlign = kTextAlignCenter, bool antialias = true);
    void drawString(const Utf8Text& text, const CPoint& point, bool antialias = true)
    {
        drawString(text.data(), point, antialias);
    }
    void drawString(const Utf8Text& text, const CRect& rect,
                    int32_t horizontalAlign = kTextAlignCenter, bool antialias = true)
    {
        drawString(text.data(), rect, horizontalAlign, antialias);
    }
    // -1 without a font, a string or a painter.
    double getStringWidth(IPlatformString* string);
    double getStringWidth(const char* utf8Text);
    double getStringWidth(const Utf8Text& text) { return getStringWidth(text.data()); }

private:
    struct DrawState {
        SharedPointer<CFontDesc> font;
        CColor frameColor{255, 255, 255, 0};
        CColor fillColor{255, 255, 255, 0};
        CColor fontColor{255, 255, 255, 0};
        double lineWidth{0.};
        CRect clipRect;
        LineStyle lineStyle{kLineStyleOnOffDash};
        int32_t drawMode{kDrawModeAntialiased};
        float globalAlpha{1.f};
        BitmapQuality bitmapQuality{0};
    };

    SharedPointer<IPlatformBitmap> platformBitmapFor(const CBitmap& bitmap) const;
    Utf8Text& drawStringText();
    const IFontPainter* fontPainter() const;

    std::unique_ptr<Utf8Text> drawStringUtf8;
    CRect surfaceRect;
    double scaleFactor{1.};
    DrawState state;
    std::deque<DrawState> stateStack;
    std::deque<AffineMatrix> transformStack;
    PlatformDeviceContextPtr device;
};

} // namespace LYRGUI
