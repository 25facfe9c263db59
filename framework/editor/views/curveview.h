#pragma once
// The picture of an effect's modulation: up to two curves, one value per pixel column,
// around a horizontal centre line, and two normalized values that a drag or the wheel
// edits. The view knows no parameters: it tells its control listener of every change
// and brackets its gestures through the frame by its two tags and as a control edit.
#include <cstdint>
#include <vector>

#include "lyrgui/lib/ccolor.h"
#include "lyrgui/lib/cgraphicspath.h"
#include "lyrgui/lib/controls/ccontrol.h"
#include "lyrgui/lib/sharedpointer.h"

namespace Corvane::Lyr {

class CurveView : public LYRGUI::CControl {
public:
    enum Style : int32_t {
        kCurve1Area = 1,
        kCurve2Line = 2,
        kClosedOnCentre = 4,
    };
    // More columns than any editor has; a larger size is cut to this many entries.
    static constexpr int32_t kMaxPointCount = 8192;

    CurveView();
    // A picture only: mouse input is off.
    CurveView(const LYRGUI::CRect& size, LYRGUI::CBitmap* background, int32_t style);
    CurveView(const LYRGUI::CRect& size, LYRGUI::IControlListener* listener, int32_t tag,
              LYRGUI::CBitmap* background, int32_t style);

    // Curve views are never copied with a view tree.
    LYRGUI::CBaseObject* clone() const override { return nullptr; }
    // A Control-drag is this view's drag of x alone, not the control's return to its
    // value's default.
    void dispatchEvent(LYRGUI::Event& event) override;
    void draw(LYRGUI::CDrawContext* context) override;
    LYRGUI::MouseEventResult onMouseDown(LYRGUI::CPoint& where,
                                         const LYRGUI::CButtonState& buttons) override;
    LYRGUI::MouseEventResult onMouseUp(LYRGUI::CPoint& where,
                                       const LYRGUI::CButtonState& buttons) override;
    LYRGUI::MouseEventResult onMouseMoved(LYRGUI::CPoint& where,
                                          const LYRGUI::CButtonState& buttons) override;
    // A cancelled drag ends its edits as a mouse-up would.
    LYRGUI::MouseEventResult onMouseCancel() override;
    bool onWheel(const LYRGUI::CPoint& where, LYRGUI::CMouseWheelAxis axis, float distance,
                 const LYRGUI::CButtonState& buttons) override;
    void setViewRect(const LYRGUI::CRect& rect, bool invalidate = true) override;

    // Index 0 is curve 1, any other curve 2.
    void setCurveColor(int32_t index, const LYRGUI::CColor& color);
    void setFillColor(const LYRGUI::CColor& color) { fillColor = color; }
    // Values in -1..1, at most point count of them (more are cut); the last column
    // becomes 0. Nothing happens before the view has a size.
    void setCurvePoints(int32_t index, const float* values, int32_t count);
    void setCurveScale(float scale);
    void setStyle(int32_t bits)
    {
        style = bits;
        areaPath = nullptr;
        linePath = nullptr;
    }
    void setXValue(float value);
    void setYValue(float value);

    // Negative: no frame bracket for that value.
    void setXTag(int32_t tag) { xTag = tag; }
    void setYTag(int32_t tag) { yTag = tag; }

    float getXValue() const { return xValue; }
    float getYValue() const { return yValue; }
    int32_t getXTag() const { return xTag; }
    int32_t getYTag() const { return yTag; }
    int32_t getPointCount() const { return pointCount; }
    int32_t getCentre() const { return centre; }
    int32_t getStyle() const { return style; }
    float getCurveScale() const { return scale; }
    const LYRGUI::CColor& getCurveColor(int32_t index) const { return index == 0 ? curve1Color : curve2Color; }
    const LYRGUI::CColor& getFillColor() const { return fillColor; }
    const std::vector<float>& getCurve(int32_t index) const { return index == 0 ? curve1 : curve2; }

    // New placeholder curves for that size; x and y back to 0.
    void resizeCurveBuffers(double newWidth, double newHeight);

private:
    // Whether drags and wheel turns can map pixels to values at this size.
    bool hasEditableSize() const;
    // Per-pixel steps of x and y, a third of them with Shift.
    void valueSteps(const LYRGUI::CButtonState& buttons, float& sx, float& sy) const;
    void reportIfChanged();
    // Ends the running drag's brackets: the frame's by tag, then the control edit.
    void endDrag();
    // The curves changed: new paths at the next paint.
    void invalidCurves();
    void buildPaths(LYRGUI::CDrawContext& context);

    LYRGUI::CColor curve1Color{255, 255, 255, 255};
    LYRGUI::CColor fillColor{255, 255, 255, 100};
    LYRGUI::CColor curve2Color{180, 0, 0, 255};
    int32_t centre{0};
    int32_t pointCount{0};
    std::vector<float> curve1;
    std::vector<float> curve2;
    float scale{1.f};
    int32_t style{0};
    double width{0.};
    double height{0.};
    float xValue{0.f};
    float yValue{0.f};
    int32_t xTag{-1};
    int32_t yTag{-1};
    LYRGUI::CPoint mouseDownPoint;
    float xAtMouseDown{0.f};
    float yAtMouseDown{0.f};
    float lastX{0.f};
    float lastY{0.f};
    // The curves as paths, kept from paint to paint (for the rectangle, hairline width
    // and path factory they were made for).
    LYRGUI::SharedPointer<LYRGUI::CGraphicsPath> areaPath;
    LYRGUI::SharedPointer<LYRGUI::CGraphicsPath> linePath;
    LYRGUI::CRect pathRect;
    double pathHairline{0.};
    const void* pathFactory{nullptr};
};

} // namespace Corvane::Lyr
