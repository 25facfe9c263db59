// Tarrow's editor: the template "Tarrow" of the shared UI description, opened once the
// editor hosting exists; until then no name gives a view. The editor's id spells
// "LYRaTrwtarrow" like the processor class id.
#include "framework/editor/effecteditor.h"
#include "source/tarrow/tarrowcontroller.h"
#include "source/tarrow/tarrowdescription.h"

namespace Corvane::Lyr::Tarrow {

namespace {
// The shared description goes at module exit; the first unit to run this releases it.
const LYR3::UI::SharedUIDescriptionExitRegistration sharedUIDescriptionExitRegistration;
} // namespace

LYR3::InterfacePtr<LYR3::IPlugView> Controller::createView(LYR3::StringView name)
{
    return LYR3::UI::createEffectView(kEditor, name);
}

} // namespace Corvane::Lyr::Tarrow
