#pragma once
// The platform path: a Direct2D path geometry built once, figure by figure. Arcs
// and ellipses go in as cubic Beziers: Wine's geometry sink draws an arc as its
// chord.
#include <d2d1.h>

#include <memory>

#include "lyrgui/lib/platform/iplatformgraphicspath.h"
#include "lyrgui/lib/platform/win32/win32support.h"

namespace LYRGUI {

class D2DGraphicsPath : public IPlatformGraphicsPath {
public:
    // With a sink given, the path writes into it instead of opening the geometry.
    D2DGraphicsPath(ID2D1PathGeometry* geometry, PathFillMode fillMode,
                    ID2D1GeometrySink* sink = nullptr);
    ~D2DGraphicsPath() noexcept override;

    void addArc(const CRect& rect, double startAngle, double endAngle, bool clockwise) override;
    void addEllipse(const CRect& rect) override;
    void addRect(const CRect& rect) override;
    void addLine(const CPoint& to) override;
    void addBezierCurve(const CPoint& control1, const CPoint& control2, const CPoint& end) override;
    void beginSubpath(const CPoint& start) override;
    void closeSubpath() override;
    void finishBuilding() override;
    bool hitTest(const CPoint& p, bool evenOddFilled, const AffineMatrix* transform) const override;
    CRect getBoundingBox() const override;
    PathFillMode getFillMode() const override { return fillMode; }

    ID2D1PathGeometry* getGeometry() const { return geometry.Get(); }
    ComPtr<ID2D1Geometry> createTransformedGeometry(const AffineMatrix& transform) const;
    const CPoint& getCurrentPoint() const { return currentPoint; }

private:
    ID2D1GeometrySink* getSink();
    // Continues an open figure that ends at p, else starts a new one there.
    void beginFigureAt(ID2D1GeometrySink* sink, const CPoint& p);

    ComPtr<ID2D1PathGeometry> geometry;
    ComPtr<ID2D1GeometrySink> sink;
    PathFillMode fillMode;
    bool figureOpen{false};
    bool opened{false};
    CPoint currentPoint;
};

class D2DGraphicsPathFactory : public IPlatformGraphicsPathFactory {
public:
    // The one factory of the process.
    static std::shared_ptr<D2DGraphicsPathFactory> instance();

    std::unique_ptr<IPlatformGraphicsPath> createPath(PathFillMode fillMode) override;
    std::unique_ptr<IPlatformGraphicsPath> createTextPath(const SharedPointer<IPlatformFont>& font,
                                                          const char* utf8Text) override;
};

} // namespace LYRGUI
