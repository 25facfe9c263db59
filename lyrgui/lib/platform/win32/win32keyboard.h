#pragma once
// Windows keyboard state as the library's key codes and modifier bits.
#include <windows.h>

#include <cstdint>
#include <optional>

#include "lyrgui/lib/events.h"

namespace LYRGUI {

// VirtualKey::None for keys without a code (letters, digits, punctuation).
VirtualKey virtualKeyToKeyCode(WPARAM windowsVirtualKey);
// Adds Shift, Control, Alt and Super (either Windows key) for the keys held now.
void getKeyModifiers(uint32_t& modifiers);
// A key-down of the key with the modifiers held now; none for keys without a code.
std::optional<KeyboardEvent> translateVirtualKey(WPARAM windowsVirtualKey);
// The lower-case character a key types, 0 for none. Control characters (Return,
// Escape, Tab, Backspace) become 0: those keys travel by their key code alone.
uint32_t virtualKeyToCharacter(WPARAM windowsVirtualKey);

} // namespace LYRGUI
