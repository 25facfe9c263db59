// Wexmoor's editor: the template "Wexmoor" of the shared UI description with its curve,
// MonoStereo and Speed sub-controllers (its parameter finder is LfoEffectController's).
#include "framework/editor/curvesubcontrollers.h"
#include "framework/editor/effecteditor.h"
#include "source/wexmoor/wexmoorcontroller.h"
#include "source/wexmoor/wexmoorcurvecontroller.h"
#include "source/wexmoor/wexmoordescription.h"

namespace Corvane::Lyr::Wexmoor {

namespace {
// The shared description goes at module exit; the first unit to run this releases it.
const LYR3::UI::SharedUIDescriptionExitRegistration sharedUIDescriptionExitRegistration;
} // namespace

LYR3::InterfacePtr<LYR3::IPlugView> Controller::createView(LYR3::StringView name)
{
    if (name != LYR3::UI::kEditorViewName)
        return {};
    LYR3::UI::EditorDescription description = LYR3::UI::describeEffectEditor(kEditor, *this);
    description.uiParameters = uiParameters();
    description.findParameterHook = findParameter;
    description.createSubControllerHook =
        lfoEditorSubControllers<CurveController>(parameters(), componentHandler(), kMonoStereoId, kSpeedId);
    return LYR3::UI::createEffectView(description);
}

} // namespace Corvane::Lyr::Wexmoor
