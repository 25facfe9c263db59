#pragma once
// Brisano's answer to the host's "which parameter is under the mouse": over a step of
// a step editor, that step's parameter of the current pattern; elsewhere none.
#include "framework/interfaces/lyr3types.h"

namespace LYRGUI {
class CFrame;
struct CPoint;
} // namespace LYRGUI

namespace Corvane::Lyr::Brisano {

// The point is in frame coordinates.
bool findStepParameter(const LYRGUI::CPoint& where, const LYRGUI::CFrame* frame, LYR3::ParamID& id);

} // namespace Corvane::Lyr::Brisano
