// Halvix's editor: the template "Halvix" of the shared UI description, with the
// waveform buttons bound to the editor-only parameters and the parameter finder below.
#include "framework/editor/effecteditor.h"
#include "framework/editor/parameterfinder.h"
#include "source/halvix/halvixcontroller.h"
#include "source/halvix/halvixdescription.h"
#include "source/halvix/halvixparameters.h"

namespace Corvane::Lyr::Halvix {

namespace {
// The shared description goes at module exit; the first unit to run this releases it.
const LYR3::UI::SharedUIDescriptionExitRegistration sharedUIDescriptionExitRegistration;
} // namespace

LYR3::InterfacePtr<LYR3::IPlugView> Controller::createView(LYR3::StringView name)
{
    if (name != LYR3::UI::kEditorViewName)
        return {};
    LYR3::UI::EditorDescription description = LYR3::UI::describeEffectEditor(kEditor, *this);
    description.uiParameters = editorParameters();
    description.findParameterHook = findParameter;
    return LYR3::UI::createEffectView(description);
}

std::optional<LYR3::ParamID> Controller::parameterForControlTag(int32_t tag)
{
    const int64_t osc = int64_t(tag) - kFirstOscWaveformButtonId;
    if (osc >= 0 && osc < kWaveformButtonCount)
        return kOscWaveformId;
    const int64_t lfo = int64_t(tag) - kFirstLfoWaveformButtonId;
    if (lfo >= 0 && lfo < kWaveformButtonCount)
        return kLfoWaveformId;
    return std::nullopt;
}

bool Controller::findParameter(const LYRGUI::CPoint& where, const LYRGUI::CFrame* frame, LYR3::ParamID& id)
{
    return LYR3::UI::findParameterByControlTag(where, frame, id, parameterForControlTag);
}

} // namespace Corvane::Lyr::Halvix
