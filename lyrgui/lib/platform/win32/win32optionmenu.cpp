/*
 * Shows an option menu as a Windows pop-up and reports the choice. popup wraps the menu tree in
 * sources, builds nested native menus from them, runs the modal loop and turns the chosen command
 * id back into a menu and an index. Ids are handed out in blocks, one per menu, and the list of
 * blocks is what links a native id to its source, so the sources must outlive the loop and the
 * lookup. Bitmaps made for the entries collect in itemBitmaps until the pop-up closes.
 */
#include "lyrgui/lib/platform/win32/win32optionmenu.h"

#include <algorithm>
#include <cstdio>

#include "lyrgui/lib/assertion.h"
#include "lyrgui/lib/cframe.h"
#include "lyrgui/lib/controls/coptionmenu.h"
#include "lyrgui/lib/platform/win32/win32bitmapbase.h"
#include "lyrgui/lib/platform/win32/win32support.h"

namespace LYRGUI {
namespace {

// The system refuses to nest menus much deeper (30 levels).
constexpr int32_t kMaxSubMenuDepth = 16;
constexpr int32_t kIdLimit = 0x10000;
// Well below the per-process quota of window system objects.
constexpr int32_t kMenuLimit = 1024;

// What is left for the whole tree, shared by reference through all the constructors. Depth alone
// would not bound the work: a menu whose two entries both open itself would give 2^17 - 1 =
// 131,071 sources down to depth 16, where the menu count stops at 1,024.
struct SourceBudget {
    int32_t ids{kIdLimit};
    int32_t menus{kMenuLimit};
};

// One option menu as the native menu reads it. The sources of its sub-menus are made
// with it, depth first in entry order, as the menu's ids are given. The menus and
// their entry counts are held for the pop-up: a timer in the menu's loop may change
// the tree, and the choice is then looked up in the tree that was shown.
class OptionMenuSource : public IWin32MenuSource {
public:
    OptionMenuSource(COptionMenu* menu, int32_t depth, SourceBudget& budget)
        : menu(menu), count(std::max(menu->getNbEntries(), 0))
    {
        // Taken before the sub-menus are visited, so that each nested check sees what its parents
        // and earlier siblings have used.
        budget.ids -= count;
        budget.menus -= 1;
        subMenus.resize(static_cast<size_t>(count));
        for (int32_t i = 0; i < count; ++i) {
            CMenuItem* item = menu->getEntry(i);
            COptionMenu* sub = item && !item->isSeparator() ? item->getSubmenu() : nullptr;
            // A sub-menu over one of the limits leaves its slot null, and getEntry then gives the
            // entry without a sub-menu. With 100 ids left, 100 entries still fit and 101 do not.
            if (sub && depth < kMaxSubMenuDepth && budget.menus > 0 &&
                std::max(sub->getNbEntries(), 0) <= budget.ids)
                subMenus[static_cast<size_t>(i)] = std::make_unique<OptionMenuSource>(sub, depth + 1, budget);
        }
    }

    COptionMenu* getMenu() const override { return menu; }
    int32_t getEntryCount() const override { return count; }

    Win32MenuEntry getEntry(int32_t index) const override
    {
        Win32MenuEntry entry;
        // An entry the menu no longer gives becomes a separator, so count and the ids that rest on
        // it still hold.
        CMenuItem* item = index < count ? menu->getEntry(index) : nullptr;
        if (!item) {
            entry.separator = true;
            return entry;
        }
        entry.title = item->getTitle();
        entry.separator = item->isSeparator();
        entry.enabled = item->isEnabled();
        entry.sectionTitle = item->isTitle();
        entry.checked = item->isChecked();
        entry.subMenu = subMenus[static_cast<size_t>(index)].get();
        if (CBitmap* icon = item->getIcon())
            entry.icon = icon->getPlatformBitmap();
        return entry;
    }

    int32_t getStyle() const override { return menu->getStyle(); }
    int32_t getPrefixDigits() const override { return menu->getPrefixDigits(); }
    int32_t getItemsPerColumn() const override { return menu->getItemsPerColumn(); }
    int32_t getCurrentIndex() const override { return menu->getCurrentIndex(true); }

    CRect getFrameRect() const override
    {
        CRect r = menu->getGlobalTransform().transform(menu->getViewRect());
        if (const CFrame* frame = menu->getFrame())
            r.offset(-frame->getViewRect().left, -frame->getViewRect().top);
        return r;
    }

private:
    SharedPointer<COptionMenu> menu;
    int32_t count;
    std::vector<std::unique_ptr<OptionMenuSource>> subMenus;
};

} // namespace

std::unique_ptr<IWin32MenuSource> Win32OptionMenu::makeSource(COptionMenu* optionMenu)
{
    if (!optionMenu || optionMenu->getNbEntries() >= kIdLimit)
        return nullptr;
    SourceBudget budget;
    return std::make_unique<OptionMenuSource>(optionMenu, 0, budget);
}

Win32OptionMenu::~Win32OptionMenu() noexcept { freeBitmaps(); }

void Win32OptionMenu::freeBitmaps()
{
    for (HBITMAP bitmap : itemBitmaps)
        DeleteObject(bitmap);
    itemBitmaps.clear();
}

void Win32OptionMenu::popup(COptionMenu* optionMenu, const Callback& callback)
{
    if (!optionMenu || !callback) {
        reportAssertion("lyrgui/lib/platform/win32/win32optionmenu", LYRGUI_STRINGIFY(__LINE__),
                        "optionMenu && callback", "arguments are required");
        return;
    }
    const std::unique_ptr<IWin32MenuSource> source = makeSource(optionMenu);
    if (!source) {
        callback(optionMenu, {});
        return;
    }
    popup(source.get(), callback);
}

void Win32OptionMenu::popup(const IWin32MenuSource* source, const Callback& callback)
{
    if (!source || !callback) {
        reportAssertion("lyrgui/lib/platform/win32/win32optionmenu", LYRGUI_STRINGIFY(__LINE__),
                        "optionMenu && callback", "arguments are required");
        return;
    }
    const CRect rect = source->getFrameRect();
    // Client coordinates until ClientToScreen, since TrackPopupMenu wants screen coordinates. The
    // menu opens at the control's top edge with kPopupStyle, otherwise at its bottom edge.
    POINT where{static_cast<LONG>(rect.left),
                static_cast<LONG>((source->getStyle() & IWin32MenuSource::kPopupStyle) ? rect.top
                                                                                      : rect.bottom)};
    ClientToScreen(window, &where);

    PlatformOptionMenuResult result;
    int32_t counter = 0;
    std::vector<Block> blocks;
    if (HMENU menu = buildMenu(*source, counter, blocks)) {
        // Without TPM_RETURNCMD the return value does not tell the choice, which is posted to the
        // window as WM_COMMAND and taken from the queue here. A dismissed menu posts nothing and
        // leaves result empty.
        if (TrackPopupMenu(menu, 0, where.x, where.y, 0, window, nullptr)) {
            MSG msg;
            if (PeekMessageW(&msg, window, WM_COMMAND, WM_COMMAND, PM_REMOVE) &&
                HIWORD(msg.wParam) == 0)
                result = findEntry(blocks, LOWORD(msg.wParam));
        }
        // A menu does not delete the bitmaps set on its items, so they are freed apart from it.
        // DestroyMenu takes the attached sub-menus along.
        freeBitmaps();
        DestroyMenu(menu);
    }
    callback(source->getMenu(), result);
}

// Finds the block whose range holds the id. With a root of 3 entries at start 0 and a sub-menu of
// 2 at start 3, id 4 gives index 1 of the sub-menu. An id in no block gives an empty result.
PlatformOptionMenuResult Win32OptionMenu::findEntry(const std::vector<Block>& blocks, int32_t id)
{
    for (const Block& block : blocks) {
        const int32_t count = block.source->getEntryCount();
        if (id >= block.start && id < block.start + count)
            return {block.source->getMenu(), id - block.start};
    }
    return {};
}

// Pads the position to one digit less than prefixDigits: "Sine" at position 7 reads "7 Sine" for
// 2, "07 Sine" for 3 and "007 Sine" for 4. Other values leave the title alone.
std::wstring Win32OptionMenu::entryLabel(const Utf8Text& title, int32_t prefixDigits, int32_t position)
{
    const char* format = nullptr;
    switch (prefixDigits) {
    case 2: format = "%1d %s"; break;
    case 3: format = "%02d %s"; break;
    case 4: format = "%03d %s"; break;
    default: return toWide(title.getString());
    }
    // This call only measures. Its result leaves out the terminator, hence the extra byte that the
    // resize drops again.
    const int n = std::snprintf(nullptr, 0, format, position, title.getString().c_str());
    if (n < 0)
        return toWide(title.getString());
    std::string label(static_cast<size_t>(n) + 1, '\0');
    std::snprintf(label.data(), label.size(), format, position, title.getString().c_str());
    label.resize(static_cast<size_t>(n));
    return toWide(label);
}

HMENU Win32OptionMenu::buildMenu(const IWin32MenuSource& source, int32_t& idCounter,
                                 std::vector<Block>& blocks)
{
    HMENU menu = CreatePopupMenu();
    if (!menu)
        return nullptr;
    MENUINFO info = {};
    info.cbSize = sizeof(info);
    info.fMask = MIM_STYLE;
    info.dwStyle = MNS_CHECKORBMP;
    SetMenuInfo(menu, &info);

    const int32_t count = std::max(source.getEntryCount(), 0);
    // The whole block is reserved before a sub-menu is built, so this menu's ids stay contiguous
    // and an id minus start is the entry's index. Separators and entries with a sub-menu use up an
    // id too.
    const int32_t start = idCounter;
    idCounter += count;
    blocks.push_back({&source, start});

    const int32_t style = source.getStyle();
    const int32_t perColumn = source.getItemsPerColumn();
    const bool multipleCheck = (style & IWin32MenuSource::kMultipleCheckStyle) != 0;
    const bool checkStyle = (style & IWin32MenuSource::kCheckStyle) != 0;
    for (int32_t i = 0; i < count; ++i) {
        const int32_t p = i + 1;
        const Win32MenuEntry entry = source.getEntry(i);
        if (entry.separator) {
            AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
            continue;
        }
        const std::wstring label = entryLabel(entry.title, source.getPrefixDigits(), p);
        UINT flags = 0;
        // With 10 entries per column, p 11, 21 and so on start a new one. Menus of 160 entries or
        // more get no breaks.
        if (count <= 159 && perColumn >= 1 && p != 1 && (p - 1) % perColumn == 0)
            flags |= MF_MENUBARBREAK;
        if (entry.subMenu) {
            if (HMENU sub = buildMenu(*entry.subMenu, idCounter, blocks)) {
                flags |= MF_POPUP;
                if (multipleCheck && entry.checked)
                    flags |= MF_CHECKED;
                // Once appended, the sub-menu belongs to this menu and is destroyed with it; one
                // that was not taken has to go here.
                if (!AppendMenuW(menu, flags, reinterpret_cast<UINT_PTR>(sub), label.c_str()))
                    DestroyMenu(sub);
            }
            continue;
        }
        if (!entry.enabled)
            flags |= MF_GRAYED;
        if (entry.sectionTitle)
            flags |= MF_DISABLED;
        if ((multipleCheck && entry.checked) ||
            (!multipleCheck && checkStyle && i == source.getCurrentIndex()))
            flags |= MF_CHECKED;
        AppendMenuW(menu, flags, static_cast<UINT_PTR>(start + i), label.c_str());
        if (auto* bitmap = dynamic_cast<Win32BitmapBase*>(entry.icon.get())) {
            if (HBITMAP handle = bitmap->createHBitmap()) {
                MENUITEMINFOW item = {};
                item.cbSize = sizeof(item);
                item.fMask = MIIM_BITMAP;
                item.hbmpItem = handle;
                // Addressed as the last item, since i is no longer the native position once an
                // entry whose sub-menu could not be built has been left out.
                SetMenuItemInfoW(menu, static_cast<UINT>(GetMenuItemCount(menu) - 1), TRUE, &item);
                itemBitmaps.push_back(handle);
            }
        }
    }
    return menu;
}

} // namespace LYRGUI
