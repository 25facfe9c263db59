/*
 * Flattens an editor menu into the sequence of addItem calls a host context menu takes.
 * copyMenuToHost starts at depth 0 and copyItems recurses into submenus, setting each between a
 * start and an end entry with the same title. A submenu "Zoom" holding one command thus gives
 * three calls.
 */
#include "framework/editor/hostmenucopy.h"

#include "framework/base/textfield.h"
#include "framework/editor/contextmenutarget.h"
#include "lyrgui/lib/controls/cmenuitem.h"
#include "lyrgui/lib/controls/coptionmenu.h"

namespace LYR3::UI::LYRGUIAdapter::Detail {

namespace {

HostContextMenuItem record(const LYRGUI::CMenuItem& item, int32_t flags)
{
    HostContextMenuItem entry{};
    // Malformed text leaves the name empty.
    copyToStringTruncated(item.getTitle().getString(), entry.name, kString128Units);
    // Entries share tag 0: a choice is told apart by its target, which ignores the tag.
    entry.tag = 0;
    entry.flags = flags;
    return entry;
}

void copyItems(const LYRGUI::COptionMenu& menu, IHostContextMenu& hostMenu, const std::weak_ptr<void>& alive,
               int depth)
{
    for (const auto& entry : menu.getItems()) {
        LYRGUI::CMenuItem* item = entry.get();
        if (!item)
            continue;
        if (LYRGUI::COptionMenu* submenu = item->getSubmenu()) {
            // Submenus nested deeper than the limit are left out whole, title included, which also
            // bounds the recursion.
            if (depth >= kMaxHostMenuDepth)
                continue;
            const HostContextMenuItem start = record(*item, HostContextMenuItem::kIsGroupStart);
            hostMenu.addItem(&start, nullptr);
            copyItems(*submenu, hostMenu, alive, depth + 1);
            const HostContextMenuItem end = record(*item, HostContextMenuItem::kIsGroupEnd);
            hostMenu.addItem(&end, nullptr);
        } else if (item->isSeparator()) {
            const HostContextMenuItem separator = record(*item, HostContextMenuItem::kIsSeparator);
            // Items that are neither submenu, separator nor command match no branch and are not
            // copied.
            hostMenu.addItem(&separator, nullptr);
        } else if (LYRGUI::CCommandMenuItem* command = item->asCommandMenuItem()) {
            // Its validation makes the check and enabled states fresh.
            command->validate();
            int32_t flags = 0;
            if (command->isChecked())
                flags |= HostContextMenuItem::kIsChecked;
            if (!command->isEnabled())
                flags |= HostContextMenuItem::kIsDisabled;
            const HostContextMenuItem choice = record(*command, flags);
            auto* target = new ContextMenuTarget(command, alive);
            hostMenu.addItem(&choice, target);
            // Gives up the reference held since creation, after addItem has had the chance to take
            // the host's own.
            target->release();
        }
    }
}

} // namespace

void copyMenuToHost(const LYRGUI::COptionMenu& menu, IHostContextMenu& hostMenu, const std::weak_ptr<void>& alive)
{
    copyItems(menu, hostMenu, alive, 0);
}

} // namespace LYR3::UI::LYRGUIAdapter::Detail
