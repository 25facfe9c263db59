/*
 * Adopts the first plain text label that passes through verifyView and rewrites its text whenever
 * the parameter's description changes. The label's own text is saved as the title at adoption, and
 * show() builds the shown text from that title and the current units. When the label is deleted
 * the pointer returns to null, so later changes do nothing until another label is verified.
 */
#include "framework/editor/unitlabelcontroller.h"

#include "framework/editor/parametersubcontroller.h"
#include "lyrgui/lib/controls/ctextedit.h"
#include "lyrgui/lib/controls/ctextlabel.h"

namespace Corvane::Lyr {

UnitLabelController::UnitLabelController(LYRGUI::IController* parent, LYR3::Controller::Parameter& parameter)
    : DelegationController(parent), parameter(parameter)
{
    parameter.addListener(this);
}

UnitLabelController::~UnitLabelController()
{
    if (label)
        label->unregisterViewListener(this);
    parameter.removeListener(this);
}

std::string UnitLabelController::labelText(const std::string& title, const std::string& units)
{
    return units.empty() ? title : title + " (" + units + ")";
}

LYRGUI::CView* UnitLabelController::verifyView(LYRGUI::CView* view, const LYRGUI::UIAttributes& attributes,
                                               const LYRGUI::IUIDescription* description)
{
    // A text edit is a label too, but it shows the value.
    if (auto* found = dynamic_cast<LYRGUI::CTextLabel*>(view);
        found && !label && !dynamic_cast<LYRGUI::CTextEdit*>(view)) {
        label = found;
        // Read before show() overwrites the text. Taking the title from the label later would
        // stack the units, as in "Speed (Hz) (Hz)".
        title = label->getText().getString();
        label->registerViewListener(this);
        show();
    }
    return DelegationController::verifyView(view, attributes, description);
}

void UnitLabelController::onInfoChanged(const LYR3::Controller::Parameter&) { show(); }

void UnitLabelController::show()
{
    // The parameter can report a change before a label is found or after it is deleted.
    if (label)
        label->setText(labelText(title, parameter.units()));
}

void UnitLabelController::onViewWillDelete(LYRGUI::CView* view)
{
    if (view != label)
        return;
    // The pointer is cleared last because the unregister call still goes through it; once null,
    // the destructor skips its own unregister.
    label->unregisterViewListener(this);
    label = nullptr;
}

LYRGUI::IController* makeUnitLabelController(LYRGUI::IController* parent,
                                             LYR3::Controller::ParameterContainer* container, LYR3::ParamID id)
{
    return makeParameterSubController<UnitLabelController>(parent, container, id);
}

} // namespace Corvane::Lyr
