// Quarnel's editor: the template "Quarnel" of the shared UI description, opened once the
// editor hosting exists. Until then no name gives a view.
#include "source/quarnel/quarnelcontroller.h"

namespace Corvane::Lyr::Quarnel {

LYR3::InterfacePtr<LYR3::IPlugView> Controller::createView(LYR3::StringView)
{
    return {};
}

} // namespace Corvane::Lyr::Quarnel
