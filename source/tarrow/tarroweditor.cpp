// Tarrow's editor: the template "Tarrow" of the shared UI description, opened once the
// editor hosting exists; until then no name gives a view. The editor's id spells
// "LYRaTrwtarrow" like the processor class id.
#include "framework/module/moduleinit.h"
#include "framework/module/shareduidescription.h"
#include "source/tarrow/tarrowcontroller.h"

namespace Corvane::Lyr::Tarrow {

namespace {
// The shared description goes at module exit; the first unit to run this releases it.
const LYR3::ModuleExitRegistration sharedUIDescriptionExitRegistration(LYR3::UI::releaseSharedUIDescription,
                                                                       0x7fffffff);
} // namespace

LYR3::InterfacePtr<LYR3::IPlugView> Controller::createView(LYR3::StringView)
{
    return {};
}

} // namespace Corvane::Lyr::Tarrow
