#pragma once
// Knobs: a drag, a wheel turn or an arrow key turns the value, shown as an angle.
// CKnobBase holds the angle geometry and the editing; CKnob draws a corona and a
// handle (or a handle bitmap); CAnimKnob shows one frame of a film strip per value.
#include <cstdint>
#include <memory>
#include <vector>

#include "lyrgui/lib/ccolor.h"
#include "lyrgui/lib/controls/ccontrol.h"
#include "lyrgui/lib/controls/cmousewheeleditingsupport.h"
#include "lyrgui/lib/controls/imultibitmapcontrol.h"
#include "lyrgui/lib/controls/multiframebitmapview.h"
#include "lyrgui/lib/linestyle.h"
#include "lyrgui/lib/sharedpointer.h"

namespace LYRGUI {

class CKnobBase : public CControl, public CMouseWheelEditingSupport {
public:
    CKnobBase(const CRect& size, IControlListener* listener, int32_t tag, CBitmap* background);
    CKnobBase(const CKnobBase& other);
    ~CKnobBase() noexcept override;

    void onMouseWheelEvent(MouseWheelEvent& event) override;
    MouseEventResult onMouseDown(CPoint& where, const CButtonState& buttons) override;
    MouseEventResult onMouseUp(CPoint& where, const CButtonState& buttons) override;
    MouseEventResult onMouseMoved(CPoint& where, const CButtonState& buttons) override;
    MouseEventResult onMouseCancel() override;
    void onKeyboardEvent(KeyboardEvent& event) override;
    void setViewRect(const CRect& rect, bool invalidate = true) override;
    bool sizeToContent() override;
    void setMin(float minValue) override;
    void setMax(float maxValue) override;
    // A gesture still open goes with the control.
    bool onRemoved(CView* parent) override;

    // Relative to the view's top-left corner.
    virtual void valueToPoint(CPoint& point) const;
    virtual float valueFromPoint(CPoint& point) const;
    // Radians; 0 points right and angles grow clockwise on screen.
    virtual void setStartAngle(float angle);
    virtual float getStartAngle() const { return startAngle; }
    virtual void setRangeAngle(float angle);
    virtual float getRangeAngle() const { return rangeAngle; }
    virtual void setZoomFactor(float factor) { zoomFactor = factor; }
    virtual float getZoomFactor() const { return zoomFactor; }
    virtual double getInsetValue() const { return insetValue; }
    virtual void setInsetValue(double value) { insetValue = value; }
    // Refuses a range not above 0.
    virtual void setKnobRange(float range);
    virtual float getKnobRange() const { return knobRange; }

    // The names the UI description uses.
    void setAngleStart(float angle) { setStartAngle(angle); }
    float getAngleStart() const { return getStartAngle(); }
    void setAngleRange(float angle) { setRangeAngle(angle); }
    float getAngleRange() const { return getRangeAngle(); }
    void setValueInset(double value) { setInsetValue(value); }
    double getValueInset() const { return getInsetValue(); }

protected:
    double insetValue{0.};

private:
    struct MouseEditingState {
        CPoint firstPoint;
        CPoint lastPoint;
        float startValue{0.f};
        float entryValue{0.f};
        float range{0.f};
        float coef{0.f};
        CButtonState buttons;
        bool isLinear{false};
    };
    // The drag distance of the whole value range with or without the fine edit.
    float dragRange(const CButtonState& buttons) const;
    bool isRange() const { return getMax() - getMin() != 0.f; }

    float startAngle{0.f};
    float rangeAngle{0.f};
    float zoomFactor{1.5f};
    float knobRange{200.f};
    // Lives from a press to the release or cancel. Kept here, not in the view's
    // attribute store, which documents can write.
    std::unique_ptr<MouseEditingState> mouseState;
};

class CKnob : public CKnobBase {
public:
    enum DrawStyle : int32_t {
        kHandleCircleDrawing = 1 << 0,
        kCoronaDrawing = 1 << 1,
        kCoronaFromCenter = 1 << 2,
        kCoronaInverted = 1 << 3,
        kCoronaLineDashDot = 1 << 4,
        kCoronaOutline = 1 << 5,
        kCoronaLineCapButt = 1 << 6,
        kSkipHandleDrawing = 1 << 7,
    };

    CKnob(const CRect& size, IControlListener* listener, int32_t tag, CBitmap* background,
          CBitmap* handle, const CPoint& offset = CPoint(), int32_t drawStyle = 0);
    CKnob(const CKnob& other);
    ~CKnob() noexcept override;

    CBaseObject* clone() const override;
    void draw(CDrawContext* context) override;
    bool getFocusPath(CGraphicsPath& outPath) override;

    virtual void setDrawStyle(int32_t style);
    virtual void setCoronaColor(const CColor& color);
    virtual void setCoronaInset(double inset);
    virtual void setColorShadowHandle(const CColor& color);
    virtual void setColorHandle(const CColor& color);
    virtual void setHandleLineWidth(double width);
    virtual void setCoronaOutlineWidthAdd(double width);
    virtual void setCoronaDashDotLengths(const LineStyle::DashLengths& lengths);
    virtual void drawHandleAsBitmap(CDrawContext* context);
    virtual void drawCoronaOutline(CDrawContext* context);
    virtual void drawCorona(CDrawContext* context);
    virtual void drawHandleAsCircle(CDrawContext* context);
    virtual void drawHandleAsLine(CDrawContext* context);

    // The names the UI description uses.
    void setHandleColor(const CColor& color) { setColorHandle(color); }
    void setHandleShadowColor(const CColor& color) { setColorShadowHandle(color); }

    void setHandleBitmap(CBitmap* bitmap);
    CBitmap* getHandleBitmap() const { return handleBitmap.get(); }
    int32_t getDrawStyle() const { return drawStyle; }
    const CColor& getCoronaColor() const { return coronaColor; }
    double getCoronaInset() const { return coronaInset; }
    const CColor& getColorShadowHandle() const { return shadowHandleColor; }
    const CColor& getHandleShadowColor() const { return shadowHandleColor; }
    const CColor& getColorHandle() const { return handleColor; }
    const CColor& getHandleColor() const { return handleColor; }
    double getHandleLineWidth() const { return handleLineWidth; }
    double getCoronaOutlineWidthAdd() const { return coronaOutlineWidthAdd; }
    const LineStyle::DashLengths& getCoronaDashDotLengths() const
    {
        return coronaLineStyle.getDashLengths();
    }
    const CPoint& getBackgroundOffset() const { return backgroundOffset; }

private:
    // Adds the arc of the view rectangle inset by the corona inset; the ends are
    // corrected to the ellipse when the rectangle is not square.
    void addArc(CGraphicsPath& path, double startAngle, double extent) const;

    CPoint backgroundOffset;
    int32_t drawStyle;
    CColor handleColor{255, 255, 255, 255};
    CColor shadowHandleColor{127, 127, 127, 255};
    CColor coronaColor{255, 255, 255, 255};
    double handleLineWidth{1.};
    double coronaInset{0.};
    double coronaOutlineWidthAdd{2.};
    LineStyle coronaLineStyle;
    SharedPointer<CBitmap> handleBitmap;
};

class CAnimKnob : public CKnobBase, public MultiFrameBitmapView, public IMultiBitmapControl {
public:
    CAnimKnob(const CRect& size, IControlListener* listener, int32_t tag, CBitmap* background);
    // For a plain film strip; the offset is not used.
    CAnimKnob(const CRect& size, IControlListener* listener, int32_t tag, int32_t subPixmaps,
              double heightOfOneImage, CBitmap* background, const CPoint& offset = CPoint());
    CAnimKnob(const CAnimKnob& other);
    ~CAnimKnob() noexcept override;

    CBaseObject* clone() const override;
    void draw(CDrawContext* context) override;
    void setBackground(CBitmap* background) override;
    bool sizeToContent() override;
    void setHeightOfOneImage(const double& height) override;
    void setNumSubPixmaps(int32_t count) override;

    // Plain stores: the UI description writes the flag without a redraw.
    void setInverseBitmap(bool state) { inverseBitmap = state; }
    bool getInverseBitmap() const { return inverseBitmap; }

private:
    bool inverseBitmap{false};
};

} // namespace LYRGUI
