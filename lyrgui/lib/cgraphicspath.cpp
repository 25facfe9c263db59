#include "lyrgui/lib/cgraphicspath.h"

#include <algorithm>
#include <utility>

namespace LYRGUI {

CGraphicsPath::CGraphicsPath(std::shared_ptr<IPlatformGraphicsPathFactory> factory,
                             std::unique_ptr<IPlatformGraphicsPath>&& path)
    : factory(std::move(factory)), platformPath(std::move(path))
{
}

CGraphicsPath::~CGraphicsPath() noexcept = default;

void CGraphicsPath::dirty() { platformPath.reset(); }

void CGraphicsPath::append(const PathElement& element)
{
    elements.push_back(element);
    dirty();
}

void CGraphicsPath::addArc(const CRect& rect, double startAngle, double endAngle, bool clockwise)
{
    PathElement e(PathElement::kArc, rect);
    e.startAngle = startAngle;
    e.endAngle = endAngle;
    e.clockwise = clockwise;
    append(e);
}

void CGraphicsPath::addEllipse(const CRect& rect) { append(PathElement(PathElement::kEllipse, rect)); }

void CGraphicsPath::addRect(const CRect& rect) { append(PathElement(PathElement::kRect, rect)); }

void CGraphicsPath::addLine(const CPoint& to)
{
    PathElement e(PathElement::kLine);
    e.point = to;
    append(e);
}

void CGraphicsPath::addBezierCurve(const CPoint& control1, const CPoint& control2,
                                   const CPoint& end)
{
    PathElement e(PathElement::kBezierCurve);
    e.control1 = control1;
    e.control2 = control2;
    e.point = end;
    append(e);
}

void CGraphicsPath::beginSubpath(const CPoint& start)
{
    PathElement e(PathElement::kBeginSubpath);
    e.point = start;
    append(e);
}

void CGraphicsPath::closeSubpath() { append(PathElement(PathElement::kCloseSubpath)); }

void CGraphicsPath::addRoundRect(const CRect& rect, double radius)
{
    if (!(radius > 0.)) {
        addRect(rect);
        return;
    }
    const double l = std::min(rect.left, rect.right);
    const double r = std::max(rect.left, rect.right);
    const double t = std::min(rect.top, rect.bottom);
    const double b = std::max(rect.top, rect.bottom);
    const double d = 2. * radius;
    beginSubpath(CPoint(r - radius, t));
    addArc(CRect(r - d, t, r, t + d), 270., 360., true);
    addArc(CRect(r - d, b - d, r, b), 0., 90., true);
    addArc(CRect(l, b - d, l + d, b), 90., 180., true);
    addArc(CRect(l, t, l + d, t + d), 180., 270., true);
    closeSubpath();
}

void CGraphicsPath::addPath(const CGraphicsPath& path, const AffineMatrix* transformation)
{
    // Copy first: the other path may be this one.
    std::vector<PathElement> copies = path.elements;
    if (transformation) {
        const AffineMatrix& m = *transformation;
        for (PathElement& e : copies) {
            switch (e.type) {
            case PathElement::kArc:
            case PathElement::kEllipse:
            case PathElement::kRect: e.rect = m.transform(e.rect); break;
            case PathElement::kLine:
            case PathElement::kBeginSubpath: e.point = m.transform(e.point); break;
            case PathElement::kBezierCurve:
                e.control1 = m.transform(e.control1);
                e.control2 = m.transform(e.control2);
                e.point = m.transform(e.point);
                break;
            case PathElement::kCloseSubpath: break;
            }
        }
    }
    elements.insert(elements.end(), copies.begin(), copies.end());
    dirty();
}

IPlatformGraphicsPath* CGraphicsPath::getPlatformPath(PathFillMode fillMode)
{
    if (platformPath) {
        const PathFillMode mode = platformPath->getFillMode();
        if (mode == PathFillMode::Either || mode == fillMode)
            return platformPath.get();
    }
    if (!factory)
        return platformPath.get();
    platformPath = factory->createPath(fillMode);
    if (!platformPath)
        return nullptr;
    for (const PathElement& e : elements) {
        switch (e.type) {
        case PathElement::kArc:
            platformPath->addArc(e.rect, e.startAngle, e.endAngle, e.clockwise);
            break;
        case PathElement::kEllipse: platformPath->addEllipse(e.rect); break;
        case PathElement::kRect: platformPath->addRect(e.rect); break;
        case PathElement::kLine: platformPath->addLine(e.point); break;
        case PathElement::kBezierCurve:
            platformPath->addBezierCurve(e.control1, e.control2, e.point);
            break;
        case PathElement::kBeginSubpath: platformPath->beginSubpath(e.point); break;
        case PathElement::kCloseSubpath: platformPath->closeSubpath(); break;
        }
    }
    platformPath->finishBuilding();
    return platformPath.get();
}

CRect CGraphicsPath::getBoundingBox()
{
    IPlatformGraphicsPath* path = platformPath ? platformPath.get()
                                               : getPlatformPath(PathFillMode::Winding);
    return path ? path->getBoundingBox() : CRect();
}

bool CGraphicsPath::hitTest(const CPoint& p, bool evenOddFilled, const AffineMatrix* transformation)
{
    IPlatformGraphicsPath* path = getPlatformPath(evenOddFilled
                                                      ? PathFillMode::EvenOdd
                                                      : PathFillMode::Winding);
    return path ? path->hitTest(p, evenOddFilled, transformation) : false;
}

CPoint CGraphicsPath::getCurrentPosition() const
{
    if (elements.empty())
        return CPoint();
    const PathElement& e = elements.back();
    switch (e.type) {
    case PathElement::kEllipse:
        return CPoint(e.rect.left + (e.rect.right - e.rect.left) * 0.5, e.rect.bottom);
    case PathElement::kRect: return e.rect.getTopLeft();
    case PathElement::kLine:
    case PathElement::kBeginSubpath:
    case PathElement::kBezierCurve: return e.point;
    case PathElement::kArc:
    case PathElement::kCloseSubpath: break;
    }
    return CPoint();
}

} // namespace LYRGUI
