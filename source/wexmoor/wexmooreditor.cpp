// Wexmoor's editor: the template "Wexmoor" of the shared UI description with its curve and
// MonoStereo sub-controllers and the waveform-button parameter finder, opened once the
// editor hosting exists. Until then no name gives a view.
#include "source/wexmoor/wexmoorcontroller.h"

namespace Corvane::Lyr::Wexmoor {

LYR3::InterfacePtr<LYR3::IPlugView> Controller::createView(LYR3::StringView)
{
    return {};
}

} // namespace Corvane::Lyr::Wexmoor
