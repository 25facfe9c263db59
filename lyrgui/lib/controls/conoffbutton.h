#pragma once
// A button that toggles between minimum and maximum on each click released inside
// it, or on Return; the off image lies above the on image in its bitmap.
#include "lyrgui/lib/controls/ccontrol.h"

namespace LYRGUI {

class COnOffButton : public CControl {
public:
    COnOffButton(const CRect& size, IControlListener* listener = nullptr, int32_t tag = -1,
                 CBitmap* background = nullptr, int32_t style = 0);
    COnOffButton(const COnOffButton& other);

    CBaseObject* clone() const override { return new COnOffButton(*this); }
    void draw(CDrawContext* context) override;
    MouseEventResult onMouseDown(CPoint& where, const CButtonState& buttons) override;
    MouseEventResult onMouseUp(CPoint& where, const CButtonState& buttons) override;
    MouseEventResult onMouseMoved(CPoint& where, const CButtonState& buttons) override;
    MouseEventResult onMouseCancel() override;
    void onKeyboardEvent(KeyboardEvent& event) override;
    bool sizeToContent() override;

    // Stored only; it changes nothing in the behaviour.
    virtual int32_t getStyle() const { return style; }
    virtual void setStyle(int32_t newStyle) { style = newStyle; }

private:
    int32_t style;
};

} // namespace LYRGUI
