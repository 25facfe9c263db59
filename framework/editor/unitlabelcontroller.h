#pragma once
// Keeps a label's unit with its parameter's: the first text label verified through this
// sub-controller reads its document title followed by the parameter's units in
// parentheses, or the title alone while the parameter has none (a speed that turns into
// a list of note values when it syncs). The label follows every change of the
// parameter's description.
#include <string>

#include "framework/controller/parameter.h"
#include "framework/controller/parametercontainer.h"
#include "framework/controller/parameterlistener.h"
#include "lyrgui/lib/iviewlistener.h"
#include "lyrgui/uidescription/delegationcontroller.h"

namespace LYRGUI {
class CTextLabel;
}

namespace Corvane::Lyr {

class UnitLabelController : public LYRGUI::DelegationController,
                            public LYR3::Controller::ParameterListenerAdapter,
                            private LYRGUI::ViewListenerAdapter {
public:
    // The parameter outlives the controller; the controller listens to it until it goes.
    UnitLabelController(LYRGUI::IController* parent, LYR3::Controller::Parameter& parameter);
    ~UnitLabelController() override;
    UnitLabelController(const UnitLabelController&) = delete;
    UnitLabelController& operator=(const UnitLabelController&) = delete;

    LYRGUI::CView* verifyView(LYRGUI::CView* view, const LYRGUI::UIAttributes& attributes,
                              const LYRGUI::IUIDescription* description) override;
    void onInfoChanged(const LYR3::Controller::Parameter& parameter) override;

    LYRGUI::CTextLabel* getLabel() const { return label; }

    // "Speed (Hz)", or "Speed" without units.
    static std::string labelText(const std::string& title, const std::string& units);

private:
    void onViewWillDelete(LYRGUI::CView* view) override;
    void show();

    LYR3::Controller::Parameter& parameter;
    LYRGUI::CTextLabel* label = nullptr;
    std::string title;
};

// A UnitLabelController for the parameter of that id; none when the container lacks it.
LYRGUI::IController* makeUnitLabelController(LYRGUI::IController* parent,
                                             LYR3::Controller::ParameterContainer* container, LYR3::ParamID id);

} // namespace Corvane::Lyr
