/*
 * Registers itself with the parameter for value changes and with one container for its deletion,
 * and sets the container's alpha when it is taken and on each later change.
 */
#include "framework/editor/paramdisablecontroller.h"

#include "framework/editor/parametersubcontroller.h"
#include "lyrgui/lib/cviewcontainer.h"

namespace Corvane::Lyr {

ParamDisableController::ParamDisableController(LYRGUI::IController* parent, LYR3::Controller::Parameter& parameter)
    : DelegationController(parent), parameter(parameter)
{
    parameter.addListener(this);
}

ParamDisableController::~ParamDisableController()
{
    // Non-null only while the container still exists, since onViewWillDelete clears it.
    if (controlledView)
        controlledView->unregisterViewListener(this);
    parameter.removeListener(this);
}

LYRGUI::CView* ParamDisableController::verifyView(LYRGUI::CView* view, const LYRGUI::UIAttributes& attributes,
                                                  const LYRGUI::IUIDescription* description)
{
    // Once a container is held, later ones pass through untouched. After the held one is deleted,
    // the next container verified is taken.
    if (auto* container = view ? view->asViewContainer() : nullptr; container && !controlledView) {
        controlledView = container;
        controlledView->registerViewListener(this);
        // Set at once, since no value change need follow: a parameter already at 0.2 shows 0.35
        // from the start.
        controlledView->setAlpha(alphaFor(parameter.normalizedValue()));
    }
    return DelegationController::verifyView(view, attributes, description);
}

void ParamDisableController::onValueChanged(const LYR3::Controller::Parameter& changed)
{
    if (controlledView)
        controlledView->setAlpha(alphaFor(changed.normalizedValue()));
}

void ParamDisableController::onViewWillDelete(LYRGUI::CView* view)
{
    if (view != controlledView)
        return;
    // Forgetting the pointer here keeps onValueChanged and the destructor off a deleted view.
    controlledView->unregisterViewListener(this);
    controlledView = nullptr;
}

LYRGUI::IController* makeParamDisableController(LYRGUI::IController* parent,
                                                LYR3::Controller::ParameterContainer* container, LYR3::ParamID id)
{
    return makeParameterSubController<ParamDisableController>(parent, container, id);
}

} // namespace Corvane::Lyr
