#pragma once
// The editor's answer to the host's "which parameter is under the mouse": the control
// under a point of the frame, its tag mapped to a parameter by the effect. A control
// bound to a host parameter is found by the editor itself; effects only map the tags
// of their UI-only controls (radio buttons) to the list parameter they stand for.
#include <cstdint>
#include <functional>
#include <optional>

#include "framework/interfaces/lyr3types.h"

namespace LYRGUI {
class CFrame;
struct CPoint;
} // namespace LYRGUI

namespace LYR3::UI {

using ControlTagMap = std::function<std::optional<ParamID>(int32_t tag)>;

// The tag of the innermost control under the point (frame coordinates), or none when
// no control is there; nothing changes.
std::optional<int32_t> controlTagAt(const LYRGUI::CFrame& frame, const LYRGUI::CPoint& where);

// The parameter finder hook of an editor: true and the parameter in id when the control
// under the point has a tag the map knows.
bool findParameterByControlTag(const LYRGUI::CPoint& where, const LYRGUI::CFrame* frame, ParamID& id,
                               const ControlTagMap& map);

} // namespace LYR3::UI
