#pragma once
// The portable vector path: it keeps its elements itself and builds the platform's
// path only when drawn, measured or hit-tested, and again only after a change or
// for another fill rule.
#include <cstdint>
#include <memory>
#include <vector>

#include "lyrgui/lib/affinematrix.h"
#include "lyrgui/lib/crect.h"
#include "lyrgui/lib/ireference.h"
#include "lyrgui/lib/platform/iplatformgraphicspath.h"

namespace LYRGUI {

class CGraphicsPath : public AtomicReferenceCounted {
public:
    // Angles in degrees, 0 along +x and 90 along +y (down).
    struct PathElement {
        enum Type : int32_t {
            kArc = 0,
            kEllipse = 1,
            kRect = 2,
            kLine = 3,
            kBezierCurve = 4,
            kBeginSubpath = 5,
            kCloseSubpath = 6,
        };
        explicit PathElement(Type type, const CRect& rect = CRect()) : type(type), rect(rect) {}

        Type type;
        // Arc (the full ellipse's bounds), ellipse and rectangle.
        CRect rect;
        double startAngle{0.};
        double endAngle{0.};
        bool clockwise{false};
        // Line end and subpath start in point; a curve's controls and end point.
        CPoint point;
        CPoint control1;
        CPoint control2;
    };

    // A text path hands in the platform path the factory built whole.
    explicit CGraphicsPath(std::shared_ptr<IPlatformGraphicsPathFactory> factory,
                           std::unique_ptr<IPlatformGraphicsPath>&& path = nullptr);
    ~CGraphicsPath() noexcept override;

    void addArc(const CRect& rect, double startAngle, double endAngle, bool clockwise);
    void addEllipse(const CRect& rect);
    void addRect(const CRect& rect);
    void addLine(const CPoint& to);
    void addBezierCurve(const CPoint& control1, const CPoint& control2, const CPoint& end);
    void beginSubpath(const CPoint& start);
    void closeSubpath();
    // A plain rectangle for a radius not above 0; otherwise four quarter arcs.
    void addRoundRect(const CRect& rect, double radius);
    // Copies of the other path's elements, mapped when a transform is given.
    void addPath(const CGraphicsPath& path, const AffineMatrix* transformation = nullptr);

    // Builds the platform path when needed; null when none can be made.
    IPlatformGraphicsPath* getPlatformPath(PathFillMode fillMode);
    // (0, 0, 0, 0) without a platform path.
    CRect getBoundingBox();
    bool hitTest(const CPoint& p, bool evenOddFilled = false,
                 const AffineMatrix* transformation = nullptr);
    CPoint getCurrentPosition() const;

private:
    void append(const PathElement& element);
    void dirty();

    std::vector<PathElement> elements;
    std::shared_ptr<IPlatformGraphicsPathFactory> factory;
    std::unique_ptr<IPlatformGraphicsPath> platformPath;
};

} // namespace LYRGUI
