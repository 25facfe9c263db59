// Halvix's editor: the template "Halvix" of the shared UI description, with the
// waveform buttons bound to the editor-only parameters and the parameter finder below,
// opened once the editor hosting exists; until then no name gives a view. The editor's
// id spells "LYRHLVXhalvix" like the processor class id.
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
    return LYR3::UI::createEffectView(kEditor, name);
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
