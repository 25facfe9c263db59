#pragma once
// One entry of an option menu: a title with check mark, icon, shortcut, tag and
// sub-menu, or a separator or a section title. A command item adds a command
// identity, its validate and command functions and an optional command target.
// Items are plainly counted objects, not views.
#include <cstdint>
#include <functional>

#include "lyrgui/lib/cbaseobject.h"
#include "lyrgui/lib/cbitmap.h"
#include "lyrgui/lib/sharedpointer.h"
#include "lyrgui/lib/utf8text.h"

namespace LYRGUI {

class CBitmap;
class COptionMenu;
class CCommandMenuItem;

class CMenuItem : public CBaseObject {
public:
    enum Flags : int32_t {
        kNoFlags = 0,
        kDisabled = 1 << 0,
        kTitle = 1 << 1,
        kChecked = 1 << 2,
        kSeparator = 1 << 3,
    };
    // Virtual key numbers from here on are no key.
    static constexpr int32_t kFirstInvalidVirtualKey = 58;

    CMenuItem(const Utf8Text& title, const Utf8Text& keycode = nullptr, int32_t keyModifiers = 0,
              CBitmap* icon = nullptr, int32_t flags = kNoFlags);
    CMenuItem(const Utf8Text& title, int32_t tag);
    CMenuItem(const Utf8Text& title, COptionMenu* submenu, CBitmap* icon = nullptr);
    // Shares the sub-menu and the icon.
    CMenuItem(const CMenuItem& other);
    ~CMenuItem() noexcept override;

    virtual void setTitle(const Utf8Text& title);
    virtual void setSubmenu(COptionMenu* submenu);
    // Clears the virtual key.
    virtual void setKeyCode(const Utf8Text& keyCode, int32_t keyModifiers = 0);
    // Numbers from 58 on store 0.
    virtual void setVirtualKey(int32_t virtualKeyCode, int32_t keyModifiers = 0);
    // Stores the number unchecked.
    virtual void setVirtualKeyCode(int32_t virtualKeyCode, int32_t keyModifiers = 0);
    virtual void setEnabled(bool state = true);
    virtual void setChecked(bool state = true);
    virtual void setTitleFlag(bool state = true);
    virtual void setSeparatorFlag(bool state = true);
    virtual void setIcon(CBitmap* icon);
    virtual void setTag(int32_t tag);

    const Utf8Text& getTitle() const { return title; }
    const Utf8Text& getKeyCode() const { return keyCode; }
    int32_t getKeyModifiers() const { return keyModifiers; }
    int32_t getVirtualKey() const
    {
        return virtualKeyCode >= 0 && virtualKeyCode < kFirstInvalidVirtualKey ? virtualKeyCode : 0;
    }
    int32_t getVirtualKeyCode() const { return virtualKeyCode; }
    COptionMenu* getSubmenu() const { return submenu; }
    CBitmap* getIcon() const { return icon; }
    int32_t getTag() const { return tag; }
    int32_t getFlags() const { return flags; }
    bool isEnabled() const { return !(flags & kDisabled); }
    bool isChecked() const { return (flags & kChecked) != 0; }
    bool isTitle() const { return (flags & kTitle) != 0; }
    bool isSeparator() const { return (flags & kSeparator) != 0; }
    // Neither a separator nor a section title, and enabled.
    bool isSelectable() const { return !(flags & (kDisabled | kTitle | kSeparator)); }

    virtual CCommandMenuItem* asCommandMenuItem() { return nullptr; }

private:
    void setFlag(int32_t bit, bool state);

    Utf8Text title;
    Utf8Text keyCode;
    SharedPointer<COptionMenu> submenu;
    SharedPointer<CBitmap> icon;
    int32_t flags{kNoFlags};
    int32_t keyModifiers{0};
    int32_t virtualKeyCode{0};
    int32_t tag{-1};
};

// An object that validates and carries out commands; the answers are not used.
class IMenuCommandTarget : virtual public IReference {
public:
    virtual bool validateCommandMenuItem(CCommandMenuItem* item) = 0;
    virtual bool onCommandMenuItemSelected(CCommandMenuItem* item) = 0;

protected:
    ~IMenuCommandTarget() noexcept = default;
};

class CCommandMenuItem : public CMenuItem {
public:
    using ValidateFunction = std::function<void(CCommandMenuItem* item)>;
    using SelectedFunction = std::function<void(CCommandMenuItem* item)>;

    struct Desc {
        Utf8Text title{};
        Utf8Text commandCategory{};
        Utf8Text commandName{};
        Utf8Text keycode{};
        SharedPointer<IMenuCommandTarget> target{};
        SharedPointer<CBitmap> icon{};
        int32_t keyModifiers{0};
        int32_t flags{kNoFlags};
        int32_t tag{-1};
    };

    explicit CCommandMenuItem(const Desc& desc);
    explicit CCommandMenuItem(Desc&& desc);
    CCommandMenuItem(const CCommandMenuItem& other);
    ~CCommandMenuItem() noexcept override;

    void setActions(SelectedFunction&& commandFunction,
                    ValidateFunction&& validateFunction = nullptr);
    void setCommandCategory(const Utf8Text& category);
    bool isCommandCategory(const Utf8Text& category) const;
    const Utf8Text& getCommandCategory() const { return commandCategory; }
    void setCommandName(const Utf8Text& name);
    bool isCommandName(const Utf8Text& name) const;
    const Utf8Text& getCommandName() const { return commandName; }
    void setCommandTarget(IMenuCommandTarget* target);
    IMenuCommandTarget* getCommandTarget() const { return target; }

    // The validate function, then the target's validation.
    void validate();
    // The command function, then the target's selection.
    void execute();

    CCommandMenuItem* asCommandMenuItem() override { return this; }

private:
    ValidateFunction validateFunction;
    SelectedFunction selectedFunction;
    Utf8Text commandCategory;
    Utf8Text commandName;
    SharedPointer<IMenuCommandTarget> target;
};

} // namespace LYRGUI
