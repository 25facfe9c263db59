#pragma once
// A view that fills its rounded rectangle with a gradient, linear at an angle or
// radial around a relative centre, and optionally strokes the outline. The path is
// kept between draws.
#include <cstdint>

#include "lyrgui/lib/ccolor.h"
#include "lyrgui/lib/cgradient.h"
#include "lyrgui/lib/cgraphicspath.h"
#include "lyrgui/lib/cview.h"

namespace LYRGUI {

class CGradientView : public CView {
public:
    enum GradientStyle : int32_t {
        kLinearGradient = 0,
        kRadialGradient = 1,
    };

    explicit CGradientView(const CRect& size);
    ~CGradientView() noexcept override;

    void draw(CDrawContext* context) override;
    void setViewRect(const CRect& rect, bool invalidate = true) override;
    // Redraws the whole view; every setter calls it.
    virtual void changed();

    // Each does nothing for an unchanged value.
    void setGradientStyle(int32_t style);
    void setFrameColor(const CColor& color);
    // Degrees; 0 runs from the top centre to the bottom centre.
    void setGradientAngle(double angle);
    void setRoundRectRadius(double radius);
    // Negative: one device pixel.
    void setFrameWidth(double width);
    // Relative to the larger of width and height.
    void setRadialRadius(double radius);
    // Relative to the view rectangle.
    void setRadialCenter(const CPoint& center);
    void setDrawAntialiased(bool state);
    void setGradient(CGradient* gradient);

    int32_t getGradientStyle() const { return gradientStyle; }
    const CColor& getFrameColor() const { return frameColor; }
    double getGradientAngle() const { return gradientAngle; }
    double getRoundRectRadius() const { return roundRectRadius; }
    double getFrameWidth() const { return frameWidth; }
    double getRadialRadius() const { return radialRadius; }
    const CPoint& getRadialCenter() const { return radialCenter; }
    bool getDrawAntialiased() const { return drawAntialiased; }
    CGradient* getGradient() const { return gradient.get(); }

private:
    int32_t gradientStyle{kLinearGradient};
    CColor frameColor{0, 0, 0, 255};
    double gradientAngle{0.};
    double roundRectRadius{5.};
    double frameWidth{1.};
    double radialRadius{1.};
    CPoint radialCenter{0.5, 0.5};
    bool drawAntialiased{true};
    SharedPointer<CGraphicsPath> path;
    SharedPointer<CGradient> gradient;
};

} // namespace LYRGUI
