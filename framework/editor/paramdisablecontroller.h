#pragma once
// Dims one group of an editor while a parameter stands in its lower half: the first
// container verified through this sub-controller is drawn at alpha 0.35 while the
// parameter is below 0.5, else at 1. Its controls keep working.
#include <memory>

#include "framework/controller/parameter.h"
#include "framework/controller/parametercontainer.h"
#include "framework/controller/parameterlistener.h"
#include "lyrgui/lib/iviewlistener.h"
#include "lyrgui/uidescription/delegationcontroller.h"

namespace LYRGUI {
class CViewContainer;
}

namespace Corvane::Lyr {

class ParamDisableController : public LYRGUI::DelegationController,
                               public LYR3::Controller::ParameterListenerAdapter,
                               private LYRGUI::ViewListenerAdapter {
public:
    static constexpr float kDimmedAlpha = 0.35f;

    // The parameter outlives the controller; the controller listens to it until it goes.
    ParamDisableController(LYRGUI::IController* parent, LYR3::Controller::Parameter& parameter);
    ~ParamDisableController() override;
    ParamDisableController(const ParamDisableController&) = delete;
    ParamDisableController& operator=(const ParamDisableController&) = delete;

    LYRGUI::CView* verifyView(LYRGUI::CView* view, const LYRGUI::UIAttributes& attributes,
                              const LYRGUI::IUIDescription* description) override;
    void onValueChanged(const LYR3::Controller::Parameter& parameter) override;

    LYRGUI::CViewContainer* getControlledView() const { return controlledView; }

    static float alphaFor(double normalized) { return normalized < 0.5 ? kDimmedAlpha : 1.f; }

private:
    // The held container may go before this controller does.
    void onViewWillDelete(LYRGUI::CView* view) override;

    LYR3::Controller::Parameter& parameter;
    LYRGUI::CViewContainer* controlledView = nullptr;
};

// A ParamDisableController for the parameter of that id; none when the container lacks it.
LYRGUI::IController* makeParamDisableController(LYRGUI::IController* parent,
                                                LYR3::Controller::ParameterContainer* container, LYR3::ParamID id);

} // namespace Corvane::Lyr
