#include "lyrgui/lib/platform/win32/win32optionmenu.h"

#include <algorithm>
#include <cstdio>

#include "lyrgui/lib/platform/win32/win32support.h"

#include "lyrgui/lib/assertion.h"
#include "lyrgui/lib/platform/win32/win32bitmapbase.h"
#include "lyrgui/lib/platform/win32/win32support.h"

namespace LYRGUI {
namespace {

Win32OptionMenu::SourceProvider& sourceProvider()
{
    static Win32OptionMenu::SourceProvider provider;
    return provider;
}

} // namespace

void Win32OptionMenu::setSourceProvider(SourceProvider provider)
{
    sourceProvider() = std::move(provider);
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
    std::unique_ptr<IWin32MenuSource> source;
    if (sourceProvider())
        source = sourceProvider()(optionMenu);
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
    POINT where{static_cast<LONG>(rect.left),
                static_cast<LONG>((source->getStyle() & IWin32MenuSource::kPopupStyle) ? rect.top
                                                                                      : rect.bottom)};
    ClientToScreen(window, &where);

    PlatformOptionMenuResult result;
    int32_t counter = 0;
    std::vector<Block> blocks;
    if (HMENU menu = buildMenu(*source, counter, blocks)) {
        if (TrackPopupMenu(menu, 0, where.x, where.y, 0, window, nullptr)) {
            MSG msg;
            if (PeekMessageW(&msg, window, WM_COMMAND, WM_COMMAND, PM_REMOVE) &&
                HIWORD(msg.wParam) == 0)
                result = findEntry(blocks, LOWORD(msg.wParam));
        }
        freeBitmaps();
        DestroyMenu(menu);
    }
    callback(source->getMenu(), result);
}

PlatformOptionMenuResult Win32OptionMenu::findEntry(const std::vector<Block>& blocks, int32_t id)
{
    for (const Block& block : blocks) {
        const int32_t count = block.source->getEntryCount();
        if (id >= block.start && id < block.start + count)
            return {block.source->getMenu(), id - block.start};
    }
    return {};
}

std::wstring Win32OptionMenu::entryLabel(const Utf8Text& title, int32_t prefixDigits, int32_t position)
{
    const char* format = nullptr;
    switch (prefixDigits) {
    case 2: format = "%1d %s"; break;
    case 3: format = "%02d %s"; break;
    case 4: format = "%03d %s"; break;
    default: return toWide(title.getString());
    }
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
        if (count <= 159 && perColumn >= 1 && p != 1 && (p - 1) % perColumn == 0)
            flags |= MF_MENUBARBREAK;
        if (entry.subMenu) {
            if (HMENU sub = buildMenu(*entry.subMenu, idCounter, blocks)) {
                flags |= MF_POPUP;
                if (multipleCheck && entry.checked)
                    flags |= MF_CHECKED;
                AppendMenuW(menu, flags, reinterpret_cast<UINT_PTR>(sub), label.c_str());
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
                SetMenuItemInfoW(menu, static_cast<UINT>(GetMenuItemCount(menu) - 1), TRUE, &item);
                itemBitmaps.push_back(handle);
            }
        }
    }
    return menu;
}

} // namespace LYRGUI
