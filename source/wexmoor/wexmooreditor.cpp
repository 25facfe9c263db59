// Wexmoor's editor: the template "Wexmoor" of the shared UI description with its curve and
// MonoStereo sub-controllers (its parameter finder is LfoEffectController's), opened once the
// editor hosting exists. Until then no name gives a view.
#include "framework/editor/effecteditor.h"
#include "source/wexmoor/wexmoorcontroller.h"
#include "source/wexmoor/wexmoordescription.h"

namespace Corvane::Lyr::Wexmoor {

namespace {
// The shared description goes at module exit; the first unit to run this releases it.
const LYR3::UI::SharedUIDescriptionExitRegistration sharedUIDescriptionExitRegistration;
} // namespace

LYR3::InterfacePtr<LYR3::IPlugView> Controller::createView(LYR3::StringView name)
{
    return LYR3::UI::createEffectView(kEditor, name);
}

} // namespace Corvane::Lyr::Wexmoor
