// Quarnel's editor: the template "Quarnel" of the shared UI description, its Mode buttons
// bound to the UI-only parameters, and their parameter finder.
#include "framework/editor/effecteditor.h"
#include "framework/editor/parameterfinder.h"
#include "source/quarnel/quarnelcontroller.h"
#include "source/quarnel/quarneldescription.h"
#include "source/quarnel/quarnelparameters.h"

namespace Corvane::Lyr::Quarnel {

namespace {
// The shared description goes at module exit; the first unit to run this releases it.
const LYR3::UI::SharedUIDescriptionExitRegistration sharedUIDescriptionExitRegistration;
} // namespace

LYR3::InterfacePtr<LYR3::IPlugView> Controller::createView(LYR3::StringView name)
{
    if (name != LYR3::UI::kEditorViewName)
        return {};
    LYR3::UI::EditorDescription description = LYR3::UI::describeEffectEditor(kEditor, *this);
    description.uiParameters = uiParameters();
    description.findParameterHook = findParameter;
    return LYR3::UI::createEffectView(description);
}

bool Controller::findParameter(const LYRGUI::CPoint& where, const LYRGUI::CFrame* frame, LYR3::ParamID& id)
{
    return LYR3::UI::findParameterByControlTag(where, frame, id, parameterForControlTag);
}

std::optional<LYR3::ParamID> Controller::parameterForControlTag(int32_t tag)
{
    const int64_t button = int64_t(tag) - kFirstModeButtonId;
    if (button >= 0 && button < kModeCount)
        return kModeId;
    return std::nullopt;
}

} // namespace Corvane::Lyr::Quarnel
