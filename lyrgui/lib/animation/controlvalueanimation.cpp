#include "lyrgui/lib/animation/controlvalueanimation.h"

#include "lyrgui/lib/controls/ccontrol.h"

namespace LYRGUI {
namespace Animation {

ControlValueAnimation::ControlValueAnimation(float endValue, bool forceEndValueOnFinish)
    : endValue(endValue), forceEndValueOnFinish(forceEndValueOnFinish)
{
}

void ControlValueAnimation::onAnimationStart(CView* view, const char*)
{
    if (auto* control = dynamic_cast<CControl*>(view))
        startValue = control->getValue();
}

void ControlValueAnimation::onAnimationStep(CView* view, const char*, float position)
{
    auto* control = dynamic_cast<CControl*>(view);
    if (!control)
        return;
    control->setValue(startValue + (endValue - startValue) * position);
    if (control->isDirty())
        control->invalid();
}

void ControlValueAnimation::onAnimationEnd(CView* view, const char*, bool wasCanceled)
{
    auto* control = dynamic_cast<CControl*>(view);
    if (control && (!wasCanceled || forceEndValueOnFinish))
        control->setValue(endValue);
}

} // namespace Animation
} // namespace LYRGUI
