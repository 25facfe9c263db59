#include "lyrgui/lib/events.h"

#include "lyrgui/lib/platform/iplatformfactory.h"
#include "lyrgui/lib/platform/platformfactory.h"

namespace LYRGUI {
namespace {
// UI thread only; lives for the whole process and is never reset.
uint64_t gEventIdCounter = 0;
} // namespace

Event& Event::init(Event& event)
{
    event.type = EventType::Unknown;
    event.id = ++gEventIdCounter;
    IPlatformFactory* factory = getPlatformFactory();
    event.timestamp = factory ? factory->getTicks() : 0;
    event.flags = 0;
    return event;
}

CButtonState modifiersToButtonState(uint32_t modifiers)
{
    int32_t state = 0;
    if (modifiers & ModifierKey::Control)
        state |= CButtonState::kControl;
    if (modifiers & ModifierKey::Shift)
        state |= CButtonState::kShift;
    if (modifiers & ModifierKey::Alt)
        state |= CButtonState::kAlt;
    return state;
}

CButtonState mouseEventToButtonState(const PointerEvent& event)
{
    int32_t state = modifiersToButtonState(event.modifiers);
    if (event.buttonState & MouseButton::Left)
        state |= CButtonState::kLeft;
    if (event.buttonState & MouseButton::Right)
        state |= CButtonState::kRight;
    if (event.buttonState & MouseButton::Middle)
        state |= CButtonState::kMiddle;
    if (event.buttonState & MouseButton::Fourth)
        state |= CButtonState::kFourth;
    if (event.buttonState & MouseButton::Fifth)
        state |= CButtonState::kFifth;
    return state;
}

CButtonState mouseEventToButtonState(const MouseButtonEvent& event)
{
    int32_t state = mouseEventToButtonState(static_cast<const PointerEvent&>(event));
    // The record type decides, not the record's class.
    if ((event.type == EventType::MouseDown || event.type == EventType::MouseMove ||
         event.type == EventType::MouseUp) &&
        event.clickCount > 1)
        state |= CButtonState::kDoubleClick;
    return state;
}

LegacyKeyCode keyboardEventToKeyCode(const KeyboardEvent& event)
{
    LegacyKeyCode code = event.character;
    const auto virt = static_cast<int32_t>(event.virt);
    if (virt > 0 && virt < 58)
        code |= static_cast<LegacyKeyCode>(virt) << 32;
    uint64_t modifiers = 0;
    if (event.modifiers & ModifierKey::Shift)
        modifiers |= 1;
    if (event.modifiers & ModifierKey::Alt)
        modifiers |= 2;
    if (event.modifiers & ModifierKey::Super)
        modifiers |= 4;
    if (event.modifiers & ModifierKey::Control)
        modifiers |= 8;
    code |= modifiers << 40;
    return code;
}

} // namespace LYRGUI
