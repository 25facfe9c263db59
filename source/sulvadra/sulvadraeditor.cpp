// Sulvadra's editor: the template "Sulvadra" of the shared UI description, opened once the
// editor hosting exists; until then no name gives a view. The editor's id spells
// "LYRSulvsulvadra" (a zero byte completes the 16) like the processor class id.
#include "source/sulvadra/sulvadracontroller.h"

namespace Corvane::Lyr::Sulvadra {

LYR3::InterfacePtr<LYR3::IPlugView> Controller::createView(LYR3::StringView)
{
    return {};
}

} // namespace Corvane::Lyr::Sulvadra
