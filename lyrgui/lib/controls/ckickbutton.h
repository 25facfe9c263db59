#pragma once
// A momentary button: the pressed image and the maximum only while the left button
// (or Return) is down; back to the minimum on release.
#include "lyrgui/lib/controls/ccontrol.h"
#include "lyrgui/lib/controls/imultibitmapcontrol.h"
#include "lyrgui/lib/controls/multiframebitmapview.h"

namespace LYRGUI {

class CKickButton : public CControl, public MultiFrameBitmapView, public IMultiBitmapControl {
public:
    CKickButton(const CRect& size, IControlListener* listener, int32_t tag, CBitmap* background,
                const CPoint& offset = CPoint());
    CKickButton(const CRect& size, IControlListener* listener, int32_t tag,
                double heightOfOneImage, CBitmap* background, const CPoint& offset = CPoint());
    CKickButton(const CKickButton& other);

    CBaseObject* clone() const override { return new CKickButton(*this); }
    void draw(CDrawContext* context) override;
    MouseEventResult onMouseDown(CPoint& where, const CButtonState& buttons) override;
    MouseEventResult onMouseUp(CPoint& where, const CButtonState& buttons) override;
    MouseEventResult onMouseMoved(CPoint& where, const CButtonState& buttons) override;
    MouseEventResult onMouseCancel() override;
    void onKeyboardEvent(KeyboardEvent& event) override;
    // Return held as the focus goes: its key-up reaches another view, so the button
    // lets go here.
    void onFocusLost() override;
    bool onRemoved(CView* parent) override;
    bool sizeToContent() override;
    void setNumSubPixmaps(int32_t count) override;

private:
    void releaseKey();

    CPoint offset;
    bool keyOpenedEdit{false};
};

} // namespace LYRGUI
