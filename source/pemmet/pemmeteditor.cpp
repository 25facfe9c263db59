// Pemmet's editor: the template "Pemmet" of the shared UI description.
#include "framework/editor/effecteditor.h"
#include "source/pemmet/pemmetcontroller.h"
#include "source/pemmet/pemmetdescription.h"

namespace Corvane::Lyr::Pemmet {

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

} // namespace Corvane::Lyr::Pemmet
