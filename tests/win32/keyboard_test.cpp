// Windows virtual keys to the library's key codes, and the characters keys type.
#include "lyrgui/lib/platform/win32/win32keyboard.h"
#include "tests/win32/win32test.h"

namespace LYRGUI::Win32Test {
namespace {

using KeyboardTest = Win32Test;

// The tests call the free keyboard functions directly, without a window or a message. A virtual
// key can take two ways: to a key code, which makes a key-down event, or to a character. Letters
// and digits have only the character, keys such as Return and F1 only the code, and Space has
// both.
TEST_F(KeyboardTest, VirtualKeysMapToKeyCodes)
{
    // The rows ending in None are keys without a code of their own. Virtual keys for letters and
    // digits equal their ASCII capitals and digits, so 'A' and '7' serve as keys here.
    const struct {
        WPARAM key;
        VirtualKey code;
    } cases[] = {
        {VK_BACK, VirtualKey::Back},         {VK_TAB, VirtualKey::Tab},
        {VK_CLEAR, VirtualKey::Clear},       {VK_RETURN, VirtualKey::Return},
        {VK_SHIFT, VirtualKey::ShiftModifier}, {VK_CONTROL, VirtualKey::ControlModifier},
        {VK_MENU, VirtualKey::AltModifier},  {VK_PAUSE, VirtualKey::Pause},
        {VK_ESCAPE, VirtualKey::Escape},     {VK_SPACE, VirtualKey::Space},
        {VK_PRIOR, VirtualKey::PageUp},      {VK_NEXT, VirtualKey::PageDown},
        {VK_END, VirtualKey::End},           {VK_HOME, VirtualKey::Home},
        {VK_LEFT, VirtualKey::Left},         {VK_UP, VirtualKey::Up},
        {VK_RIGHT, VirtualKey::Right},       {VK_DOWN, VirtualKey::Down},
        {VK_SELECT, VirtualKey::Select},     {VK_PRINT, VirtualKey::Print},
        {VK_SNAPSHOT, VirtualKey::Snapshot}, {VK_INSERT, VirtualKey::Insert},
        {VK_DELETE, VirtualKey::Delete},     {VK_HELP, VirtualKey::Help},
        {VK_NUMPAD0, VirtualKey::NumPad0},   {VK_NUMPAD9, VirtualKey::NumPad9},
        {VK_MULTIPLY, VirtualKey::Multiply}, {VK_ADD, VirtualKey::Add},
        {VK_SEPARATOR, VirtualKey::Separator}, {VK_SUBTRACT, VirtualKey::Subtract},
        {VK_DECIMAL, VirtualKey::Decimal},   {VK_DIVIDE, VirtualKey::Divide},
        {VK_F1, VirtualKey::F1},             {VK_F12, VirtualKey::F12},
        {VK_NUMLOCK, VirtualKey::NumLock},   {VK_SCROLL, VirtualKey::Scroll},
        {VK_OEM_PLUS, VirtualKey::Equals},   {VK_OEM_MINUS, VirtualKey::None},
        {VK_EXECUTE, VirtualKey::None},      {'A', VirtualKey::None},
        {'7', VirtualKey::None},             {VK_F13, VirtualKey::None},
    };
    for (const auto& c : cases)
        EXPECT_EQ(virtualKeyToKeyCode(c.key), c.code) << "key " << c.key;
}

TEST_F(KeyboardTest, TranslationGivesKeyDownsOnlyForKeysWithACode)
{
    // A key without a code gives no event at all, rather than an event holding VirtualKey::None.
    EXPECT_FALSE(translateVirtualKey('A').has_value());
    const auto event = translateVirtualKey(VK_RETURN);
    ASSERT_TRUE(event.has_value());
    EXPECT_EQ(event->type, EventType::KeyDown);
    EXPECT_EQ(event->virt, VirtualKey::Return);
    // The event leaves the character at 0; virtualKeyToCharacter() is the separate source for it.
    EXPECT_EQ(event->character, 0u);
    EXPECT_FALSE(event->isRepeat);
}

TEST_F(KeyboardTest, ControlCharactersTravelByKeyCodeAlone)
{
    // Return, Escape, Tab and Backspace map to control characters; a key-down
    // without a character is what menus look for.
    for (WPARAM key : {VK_RETURN, VK_ESCAPE, VK_TAB, VK_BACK})
        EXPECT_EQ(virtualKeyToCharacter(key), 0u) << "key " << key;
    // The key is named by its capital, but without Shift it types the small letter. F1 types
    // nothing and gives 0, the same answer as the control characters above.
    EXPECT_EQ(virtualKeyToCharacter('A'), static_cast<uint32_t>('a'));
    EXPECT_EQ(virtualKeyToCharacter('7'), static_cast<uint32_t>('7'));
    EXPECT_EQ(virtualKeyToCharacter(VK_SPACE), static_cast<uint32_t>(' '));
    EXPECT_EQ(virtualKeyToCharacter(VK_F1), 0u);
}

} // namespace
} // namespace LYRGUI::Win32Test
