#include "framework/editor/views/knobcontrol.h"

#include "lyrgui/lib/cframe.h"
#include "lyrgui/lib/cgraphicspath.h"

namespace LYRGUI {

namespace {
double focusWidthOf(const CView& view) { return view.getFrame() ? view.getFrame()->getFocusWidth() : 2.; }
} // namespace

KnobControl::KnobControl(const CRect& size) : CAnimKnob(size, nullptr, -1, nullptr) {}

KnobControl::KnobControl(const CRect& size, IControlListener* listener, int32_t tag, CBitmap* background)
    : CAnimKnob(size, listener, tag, background)
{
}

bool KnobControl::getFocusPath(CGraphicsPath& outPath)
{
    const double half = focusWidthOf(*this) / 2.;
    CRect outer = getViewRect();
    outer.extend(half, half);
    CRect inner = getViewRect();
    inner.inset(half, half);
    outPath.addEllipse(outer);
    outPath.addEllipse(inner);
    return true;
}

} // namespace LYRGUI
