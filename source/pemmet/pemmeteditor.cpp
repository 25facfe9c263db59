#include "framework/module/moduleinit.h"
#include "framework/module/shareduidescription.h"
#include "source/pemmet/pemmetcontroller.h"

namespace Corvane::Lyr::Pemmet {

namespace {
// The shared description goes at module exit; the first unit to run this releases it.
const LYR3::ModuleExitRegistration sharedUIDescriptionExitRegistration(LYR3::UI::releaseSharedUIDescription,
                                                                       0x7fffffff);
} // namespace

// The editor comes with editor hosting; until then no name gives a view.
LYR3::InterfacePtr<LYR3::IPlugView> Controller::createView(LYR3::StringView)
{
    return {};
}

} // namespace Corvane::Lyr::Pemmet
