#pragma once
// The editor's UI-only buttons: on/off parameters the host never sees, which a
// ParamGroupHandler ties to a list parameter as radio buttons.
#include <cstddef>
#include <memory>
#include <span>
#include <vector>

#include "framework/controller/parameter.h"

namespace Corvane::Lyr {

using UiButtons = std::vector<LYR3::Controller::Parameter>;

// One button per title, with the id of the same index (or firstId + index): flag 0x1,
// default 0, the on/off form "off", "on". The sequence is made at its final size, so the
// group handlers' pointers into it stay valid.
std::shared_ptr<UiButtons> makeUiButtons(std::span<const LYR3::ParamID> ids, std::span<const char* const> titles);
std::shared_ptr<UiButtons> makeUiButtons(LYR3::ParamID firstId, std::span<const char* const> titles);

// The members of one radio group: count buttons from index first.
std::vector<LYR3::Controller::Parameter*> buttonRange(UiButtons& buttons, size_t first, size_t count);

} // namespace Corvane::Lyr
