#pragma once
// A platform path built element by element once, then drawn and queried; and the
// factory of a device that makes them.
#include <memory>

#include "lyrgui/lib/affinematrix.h"
#include "lyrgui/lib/crect.h"
#include "lyrgui/lib/platform/platformfwd.h"
#include "lyrgui/lib/sharedpointer.h"

namespace LYRGUI {

// Angles in degrees, 0 along +x and 90 along +y (down).
class IPlatformGraphicsPath {
public:
    virtual void addArc(const CRect& rect, double startAngle, double endAngle, bool clockwise) = 0;
    virtual void addEllipse(const CRect& rect) = 0;
    virtual void addRect(const CRect& rect) = 0;
    virtual void addLine(const CPoint& to) = 0;
    virtual void addBezierCurve(const CPoint& control1, const CPoint& control2,
                                const CPoint& end) = 0;
    virtual void beginSubpath(const CPoint& start) = 0;
    virtual void closeSubpath() = 0;
    // Called once after the last element.
    virtual void finishBuilding() = 0;
    virtual bool hitTest(const CPoint& p, bool evenOddFilled,
                         const AffineMatrix* transform) const = 0;
    virtual CRect getBoundingBox() const = 0;
    virtual PathFillMode getFillMode() const = 0;
    virtual ~IPlatformGraphicsPath() noexcept = default;
};

class IPlatformGraphicsPathFactory {
public:
    // An empty path, or null.
    virtual std::unique_ptr<IPlatformGraphicsPath> createPath(
        PathFillMode fillMode) = 0;
    // A finished path of the text's outlines whose fill mode is Either, or null.
    virtual std::unique_ptr<IPlatformGraphicsPath> createTextPath(
        const SharedPointer<IPlatformFont>& font, const char* utf8Text) = 0;
    virtual ~IPlatformGraphicsPathFactory() noexcept = default;
};

} // namespace LYRGUI
