#pragma once
// The effects' slider: never copied with a view tree, with a rounded focus ring
// around its handle.
#include "lyrgui/lib/controls/cslider.h"

namespace LYRGUI {

class SliderControl : public CSlider {
public:
    // No listener, tag -1, no bitmaps, handle travel 0 to 0, style 5.
    explicit SliderControl(const CRect& size);

    CBaseObject* clone() const override { return nullptr; }
    // The handle rectangle drawn in by 2 (5 at its bottom) and, inside it by the focus
    // width, a second rounded rectangle.
    bool getFocusPath(CGraphicsPath& outPath) override;
};

} // namespace LYRGUI
