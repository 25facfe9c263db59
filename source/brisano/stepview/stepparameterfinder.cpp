/*
 * Resolves a frame point in stages: the deepest mouse-enabled view there must be a StepView, and
 * its StepViewController then looks up the parameter. Each early return leaves id untouched.
 */
#include "source/brisano/stepview/stepparameterfinder.h"

#include "lyrgui/lib/cframe.h"
#include "lyrgui/lib/findviewcontroller.h"
#include "source/brisano/stepview/stepview.h"
#include "source/brisano/stepview/stepviewcontroller.h"

namespace Corvane::Lyr::Brisano {

bool findStepParameter(const LYRGUI::CPoint& where, const LYRGUI::CFrame* frame, LYR3::ParamID& id)
{
    if (!frame)
        return false;
    // getViewAt() may find nothing or another kind of view; dynamic_cast gives null for both.
    auto* view = dynamic_cast<StepView*>(
        frame->getViewAt(where, LYRGUI::kGetViewDeep | LYRGUI::kGetViewMouseEnabled));
    if (!view)
        return false;
    auto* controller = dynamic_cast<StepViewController*>(LYRGUI::findViewController(view));
    if (!controller)
        return false;
    // The steps lie in the view's parent's coordinates.
    const LYRGUI::CPoint local = view->getGlobalTransform().inverted().transform(where);
    return controller->findParameterAt(local, id);
}

} // namespace Corvane::Lyr::Brisano
