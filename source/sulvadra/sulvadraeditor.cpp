// Sulvadra's editor: the template "Sulvadra" of the shared UI description.
#include "framework/editor/effecteditor.h"
#include "source/sulvadra/sulvadracontroller.h"
#include "source/sulvadra/sulvadradescription.h"

namespace Corvane::Lyr::Sulvadra {

namespace {
// The shared description goes at module exit; the first unit to run this releases it.
const LYR3::UI::SharedUIDescriptionExitRegistration sharedUIDescriptionExitRegistration;
} // namespace

LYR3::InterfacePtr<LYR3::IPlugView> Controller::createView(LYR3::StringView name)
{
    if (name != LYR3::UI::kEditorViewName)
        return {};
    LYR3::UI::EditorDescription description = LYR3::UI::describeEffectEditor(kEditor, *this);
    return LYR3::UI::createEffectView(description);
}

} // namespace Corvane::Lyr::Sulvadra
