#pragma once
// The device context of every Direct2D surface (window, bitmap): it keeps its own
// drawing state, draws each call inside one drawing frame (clip, transforms, the
// half-pixel offset of odd line widths, pixel alignment in integral mode) and
// caches the brushes and the stroke style that the state implies.
#include <d2d1_1.h>
#include <dwrite.h>

#include <functional>
#include <memory>
#include <vector>

#include "lyrgui/lib/platform/iplatformgraphicsdevice.h"
#include "lyrgui/lib/platform/win32/win32support.h"

namespace LYRGUI {

class D2DGraphicsDevice;
class D2DBitmap;
class D2DGradient;

// Makes the stroke styles of every context; tests record what reaches Direct2D
// here, since Wine ignores stroke styles when drawing.
using D2DStrokeStyleCreator = HRESULT (*)(ID2D1Factory* factory,
                                          const D2D1_STROKE_STYLE_PROPERTIES& properties,
                                          const float* dashes, UINT32 dashCount,
                                          ID2D1StrokeStyle** strokeStyle);
// Returns the creator installed before; null restores the Direct2D factory's own.
D2DStrokeStyleCreator setD2DStrokeStyleCreator(D2DStrokeStyleCreator creator);

// How linear gradients are filled: with Direct2D's gradient brush, or with a bitmap
// brush stretching a row of the gradient's colours along its axis. Under Wine, once a
// device has made a gradient brush, every later draw on it costs several times as much,
// so there the row is the default; elsewhere the brush.
enum class D2DLinearGradientFill { GradientBrush, ColourRow };
D2DLinearGradientFill getD2DLinearGradientFill();
// Returns the fill in force before; tests draw with both.
D2DLinearGradientFill setD2DLinearGradientFill(D2DLinearGradientFill fill);

D2D1_MATRIX_3X2_F toD2DMatrix(const AffineMatrix& m);
AffineMatrix fromD2DMatrix(const D2D1_MATRIX_3X2_F& m);
inline D2D1_RECT_F toD2DRect(const CRect& r)
{
    return D2D1::RectF(static_cast<float>(r.left), static_cast<float>(r.top),
                       static_cast<float>(r.right), static_cast<float>(r.bottom));
}
inline D2D1_POINT_2F toD2DPoint(const CPoint& p)
{
    return D2D1::Point2F(static_cast<float>(p.x), static_cast<float>(p.y));
}

class D2DGraphicsDeviceContext : public IPlatformGraphicsDeviceContext,
                                 public IPlatformGraphicsDeviceContextBitmapExt {
public:
    D2DGraphicsDeviceContext(std::shared_ptr<const D2DGraphicsDevice> device,
                             ID2D1DeviceContext* context, const AffineMatrix& globalTransform);
    ~D2DGraphicsDeviceContext() noexcept override;

    const IPlatformGraphicsDevice& getDevice() const override;
    std::shared_ptr<IPlatformGraphicsPathFactory> getGraphicsPathFactory() const override;

    bool beginDraw() override;
    // False when the pass failed (its device lost or reset); the failure is also reported.
    bool endDraw() override;

    bool drawLine(LineSegment line) override;
    bool drawLines(const LineSegments& lines) override;
    bool drawPolygon(const PolygonPoints& polygon, DeviceDrawStyle style) override;
    bool drawRect(const CRect& rect, DeviceDrawStyle style) override;
    bool drawArc(const CRect& rect, double startAngle, double endAngle,
                 DeviceDrawStyle style) override;
    bool drawEllipse(const CRect& rect, DeviceDrawStyle style) override;
    bool drawPoint(const CPoint& point, const CColor& color) override;
    bool drawBitmap(IPlatformBitmap& bitmap, const CRect& dest, const CPoint& offset,
                    double alpha, BitmapQuality quality) override;
    bool clearRect(const CRect& rect) override;
    bool drawGraphicsPath(IPlatformGraphicsPath& path, DevicePathDrawMode mode,
                          const AffineMatrix* transformation) override;
    bool fillLinearGradient(IPlatformGraphicsPath& path, const IPlatformGradient& gradient,
                            const CPoint& startPoint, const CPoint& endPoint, bool evenOdd,
                            const AffineMatrix* transformation) override;
    bool fillRadialGradient(IPlatformGraphicsPath& path, const IPlatformGradient& gradient,
                            const CPoint& center, double radius, const CPoint& originOffset,
                            bool evenOdd, const AffineMatrix* transformation) override;

    void saveGlobalState() override;
    void restoreGlobalState() override;

    void setLineStyle(const LineStyle& style) override;
    void setLineWidth(double width) override;
    void setDrawMode(int32_t mode) override;
    void setClipRect(const CRect& clip) override;
    void setFillColor(const CColor& color) override;
    void setFrameColor(const CColor& color) override;
    void setGlobalAlpha(double alpha) override;
    void setTransformMatrix(const AffineMatrix& matrix) override;

    IPlatformGraphicsDeviceContextBitmapExt* asBitmapExt() override { return this; }

    bool drawBitmapNinePartTiled(IPlatformBitmap& bitmap, const CRect& dest,
                                 const NinePartOffsets& offsets, double alpha,
                                 BitmapQuality quality) override;
    bool fillRectWithBitmap(IPlatformBitmap& bitmap, const CRect& srcRect, const CRect& dstRect,
                            double alpha, BitmapQuality quality) override;

    // Text of the font painter, inside the drawing frame.
    void drawTextLayout(IDWriteTextLayout* layout, const CPoint& point, const CColor& fontColor,
                        bool antialias);

    ID2D1DeviceContext* getD2DContext() const { return context.Get(); }
    ID2D1Device* getD2DDevice() const;
    const std::shared_ptr<const D2DGraphicsDevice>& getGraphicsDevice() const { return device; }

    // The drawing frame: nothing runs under an empty clip; the body runs with the
    // composed transform, shifted by the device-space offset.
    bool drawInFrame(const std::function<void()>& body, double offsetX = 0., double offsetY = 0.);

    // Integral-mode alignment through the current transform alone.
    CPoint pixelAlign(const CPoint& p) const;
    CRect pixelAlign(const CRect& r) const;
    bool integralMode() const { return (state.drawMode & 0xF0000000) == 0; }

    const CRect& getClip() const { return state.clip; }
    const AffineMatrix& getTransform() const { return state.transform; }
    double getGlobalAlpha() const { return state.globalAlpha; }

protected:
    // Runs this class's own end of a pass (the destructor does, too).
    bool endDrawPass();

private:
    struct State {
        CRect clip;
        LineStyle lineStyle;
        int32_t drawMode{0};
        ComPtr<ID2D1StrokeStyle> strokeStyle;
        ComPtr<ID2D1SolidColorBrush> fillBrush;
        ComPtr<ID2D1SolidColorBrush> frameBrush;
        ComPtr<ID2D1SolidColorBrush> fontBrush;
        CColor fillColor{255, 255, 255, 0};
        CColor frameColor{255, 255, 255, 0};
        CColor fontColor{255, 255, 255, 0};
        double lineWidth{1.};
        double globalAlpha{1.};
        AffineMatrix transform;
    };

    ID2D1SolidColorBrush* brush(ComPtr<ID2D1SolidColorBrush>& cached, const CColor& color);
    ID2D1StrokeStyle* strokeStyle();
    bool oddIntegerLineWidth() const;
    bool drawShapePath(IPlatformGraphicsPath& path, DeviceDrawStyle style);
    ComPtr<ID2D1Geometry> geometryOf(IPlatformGraphicsPath& path,
                                     const AffineMatrix* transformation) const;
    template <class MakeBrush>
    bool fillGradient(IPlatformGraphicsPath& path, const IPlatformGradient& gradient,
                      const AffineMatrix* transformation, MakeBrush&& makeBrush);
    // Null for a gradient neither across nor down.
    ComPtr<ID2D1Brush> colourRowBrush(const D2DGradient& gradient, const CPoint& start, const CPoint& end);
    ComPtr<ID2D1Brush> gradientBrush(const D2DGradient& gradient, const CPoint& start, const CPoint& end);

    std::shared_ptr<const D2DGraphicsDevice> device;
    ComPtr<ID2D1DeviceContext> context;
    AffineMatrix globalTransform;
    State state;
    std::vector<State> stateStack;
    CRect pushedClip;
    bool drawing{false};
};

} // namespace LYRGUI
