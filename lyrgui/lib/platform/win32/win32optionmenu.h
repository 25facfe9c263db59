#pragma once
// The native option menu: the entries of an option menu and its sub-menus as a
// Windows pop-up menu at the control, tracked modally; the choice comes back as the
// menu it was made in and its position there.
#include <windows.h>

#include <functional>
#include <memory>
#include <vector>

#include "lyrgui/lib/crect.h"
#include "lyrgui/lib/platform/iplatformbitmap.h"
#include "lyrgui/lib/platform/iplatformoptionmenu.h"
#include "lyrgui/lib/utf8text.h"

namespace LYRGUI {

class IWin32MenuSource;

struct Win32MenuEntry {
    Utf8Text title;
    bool separator{false};
    bool enabled{true};
    bool sectionTitle{false};
    bool checked{false};
    // Owned by the source that gave the entry; null without a sub-menu.
    const IWin32MenuSource* subMenu{nullptr};
    SharedPointer<IPlatformBitmap> icon;
};

// What the native menu reads of an option menu (the control or one of its
// sub-menus).
class IWin32MenuSource {
public:
    enum Style : int32_t {
        kPopupStyle = 0x100,
        kCheckStyle = 0x200,
        kMultipleCheckStyle = 0x400,
    };

    virtual ~IWin32MenuSource() noexcept = default;
    // The menu reported with a choice made in it.
    virtual COptionMenu* getMenu() const = 0;
    virtual int32_t getEntryCount() const = 0;
    virtual Win32MenuEntry getEntry(int32_t index) const = 0;
    virtual int32_t getStyle() const = 0;
    virtual int32_t getPrefixDigits() const = 0;
    virtual int32_t getItemsPerColumn() const = 0;
    virtual int32_t getCurrentIndex() const = 0;
    // The control's rectangle through its global transform, relative to the frame.
    virtual CRect getFrameRect() const = 0;
};

class Win32OptionMenu : public IPlatformOptionMenu {
public:
    // An option menu and its sub-menus as sources. A menu tree that holds itself is
    // cut: sub-menus go at most 16 deep, there are at most 1,024 menus and the ids stay
    // below 65,536 (the command message carries 16 bits); entries beyond show plain.
    static std::unique_ptr<IWin32MenuSource> makeSource(COptionMenu* optionMenu);

    explicit Win32OptionMenu(HWND window) : window(window) {}
    ~Win32OptionMenu() noexcept override;

    void popup(COptionMenu* optionMenu, const Callback& callback) override;
    // The pop-up of a source, as popup does it for the menu the source stands for.
    void popup(const IWin32MenuSource* source, const Callback& callback);

    struct Block {
        const IWin32MenuSource* source;
        int32_t start;
    };
    // Builds one pop-up menu and, depth first, its sub-menus; the id blocks are listed
    // in the order they were given. Null when the menu cannot be made.
    HMENU buildMenu(const IWin32MenuSource& source, int32_t& idCounter, std::vector<Block>& blocks);
    static PlatformOptionMenuResult findEntry(const std::vector<Block>& blocks, int32_t id);
    static std::wstring entryLabel(const Utf8Text& title, int32_t prefixDigits, int32_t position);

    size_t getItemBitmapCount() const { return itemBitmaps.size(); }

private:
    void freeBitmaps();

    HWND window;
    std::vector<HBITMAP> itemBitmaps;
};

} // namespace LYRGUI
