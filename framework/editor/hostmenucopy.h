#pragma once
// The editor's context menu as items of the host's: sub-menus between a group start
// and a group end of their title, separators, and command items with their check and
// enabled states and a target that runs them. Other items are left out.
#include <memory>

#include "framework/interfaces/icontextmenu.h"

namespace LYRGUI {
class COptionMenu;
}

namespace LYR3::UI::LYRGUIAdapter::Detail {

// Sub-menus nested deeper than this (a menu inside itself) are not followed.
constexpr int kMaxHostMenuDepth = 16;

// The targets' commands run only while alive can be locked.
void copyMenuToHost(const LYRGUI::COptionMenu& menu, IHostContextMenu& hostMenu, const std::weak_ptr<void>& alive);

} // namespace LYR3::UI::LYRGUIAdapter::Detail
