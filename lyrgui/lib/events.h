#pragma once
// Event records: the platform fills one per input message and the frame dispatches
// it; receivers mark it consumed. Also the conversions to the older button state
// and the packed legacy key code.
#include <cstdint>

#include "lyrgui/lib/cbuttonstate.h"
#include "lyrgui/lib/cpoint.h"

namespace LYRGUI {

enum class EventType : int32_t {
    Unknown = 0,
    MouseDown = 1,
    MouseMove = 2,
    MouseUp = 3,
    MouseCancel = 4,
    MouseEnter = 5,
    MouseExit = 6,
    MouseWheel = 7,
    ZoomGesture = 8,
    KeyUp = 9,
    KeyDown = 10,
};

// Bits of Event::flags.
namespace EventFlags {
constexpr uint32_t Consumed = 1u << 0;
// With Consumed, from a view that handled a mouse down and wants no further moves
// and ups of that gesture.
constexpr uint32_t NoFollowUpEvents = 1u << 2;
} // namespace EventFlags

// Bits of the modifiers.
namespace ModifierKey {
constexpr uint32_t Shift = 1u << 0;
constexpr uint32_t Alt = 1u << 1;
constexpr uint32_t Control = 1u << 2;
constexpr uint32_t Super = 1u << 3;
} // namespace ModifierKey

// Bits of PointerEvent::buttonState.
namespace MouseButton {
constexpr uint32_t Left = 1u << 1;
constexpr uint32_t Middle = 1u << 2;
constexpr uint32_t Right = 1u << 3;
constexpr uint32_t Fourth = 1u << 4;
constexpr uint32_t Fifth = 1u << 5;
} // namespace MouseButton

// Bits of MouseWheelEvent::wheelFlags.
namespace WheelFlags {
constexpr uint32_t InvertedDirection = 1u << 0;
constexpr uint32_t PreciseDelta = 1u << 1;
} // namespace WheelFlags

// Codes 1 to 57; anything from 58 on is not a key code.
enum class VirtualKey : int32_t {
    None = 0,
    Back = 1,
    Tab,
    Clear,
    Return,
    Pause,
    Escape,
    Space,
    Unassigned, // 8: no Windows key is translated to it
    End,
    Home,
    Left,
    Up,
    Right,
    Down,
    PageUp,
    PageDown,
    Select,
    Print,
    Enter, // 19: the keypad's enter key
    Snapshot,
    Insert,
    Delete,
    Help,
    NumPad0,
    NumPad1,
    NumPad2,
    NumPad3,
    NumPad4,
    NumPad5,
    NumPad6,
    NumPad7,
    NumPad8,
    NumPad9,
    Multiply,
    Add,
    Separator,
    Subtract,
    Decimal,
    Divide,
    F1,
    F2,
    F3,
    F4,
    F5,
    F6,
    F7,
    F8,
    F9,
    F10,
    F11,
    F12,
    NumLock,
    Scroll,
    ShiftModifier,
    ControlModifier,
    AltModifier,
    Equals, // 57
};

struct Event {
    EventType type{EventType::Unknown};
    uint64_t id{0};
    uint64_t timestamp{0};
    uint32_t flags{0};

    // Prepares the header of a new record: type none, the next id of the one
    // library-wide counter (the first is 1), the platform's tick count, no flags.
    // Every producer calls it first and then sets the type and its own fields.
    static Event& init(Event& event);

    bool isConsumed() const { return (flags & EventFlags::Consumed) != 0; }
    void consume() { flags |= EventFlags::Consumed; }
};

struct InputEvent : Event {
    uint32_t modifiers{0};
};

struct PositionEvent : InputEvent {
    CPoint mousePosition;
};

// MouseEnter and MouseExit.
struct PointerEvent : PositionEvent {
    uint32_t buttonState{0};
};

// MouseDown, MouseMove and MouseUp.
struct MouseButtonEvent : PointerEvent {
    int32_t clickCount{0};
};

// Deltas in notches; positive deltaY is the wheel turned away from the user.
struct MouseWheelEvent : PositionEvent {
    double deltaX{0.};
    double deltaY{0.};
    uint32_t wheelFlags{0};
};

// Never produced by the Windows layer; views ignore it by default.
struct ZoomGestureEvent : PositionEvent {
    double zoom{0.};
};

// KeyDown and KeyUp.
struct KeyboardEvent : InputEvent {
    uint32_t character{0};
    VirtualKey virt{VirtualKey::None};
    bool isRepeat{false};
};

// The legacy key code: character in bits 0-31, virt in bits 32-39, modifier byte
// (Shift 1, Alt 2, Super 4, Control 8) in bits 40-47.
using LegacyKeyCode = uint64_t;

CButtonState modifiersToButtonState(uint32_t modifiers);
// Buttons and modifiers; the MouseButtonEvent form adds the double click (1024) for
// MouseDown, MouseMove and MouseUp records with a click count above 1.
CButtonState mouseEventToButtonState(const PointerEvent& event);
CButtonState mouseEventToButtonState(const MouseButtonEvent& event);
LegacyKeyCode keyboardEventToKeyCode(const KeyboardEvent& event);

} // namespace LYRGUI
