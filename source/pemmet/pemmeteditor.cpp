#include "framework/editor/effecteditor.h"
#include "source/pemmet/pemmetcontroller.h"
#include "source/pemmet/pemmetdescription.h"

namespace Corvane::Lyr::Pemmet {

namespace {
// The shared description goes at module exit; the first unit to run this releases it.
const LYR3::UI::SharedUIDescriptionExitRegistration sharedUIDescriptionExitRegistration;
} // namespace

// The editor comes with editor hosting; until then no name gives a view.
LYR3::InterfacePtr<LYR3::IPlugView> Controller::createView(LYR3::StringView name)
{
    return LYR3::UI::createEffectView(kEditor, name);
}

} // namespace Corvane::Lyr::Pemmet
