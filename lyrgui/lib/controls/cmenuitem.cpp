/*
 * Stores what a menu entry shows and triggers, and runs the callbacks of command items. A shortcut
 * is held either as key text or as a virtual key number; both number setters go through
 * setKeyCode, so setting one form clears the other. In a command item, validate and execute call
 * the stored function first and then the target, which is read only once the function has
 * returned.
 */
#include "lyrgui/lib/controls/cmenuitem.h"

#include "lyrgui/lib/cbitmap.h"
#include "lyrgui/lib/controls/coptionmenu.h"

namespace LYRGUI {

CMenuItem::CMenuItem(const Utf8Text& title, const Utf8Text& keycode, int32_t keyModifiers,
                     CBitmap* icon, int32_t flags)
    : title(title), keyCode(keycode), icon(icon), flags(flags), keyModifiers(keyModifiers)
{
}

CMenuItem::CMenuItem(const Utf8Text& title, int32_t tag) : title(title), tag(tag) {}

CMenuItem::CMenuItem(const Utf8Text& title, COptionMenu* submenu, CBitmap* icon)
    : title(title), submenu(submenu), icon(icon)
{
}

CMenuItem::CMenuItem(const CMenuItem& other)
    : CBaseObject(other), title(other.title), submenu(other.submenu), icon(other.icon),
      flags(other.flags), tag(other.tag)
{
    // Replays the shortcut in the form the source uses. A nonzero number takes the unchecked
    // setter, so 60 stored through setVirtualKeyCode survives the copy, where setVirtualKey would
    // turn it into 0.
    if (other.virtualKeyCode != 0)
        setVirtualKeyCode(other.virtualKeyCode, other.keyModifiers);
    else
        setKeyCode(other.keyCode, other.keyModifiers);
}

CMenuItem::~CMenuItem() noexcept = default;

void CMenuItem::setTitle(const Utf8Text& newTitle) { title = newTitle; }

void CMenuItem::setSubmenu(COptionMenu* menu)
{
    if (menu != submenu.get())
        submenu = menu;
}

void CMenuItem::setKeyCode(const Utf8Text& newKeyCode, int32_t modifiers)
{
    keyCode = newKeyCode;
    keyModifiers = modifiers;
    virtualKeyCode = 0;
}

void CMenuItem::setVirtualKey(int32_t code, int32_t modifiers)
{
    // Has to come first: setKeyCode resets virtualKeyCode to 0 and would wipe a number stored
    // before it.
    setKeyCode(nullptr, modifiers);
    // 57 is kept and 58 becomes 0. The key text is already gone by then, so a rejected number
    // leaves neither form set, only the modifiers.
    virtualKeyCode = code < kFirstInvalidVirtualKey ? code : 0;
}

void CMenuItem::setVirtualKeyCode(int32_t code, int32_t modifiers)
{
    setKeyCode(nullptr, modifiers);
    virtualKeyCode = code;
}

void CMenuItem::setFlag(int32_t bit, bool state)
{
    // Other bits stay as they are: with flags at 4 (checked), setting kDisabled gives 5 and
    // clearing it gives 4 again.
    if (state)
        flags |= bit;
    else
        flags &= ~bit;
}

// The bit records the opposite state, hence the negation.
void CMenuItem::setEnabled(bool state) { setFlag(kDisabled, !state); }
void CMenuItem::setChecked(bool state) { setFlag(kChecked, state); }
void CMenuItem::setTitleFlag(bool state) { setFlag(kTitle, state); }
void CMenuItem::setSeparatorFlag(bool state) { setFlag(kSeparator, state); }

void CMenuItem::setIcon(CBitmap* newIcon)
{
    if (newIcon != icon.get())
        icon = newIcon;
}

void CMenuItem::setTag(int32_t newTag) { tag = newTag; }

CCommandMenuItem::CCommandMenuItem(const Desc& desc)
    : CMenuItem(desc.title, desc.keycode, desc.keyModifiers, desc.icon, desc.flags),
      commandCategory(desc.commandCategory), commandName(desc.commandName), target(desc.target)
{
    // The base constructor used here takes no tag and leaves it at -1.
    setTag(desc.tag);
}

// The base part is built first and takes title and key text by const reference, so these are
// copied; only category, name and target are moved out.
CCommandMenuItem::CCommandMenuItem(Desc&& desc)
    : CMenuItem(desc.title, desc.keycode, desc.keyModifiers, desc.icon, desc.flags),
      commandCategory(std::move(desc.commandCategory)), commandName(std::move(desc.commandName)),
      target(std::move(desc.target))
{
    setTag(desc.tag);
}

CCommandMenuItem::CCommandMenuItem(const CCommandMenuItem& other)
    : CMenuItem(other), validateFunction(other.validateFunction),
      selectedFunction(other.selectedFunction), commandCategory(other.commandCategory),
      commandName(other.commandName), target(other.target)
{
}

CCommandMenuItem::~CCommandMenuItem() noexcept = default;

void CCommandMenuItem::setActions(SelectedFunction&& commandFunction,
                                  ValidateFunction&& validate)
{
    // Both are replaced together, so leaving out the second argument drops an earlier validate
    // function.
    selectedFunction = std::move(commandFunction);
    validateFunction = std::move(validate);
}

void CCommandMenuItem::setCommandCategory(const Utf8Text& category) { commandCategory = category; }

bool CCommandMenuItem::isCommandCategory(const Utf8Text& category) const
{
    return commandCategory == category;
}

void CCommandMenuItem::setCommandName(const Utf8Text& name) { commandName = name; }

bool CCommandMenuItem::isCommandName(const Utf8Text& name) const { return commandName == name; }

void CCommandMenuItem::setCommandTarget(IMenuCommandTarget* newTarget)
{
    if (newTarget != target.get())
        target = newTarget;
}

void CCommandMenuItem::validate()
{
    SharedPointer<CCommandMenuItem> self(this);
    if (validateFunction)
        validateFunction(this);
    // The function may have replaced the target; hold the one asked.
    if (SharedPointer<IMenuCommandTarget> t = target)
        t->validateCommandMenuItem(this);
}

void CCommandMenuItem::execute()
{
    // The command may remove the item from its menu.
    SharedPointer<CCommandMenuItem> self(this);
    if (selectedFunction)
        selectedFunction(this);
    // Read after the function has run, so a target set by it is the one told. The local pointer
    // keeps that target alive if the item switches to another during the call.
    if (SharedPointer<IMenuCommandTarget> t = target)
        t->onCommandMenuItemSelected(this);
}

} // namespace LYRGUI
