#include "lyrgui/lib/platform/win32/win32keyboard.h"

#include <cctype>

namespace LYRGUI {

VirtualKey virtualKeyToKeyCode(WPARAM key)
{
    if (key >= VK_NUMPAD0 && key <= VK_NUMPAD9)
        return static_cast<VirtualKey>(static_cast<int32_t>(VirtualKey::NumPad0) + (key - VK_NUMPAD0));
    if (key >= VK_F1 && key <= VK_F12)
        return static_cast<VirtualKey>(static_cast<int32_t>(VirtualKey::F1) + (key - VK_F1));
    switch (key) {
    case VK_BACK: return VirtualKey::Back;
    case VK_TAB: return VirtualKey::Tab;
    case VK_CLEAR: return VirtualKey::Clear;
    case VK_RETURN: return VirtualKey::Return;
    case VK_SHIFT: return VirtualKey::ShiftModifier;
    case VK_CONTROL: return VirtualKey::ControlModifier;
    case VK_MENU: return VirtualKey::AltModifier;
    case VK_PAUSE: return VirtualKey::Pause;
    case VK_ESCAPE: return VirtualKey::Escape;
    case VK_SPACE: return VirtualKey::Space;
    case VK_PRIOR: return VirtualKey::PageUp;
    case VK_NEXT: return VirtualKey::PageDown;
    case VK_END: return VirtualKey::End;
    case VK_HOME: return VirtualKey::Home;
    case VK_LEFT: return VirtualKey::Left;
    case VK_UP: return VirtualKey::Up;
    case VK_RIGHT: return VirtualKey::Right;
    case VK_DOWN: return VirtualKey::Down;
    case VK_SELECT: return VirtualKey::Select;
    case VK_PRINT: return VirtualKey::Print;
    case VK_SNAPSHOT: return VirtualKey::Snapshot;
    case VK_INSERT: return VirtualKey::Insert;
    case VK_DELETE: return VirtualKey::Delete;
    case VK_HELP: return VirtualKey::Help;
    case VK_MULTIPLY: return VirtualKey::Multiply;
    case VK_ADD: return VirtualKey::Add;
    case VK_SEPARATOR: return VirtualKey::Separator;
    case VK_SUBTRACT: return VirtualKey::Subtract;
    case VK_DECIMAL: return VirtualKey::Decimal;
    case VK_DIVIDE: return VirtualKey::Divide;
    case VK_NUMLOCK: return VirtualKey::NumLock;
    case VK_SCROLL: return VirtualKey::Scroll;
    case VK_OEM_PLUS: return VirtualKey::Equals;
    default: return VirtualKey::None;
    }
}

namespace {
bool isDown(int key) { return (GetAsyncKeyState(key) & 0x8000) != 0; }
} // namespace

void getKeyModifiers(uint32_t& modifiers)
{
    if (isDown(VK_SHIFT))
        modifiers |= ModifierKey::Shift;
    if (isDown(VK_CONTROL))
        modifiers |= ModifierKey::Control;
    if (isDown(VK_MENU))
        modifiers |= ModifierKey::Alt;
    if (isDown(VK_LWIN) || isDown(VK_RWIN))
        modifiers |= ModifierKey::Super;
}

std::optional<KeyboardEvent> translateVirtualKey(WPARAM key)
{
    KeyboardEvent event;
    Event::init(event);
    event.type = EventType::KeyDown;
    getKeyModifiers(event.modifiers);
    event.virt = virtualKeyToKeyCode(key);
    if (event.virt == VirtualKey::None)
        return std::nullopt;
    event.character = 0;
    event.isRepeat = false;
    return event;
}

uint32_t virtualKeyToCharacter(WPARAM key)
{
    // The top bit marks a dead key; the character itself is below it.
    uint32_t c = MapVirtualKeyW(static_cast<UINT>(key), MAPVK_VK_TO_CHAR) & 0x7FFFFFFFu;
    if (c < 0x20)
        return 0;
    if (c < 0x80)
        c = static_cast<uint32_t>(std::tolower(static_cast<int>(c)));
    return c;
}

} // namespace LYRGUI
