// Fennoch's editor: the template "Fennoch" of the shared UI description with its curve,
// MonoStereo and Speed sub-controllers.
//
// The MonoStereo sub-controller adds itself to MonoStereo's listeners when it is made;
// adding it once more would leave a dangling listener after the editor closes.
#include "framework/editor/curvesubcontrollers.h"
#include "framework/editor/effecteditor.h"
#include "source/fennoch/fennochcontroller.h"
#include "source/fennoch/fennochcurvecontroller.h"
#include "source/fennoch/fennochdescription.h"

namespace Corvane::Lyr::Fennoch {

namespace {
// The shared description goes at module exit; the first unit to run this releases it.
const LYR3::UI::SharedUIDescriptionExitRegistration sharedUIDescriptionExitRegistration;
} // namespace

LYR3::InterfacePtr<LYR3::IPlugView> Controller::createView(LYR3::StringView name)
{
    if (name != LYR3::UI::kEditorViewName)
        return {};
    LYR3::UI::EditorDescription description = LYR3::UI::describeEffectEditor(kEditor, *this);
    description.createSubControllerHook =
        lfoEditorSubControllers<CurveController>(parameters(), componentHandler(), kMonoStereoId, kSpeedId);
    return LYR3::UI::createEffectView(description);
}

} // namespace Corvane::Lyr::Fennoch
