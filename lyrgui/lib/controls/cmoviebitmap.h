/*
 * Ties a control's value to a strip layout whose image count and height come either from the
 * background and view size or from the caller, depending on the constructor.
 */
#pragma once
// Shows the sub-image of a film strip that the value picks; takes no input.
#include "lyrgui/lib/controls/ccontrol.h"
#include "lyrgui/lib/controls/imultibitmapcontrol.h"
#include "lyrgui/lib/controls/multiframebitmapview.h"

namespace LYRGUI {

class CMovieBitmap : public CControl, public MultiFrameBitmapView, public IMultiBitmapControl {
public:
    CMovieBitmap(const CRect& size, IControlListener* listener, int32_t tag, CBitmap* background);
    CMovieBitmap(const CRect& size, IControlListener* listener, int32_t tag, int32_t subPixmaps,
                 double heightOfOneImage, CBitmap* background, const CPoint& offset = CPoint());
    CMovieBitmap(const CMovieBitmap& other);

    CBaseObject* clone() const override { return new CMovieBitmap(*this); }
    void draw(CDrawContext* context) override;
    bool sizeToContent() override;
    void setNumSubPixmaps(int32_t count) override;

    const CPoint& getOffset() const { return offset; }

private:
    // Where the first image starts within a strip; image i lies i image heights below. Multi-frame
    // bitmaps are drawn without it.
    CPoint offset;
};

} // namespace LYRGUI
