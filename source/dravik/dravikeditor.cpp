// Dravik's editor: the template "Dravik" of the shared UI description with its curve and
// MonoStereo sub-controllers and the waveform-button parameter finder, opened once the
// editor hosting exists. Until then no name gives a view.
#include "source/dravik/dravikcontroller.h"

namespace Corvane::Lyr::Dravik {

LYR3::InterfacePtr<LYR3::IPlugView> Controller::createView(LYR3::StringView)
{
    return {};
}

} // namespace Corvane::Lyr::Dravik
