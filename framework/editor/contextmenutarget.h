#pragma once
// What the host runs when one of the editor's items in its context menu is chosen:
// the item's command. The host may keep the target past the editor's end; from then
// on it does nothing.
#include <memory>

#include "framework/base/implementsimpl.h"
#include "framework/interfaces/icontextmenu.h"
#include "lyrgui/lib/controls/cmenuitem.h"

namespace LYR3::UI::LYRGUIAdapter::Detail {

class ContextMenuTarget : public QIM::ImplementsImpl<QIM::Detail::QueryInterfaceEnd<QIM::Detail::RefCounted>,
                                                     QIM::Directly<IContextMenuTarget>> {
public:
    // The item runs only while alive can be locked.
    ContextMenuTarget(LYRGUI::CCommandMenuItem* item, std::weak_ptr<void> alive);

    int32_t executeMenuItem(int32_t tag) override;

protected:
    ~ContextMenuTarget() override = default;

private:
    LYRGUI::SharedPointer<LYRGUI::CCommandMenuItem> item;
    std::weak_ptr<void> alive;
};

} // namespace LYR3::UI::LYRGUIAdapter::Detail
