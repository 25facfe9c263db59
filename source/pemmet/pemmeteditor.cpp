#include "source/pemmet/pemmetcontroller.h"

namespace Corvane::Lyr::Pemmet {

// The editor comes with editor hosting; until then no name gives a view.
LYR3::InterfacePtr<LYR3::IPlugView> Controller::createView(LYR3::StringView)
{
    return {};
}

} // namespace Corvane::Lyr::Pemmet
