#pragma once
// The sub-controllers of an effect whose editor shows a curve and a mono/stereo group:
// "CurveController" makes the effect's own curve controller, "MonoStereoController" the
// controller that dims the group while MonoStereo is locked.
#include <memory>
#include <string_view>

#include "framework/controller/componenthandler.h"
#include "framework/controller/parametercontainer.h"
#include "framework/editor/editordescription.h"
#include "framework/editor/paramdisablecontroller.h"

namespace Corvane::Lyr {

// What the editor's UI description relies on.
inline constexpr std::string_view kCurveControllerName = "CurveController";
inline constexpr std::string_view kMonoStereoControllerName = "MonoStereoController";

template <class Curve>
LYR3::UI::CreateSubControllerHook curveAndMonoStereoSubControllers(
    std::shared_ptr<LYR3::Controller::ParameterContainer> container, LYR3::ComponentHandler handler,
    LYR3::ParamID monoStereoId)
{
    return [container = std::move(container), handler = std::move(handler), monoStereoId](
               std::string_view name, const LYRGUI::IUIDescription*,
               LYRGUI::IController* parent) -> LYRGUI::IController* {
        if (name == kCurveControllerName)
            return new Curve(parent, *container, handler);
        if (name == kMonoStereoControllerName)
            return makeParamDisableController(parent, container.get(), monoStereoId);
        return nullptr;
    };
}

} // namespace Corvane::Lyr
