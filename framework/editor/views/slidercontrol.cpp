/*
 * Builds the focus path from the handle's rectangle at the present value, so the ring moves with
 * the handle; the second rounded rectangle is the first one inset by the focus width.
 */
#include "framework/editor/views/slidercontrol.h"

#include "lyrgui/lib/cframe.h"
#include "lyrgui/lib/cgraphicspath.h"

namespace LYRGUI {

SliderControl::SliderControl(const CRect& size)
    : CSlider(size, nullptr, -1, 0, 0, nullptr, nullptr, CPoint(), kLeft | kHorizontal)
{
}

bool SliderControl::getFocusPath(CGraphicsPath& outPath)
{
    const double width = frameFocusWidth(*this);
    CRect r = calculateHandleRect(getValueNormalized());
    r.left += 2;
    r.top -= 2;
    r.right -= 2;
    r.bottom -= 5;
    outPath.addRoundRect(r, 2);
    r.inset(width, width);
    outPath.addRoundRect(r, 2);
    return true;
}

} // namespace LYRGUI
