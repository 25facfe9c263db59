#pragma once
// A two-state button drawn from a film strip: a click or Return switches between
// minimum and maximum; the first image shows off, the second on.
#include "lyrgui/lib/controls/ccontrol.h"
#include "lyrgui/lib/controls/imultibitmapcontrol.h"
#include "lyrgui/lib/controls/multiframebitmapview.h"

namespace LYRGUI {

class CMovieButton : public CControl, public MultiFrameBitmapView, public IMultiBitmapControl {
public:
    CMovieButton(const CRect& size, IControlListener* listener, int32_t tag, CBitmap* background);
    CMovieButton(const CRect& size, IControlListener* listener, int32_t tag,
                 double heightOfOneImage, CBitmap* background, const CPoint& offset = CPoint());
    CMovieButton(const CMovieButton& other);

    CBaseObject* clone() const override { return new CMovieButton(*this); }
    void draw(CDrawContext* context) override;
    MouseEventResult onMouseDown(CPoint& where, const CButtonState& buttons) override;
    MouseEventResult onMouseUp(CPoint& where, const CButtonState& buttons) override;
    MouseEventResult onMouseMoved(CPoint& where, const CButtonState& buttons) override;
    MouseEventResult onMouseCancel() override;
    void onKeyboardEvent(KeyboardEvent& event) override;
    bool sizeToContent() override;
    void setNumSubPixmaps(int32_t count) override;

private:
    CPoint offset;
    float entryValue{0.f};
};

} // namespace LYRGUI
