// Brisano's editor: the template "Brisano" of the shared UI description with its two
// step editors, the dimmed hard-clip control, copy and paste of a pattern's steps and
// the step parameter finder, opened once the editor hosting exists. Until then no name
// gives a view.
#include "framework/editor/effecteditor.h"
#include "source/brisano/brisanocontroller.h"
#include "source/brisano/brisanodescription.h"

namespace Corvane::Lyr::Brisano {

namespace {
// The shared description goes at module exit; the first unit to run this releases it.
const LYR3::UI::SharedUIDescriptionExitRegistration sharedUIDescriptionExitRegistration;
} // namespace

LYR3::InterfacePtr<LYR3::IPlugView> Controller::createView(LYR3::StringView name)
{
    return LYR3::UI::createEffectView(kEditor, name);
}

} // namespace Corvane::Lyr::Brisano
