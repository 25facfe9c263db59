#pragma once
// The library-wide modifier that slows knob and slider drags, wheel turns and arrow
// keys for fine edits.
#include <cstdint>

namespace LYRGUI {

// CButtonState modifier bits; Shift.
extern int32_t fineEditModifier;

} // namespace LYRGUI
