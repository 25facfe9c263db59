#include "framework/editor/contextmenutarget.h"

namespace LYR3::UI::LYRGUIAdapter::Detail {

ContextMenuTarget::ContextMenuTarget(LYRGUI::CCommandMenuItem* item, std::weak_ptr<void> alive)
    : item(item), alive(std::move(alive))
{
}

int32_t ContextMenuTarget::executeMenuItem(int32_t)
{
    // The command may reach views and sub-controllers that went with the editor.
    if (item && !alive.expired())
        item->execute();
    return kResultOk;
}

} // namespace LYR3::UI::LYRGUIAdapter::Detail
