#pragma once
// An area in which a dot (or a handle bitmap) is dragged in two dimensions. Both
// coordinates, 0..1 each, are packed into the one value (range 0..2), so that one
// tag carries the pair.
#include "lyrgui/lib/controls/cmousewheeleditingsupport.h"
#include "lyrgui/lib/controls/cparamdisplay.h"

namespace LYRGUI {

class CXYPad : public CParamDisplay, public CMouseWheelEditingSupport {
public:
    explicit CXYPad(const CRect& size = CRect(0, 0, 60, 60));
    CXYPad(const CXYPad& other);
    ~CXYPad() noexcept override;

    CBaseObject* clone() const override { return new CXYPad(*this); }
    void draw(CDrawContext* context) override;
    void onMouseDownEvent(MouseButtonEvent& event) override;
    void onMouseMoveEvent(MouseButtonEvent& event) override;
    void onMouseUpEvent(MouseButtonEvent& event) override;
    void onMouseCancelEvent(Event& event) override;
    void onMouseWheelEvent(MouseWheelEvent& event) override;
    void onKeyboardEvent(KeyboardEvent& event) override;
    // The range stays 0..2.
    void setMin(float) override {}
    void setMax(float) override {}
    // The pair (d, d).
    void setDefaultValue(float value) override;
    bool onRemoved(CView* parent) override;

    void setHandleBitmap(CBitmap* bitmap);
    CBitmap* getHandleBitmap() const { return handleBitmap.get(); }
    void setDefaultValue(float x, float y);

    static float calculateValue(float x, float y);
    static void calculateXY(float value, float& x, float& y);

private:
    void applyPoint(const CPoint& where);

    float startValue{0.f};
    bool mouseEditing{false};
    SharedPointer<CBitmap> handleBitmap;
};

} // namespace LYRGUI
