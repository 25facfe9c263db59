#pragma once
// Shows a parameter that is read-only only at times as a display while it is read-only,
// and as its controls while it can be changed: of the controls verified through this
// sub-controller that carry the parameter's id, the plain parameter displays are visible
// only while the parameter is read-only, the others (knob, value field, menu) only while
// it is not. The flag is followed through every change of the parameter's description.
#include <vector>

#include "framework/controller/parameter.h"
#include "framework/controller/parametercontainer.h"
#include "framework/controller/parameterlistener.h"
#include "lyrgui/lib/iviewlistener.h"
#include "lyrgui/uidescription/delegationcontroller.h"

namespace LYRGUI {
class CControl;
}

namespace Corvane::Lyr {

class ReadOnlyDisplayController : public LYRGUI::DelegationController,
                                  public LYR3::Controller::ParameterListenerAdapter,
                                  private LYRGUI::ViewListenerAdapter {
public:
    // The parameter outlives the controller; the controller listens to it until it goes.
    ReadOnlyDisplayController(LYRGUI::IController* parent, LYR3::Controller::Parameter& parameter);
    ~ReadOnlyDisplayController() override;
    ReadOnlyDisplayController(const ReadOnlyDisplayController&) = delete;
    ReadOnlyDisplayController& operator=(const ReadOnlyDisplayController&) = delete;

    LYRGUI::CView* verifyView(LYRGUI::CView* view, const LYRGUI::UIAttributes& attributes,
                              const LYRGUI::IUIDescription* description) override;
    void onInfoChanged(const LYR3::Controller::Parameter& parameter) override;

    const std::vector<LYRGUI::CControl*>& getDisplays() const { return displays; }
    const std::vector<LYRGUI::CControl*>& getControls() const { return controls; }

private:
    void onViewWillDelete(LYRGUI::CView* view) override;
    void show();

    LYR3::Controller::Parameter& parameter;
    std::vector<LYRGUI::CControl*> displays;
    std::vector<LYRGUI::CControl*> controls;
};

// A ReadOnlyDisplayController for the parameter of that id; none when the container lacks it.
LYRGUI::IController* makeReadOnlyDisplayController(LYRGUI::IController* parent,
                                                   LYR3::Controller::ParameterContainer* container, LYR3::ParamID id);

} // namespace Corvane::Lyr
