#pragma once
// A platform path that logs each building call and answers a bounding box from the
// recorded geometry (arcs through their Bezier segments); hit tests use that box.
#include <memory>
#include <string>
#include <vector>

#include "lyrgui/lib/platform/iplatformgraphicspath.h"

namespace LYRGUI::TestPlatform {

class RecordingPath : public IPlatformGraphicsPath {
public:
    explicit RecordingPath(PathFillMode fillMode) : fillMode(fillMode) {}

    void addArc(const CRect& rect, double startAngle, double endAngle, bool clockwise) override;
    void addEllipse(const CRect& rect) override;
    void addRect(const CRect& rect) override;
    void addLine(const CPoint& to) override;
    void addBezierCurve(const CPoint& control1, const CPoint& control2, const CPoint& end) override;
    void beginSubpath(const CPoint& start) override;
    void closeSubpath() override;
    void finishBuilding() override;
    bool hitTest(const CPoint& p, bool evenOddFilled, const AffineMatrix* transform) const override;
    // (0, 0, 0, 0) before finishBuilding, like a real geometry.
    CRect getBoundingBox() const override;
    PathFillMode getFillMode() const override { return fillMode; }

    const std::vector<std::string>& calls() const { return log; }
    bool isFinished() const { return finished; }
    // The log as one text: "beginSubpath(8,0) arc(...) ... finish".
    std::string joined() const;

private:
    void include(const CPoint& p);

    PathFillMode fillMode;
    std::vector<std::string> log;
    bool finished{false};
    bool hasPoints{false};
    CRect bounds;
};

class RecordingPathFactory : public IPlatformGraphicsPathFactory {
public:
    std::unique_ptr<IPlatformGraphicsPath> createPath(PathFillMode fillMode) override;
    std::unique_ptr<IPlatformGraphicsPath> createTextPath(const SharedPointer<IPlatformFont>& font,
                                                          const char* utf8Text) override;

    int pathsCreated{0};
    int textPathsCreated{0};
    bool failCreate{false};
    // The path made last (owned by whoever asked for it).
    RecordingPath* lastPath{nullptr};
};

} // namespace LYRGUI::TestPlatform
