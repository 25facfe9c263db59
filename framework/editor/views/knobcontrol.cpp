/*
 * Builds the knob through the library's constructors and gives the focus ring as two concentric
 * ellipses in one path.
 */
#include "framework/editor/views/knobcontrol.h"

#include "lyrgui/lib/cframe.h"
#include "lyrgui/lib/cgraphicspath.h"

namespace LYRGUI {

KnobControl::KnobControl(const CRect& size) : CAnimKnob(size, nullptr, -1, nullptr) {}

KnobControl::KnobControl(const CRect& size, IControlListener* listener, int32_t tag, CBitmap* background)
    : CAnimKnob(size, listener, tag, background)
{
}

bool KnobControl::getFocusPath(CGraphicsPath& outPath)
{
    // Half the width goes to each side: at width 2 the ellipses lie 1 outside and 1 inside the
    // view's edge.
    const double half = frameFocusWidth(*this) / 2.;
    CRect outer = getViewRect();
    outer.extend(half, half);
    CRect inner = getViewRect();
    inner.inset(half, half);
    outPath.addEllipse(outer);
    outPath.addEllipse(inner);
    return true;
}

} // namespace LYRGUI
