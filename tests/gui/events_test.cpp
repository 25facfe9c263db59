// Event records: initialisation and the conversions to the older forms.
#include <gtest/gtest.h>

#include "lyrgui/lib/events.h"
#include "tests/gui/support/guitest.h"

namespace LYRGUI::TestPlatform {
namespace {

using EventsTest = GuiTest;

// Checks how event records are set up and how they turn into the older button state and packed key
// code. The conversions are run from tables: each row fills a freshly initialised event and
// compares one number. Event::init has to come before the fields are filled, because it puts type
// and flags back. The last test pins the enum numbers, which the packed key code stores as they
// are.
TEST_F(EventsTest, InitGivesConsecutiveIdsTheTickCountAndNoFlags)
{
    MouseButtonEvent first;
    // Set beforehand to show that init overwrites fields already in use.
    first.type = EventType::MouseDown;
    first.flags = 7;
    Event::init(first);
    // Moves the fake clock between the two calls, so the timestamps differ by exactly 25.
    platform().advance(25);
    KeyboardEvent second;
    Event::init(second);
    // Mouse and keyboard events draw their ids from the same counter.
    EXPECT_EQ(second.id, first.id + 1);
    // Only a lower bound, since ids may already have been handed out before this test.
    EXPECT_GE(first.id, 1u);
    EXPECT_EQ(first.type, EventType::Unknown);
    EXPECT_EQ(first.flags, 0u);
    EXPECT_EQ(first.timestamp, TestPlatformFactory::kStartTicks);
    EXPECT_EQ(second.timestamp, TestPlatformFactory::kStartTicks + 25);
    first.consume();
    EXPECT_TRUE(first.isConsumed());
}

TEST_F(EventsTest, MouseEventsToButtonState)
{
    struct Case {
        const char* name;
        EventType type;
        uint32_t buttons;
        uint32_t modifiers;
        int32_t clicks;
        int32_t expected;
    };
    // Two clicks add the double click flag on a mouse down or a move, but not on an enter. Super
    // has no counterpart in the button state and is dropped.
    const Case cases[] = {
        {"double click down", EventType::MouseDown, MouseButton::Left, 0, 2, CButtonState::kLeft | CButtonState::kDoubleClick},
        {"double click move", EventType::MouseMove, MouseButton::Left, 0, 2, CButtonState::kLeft | CButtonState::kDoubleClick},
        {"enter ignores clicks", EventType::MouseEnter, MouseButton::Left, 0, 2, CButtonState::kLeft},
        {"single click up", EventType::MouseUp, MouseButton::Right, 0, 1, CButtonState::kRight},
        {"fourth with shift", EventType::MouseDown, MouseButton::Fourth, ModifierKey::Shift, 1, CButtonState::kFourth | CButtonState::kShift},
        {"fifth middle", EventType::MouseDown, MouseButton::Fifth | MouseButton::Middle, 0, 1, CButtonState::kFifth | CButtonState::kMiddle},
        {"modifiers", EventType::MouseMove, 0, ModifierKey::Control | ModifierKey::Alt | ModifierKey::Super, 0,
         CButtonState::kControl | CButtonState::kAlt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MouseButtonEvent e;
        Event::init(e);
        // After init, which would set the type back to Unknown and so lose the double click.
        e.type = c.type;
        e.buttonState = c.buttons;
        e.modifiers = c.modifiers;
        e.clickCount = c.clicks;
        EXPECT_EQ(static_cast<int32_t>(mouseEventToButtonState(e)), c.expected);
        // A plain pointer record has no clicks to count.
        EXPECT_EQ(static_cast<int32_t>(mouseEventToButtonState(static_cast<const PointerEvent&>(e))),
                  c.expected & ~CButtonState::kDoubleClick);
    }
}

// Super alone gives an empty state, not an error.
TEST_F(EventsTest, ModifiersToButtonStateDropsSuper)
{
    EXPECT_EQ(static_cast<int32_t>(modifiersToButtonState(ModifierKey::Super)), 0);
    EXPECT_EQ(static_cast<int32_t>(modifiersToButtonState(ModifierKey::Shift | ModifierKey::Control)),
              CButtonState::kShift | CButtonState::kControl);
    EXPECT_EQ(static_cast<int32_t>(modifiersToButtonState(ModifierKey::Alt)), CButtonState::kAlt);
}

// The character fills the low 32 bits, the virtual key starts at bit 32 and the modifiers at bit
// 40. Equals is 57 and Alt with Super is 6, which gives (57 << 32) | (6 << 40).
TEST_F(EventsTest, KeyboardEventsPackIntoTheLegacyKeyCode)
{
    struct Case {
        uint32_t character;
        int32_t virt;
        uint32_t modifiers;
        uint64_t expected;
    };
    // Virtual keys 58 and -3 lie outside the range that is packed and count as none, while 57
    // still goes in. 0x1F600 shows that characters beyond 16 bits are kept whole.
    const Case cases[] = {
        {97, 0, ModifierKey::Shift | ModifierKey::Control, 97ull | (9ull << 40)},
        {97, 58, 0, 97ull},
        {0, static_cast<int32_t>(VirtualKey::Return), 0, 4ull << 32},
        {0, static_cast<int32_t>(VirtualKey::Equals), ModifierKey::Alt | ModifierKey::Super,
         (57ull << 32) | (6ull << 40)},
        {0x1F600, -3, 0, 0x1F600ull},
    };
    for (const Case& c : cases) {
        KeyboardEvent e;
        Event::init(e);
        e.type = EventType::KeyDown;
        e.character = c.character;
        // The cast lets the table hold numbers that no key has.
        e.virt = static_cast<VirtualKey>(c.virt);
        e.modifiers = c.modifiers;
        EXPECT_EQ(keyboardEventToKeyCode(e), c.expected) << c.character << "/" << c.virt;
    }
}

// Renumbering an enum would compile unnoticed yet change the packed key codes, so values are
// spot-checked along each list.
TEST_F(EventsTest, TypeAndKeyNumbersAreTheLibraryWideOnes)
{
    EXPECT_EQ(static_cast<int>(EventType::MouseWheel), 7);
    EXPECT_EQ(static_cast<int>(EventType::KeyDown), 10);
    EXPECT_EQ(static_cast<int>(VirtualKey::Tab), 2);
    EXPECT_EQ(static_cast<int>(VirtualKey::Enter), 19);
    EXPECT_EQ(static_cast<int>(VirtualKey::NumPad0), 24);
    EXPECT_EQ(static_cast<int>(VirtualKey::F1), 40);
    EXPECT_EQ(static_cast<int>(VirtualKey::ShiftModifier), 54);
    EXPECT_EQ(EventFlags::NoFollowUpEvents, 4u);
}

} // namespace
} // namespace LYRGUI::TestPlatform
