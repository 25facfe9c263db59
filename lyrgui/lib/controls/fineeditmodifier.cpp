#include "lyrgui/lib/controls/fineeditmodifier.h"

#include "lyrgui/lib/cbuttonstate.h"

namespace LYRGUI {

int32_t fineEditModifier = CButtonState::kShift;

} // namespace LYRGUI
