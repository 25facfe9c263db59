/*
 * Goes from point to control tag and from tag to parameter id, and a miss at either step leaves
 * the caller's id untouched.
 */
#include "framework/editor/parameterfinder.h"

#include "lyrgui/lib/cframe.h"
#include "lyrgui/lib/controls/ccontrol.h"
#include "lyrgui/lib/cpoint.h"

namespace LYR3::UI {

std::optional<int32_t> controlTagAt(const LYRGUI::CFrame& frame, const LYRGUI::CPoint& where)
{
    // Only the one view returned is tried; when it is not a control, the answer is none.
    const auto* control = dynamic_cast<const LYRGUI::CControl*>(frame.getViewAt(where, LYRGUI::kGetViewDeep));
    if (!control)
        return std::nullopt;
    return control->getTag();
}

bool findParameterByControlTag(const LYRGUI::CPoint& where, const LYRGUI::CFrame* frame, ParamID& id,
                               const ControlTagMap& map)
{
    // Calling an empty std::function would throw.
    if (!frame || !map)
        return false;
    const std::optional<int32_t> tag = controlTagAt(*frame, where);
    if (!tag)
        return false;
    const std::optional<ParamID> parameter = map(*tag);
    if (!parameter)
        return false;
    id = *parameter;
    return true;
}

} // namespace LYR3::UI
