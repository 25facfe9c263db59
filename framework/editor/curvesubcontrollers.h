#pragma once
// The sub-controllers of an effect whose editor shows an LFO curve, a mono/stereo group
// and a speed that syncs: "CurveController" makes the effect's own curve controller,
// "MonoStereoController" the controller that dims the group while MonoStereo is locked,
// "MonoStereoDisplayController" the one that shows MonoStereo as a display while it is
// read-only (the processor has other than two channels),
// "SpeedController" the one that keeps Speed's label with its units (Hz, or none while
// it is a list of note values).
#include <memory>
#include <string_view>

#include "framework/controller/componenthandler.h"
#include "framework/controller/parametercontainer.h"
#include "framework/editor/editordescription.h"
#include "framework/editor/paramdisablecontroller.h"
#include "framework/editor/readonlydisplaycontroller.h"
#include "framework/editor/unitlabelcontroller.h"

namespace Corvane::Lyr {

// What the editor's UI description relies on.
inline constexpr std::string_view kCurveControllerName = "CurveController";
inline constexpr std::string_view kMonoStereoControllerName = "MonoStereoController";
inline constexpr std::string_view kMonoStereoDisplayControllerName = "MonoStereoDisplayController";
inline constexpr std::string_view kSpeedControllerName = "SpeedController";

template <class Curve>
LYR3::UI::CreateSubControllerHook lfoEditorSubControllers(
    std::shared_ptr<LYR3::Controller::ParameterContainer> container, LYR3::ComponentHandler handler,
    LYR3::ParamID monoStereoId, LYR3::ParamID speedId)
{
    return [container = std::move(container), handler = std::move(handler), monoStereoId, speedId](
               std::string_view name, const LYRGUI::IUIDescription*,
               LYRGUI::IController* parent) -> LYRGUI::IController* {
        if (name == kCurveControllerName)
            return new Curve(parent, *container, handler);
        if (name == kMonoStereoControllerName)
            return makeParamDisableController(parent, container.get(), monoStereoId);
        if (name == kMonoStereoDisplayControllerName)
            return makeReadOnlyDisplayController(parent, container.get(), monoStereoId);
        if (name == kSpeedControllerName)
            return makeUnitLabelController(parent, container.get(), speedId);
        return nullptr;
    };
}

} // namespace Corvane::Lyr
