#pragma once
// The library-wide modifier that slows knob and slider drags, wheel turns and arrow
// keys for fine edits.
#include <cstdint>

#include "lyrgui/lib/events.h"

namespace LYRGUI {

// CButtonState modifier bits; Shift.
extern int32_t fineEditModifier;

inline bool holdsFineEdit(int32_t buttons) { return (buttons & fineEditModifier) != 0; }

inline bool holdsFineEdit(const InputEvent& event)
{
    return holdsFineEdit(static_cast<int32_t>(modifiersToButtonState(event.modifiers)));
}

// The direction an arrow key moves a knob's or slider's value: Up and Right raise it,
// Down and Left lower it; 0 for any other key.
inline float arrowKeyDirection(VirtualKey key)
{
    switch (key) {
    case VirtualKey::Up:
    case VirtualKey::Right:
        return 1.f;
    case VirtualKey::Down:
    case VirtualKey::Left:
        return -1.f;
    default:
        return 0.f;
    }
}

} // namespace LYRGUI
