// Wexmoor's editor: the template "Wexmoor" of the shared UI description with its curve and
// MonoStereo sub-controllers (its parameter finder is LfoEffectController's), opened once the
// editor hosting exists. Until then no name gives a view.
#include "framework/module/moduleinit.h"
#include "framework/module/shareduidescription.h"
#include "source/wexmoor/wexmoorcontroller.h"

namespace Corvane::Lyr::Wexmoor {

namespace {
// The shared description goes at module exit; the first unit to run this releases it.
const LYR3::ModuleExitRegistration sharedUIDescriptionExitRegistration(LYR3::UI::releaseSharedUIDescription,
                                                                       0x7fffffff);
} // namespace

LYR3::InterfacePtr<LYR3::IPlugView> Controller::createView(LYR3::StringView)
{
    return {};
}

} // namespace Corvane::Lyr::Wexmoor
