#pragma once
// A context-menu host that records what the editor asks of it: each menu made (with the
// parameter under the mouse, if any), its items and where it was to pop up. It shows no
// menu; a caller may choose an item afterwards through the recorded target.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "framework/base/implementsimpl.h"
#include "framework/base/interfaceptr.h"
#include "framework/interfaces/icontextmenu.h"

namespace LYR3::Host {

class RecordingContextMenuHost
    : public QIM::ImplementsImpl<QIM::Detail::QueryInterfaceEnd<QIM::Detail::RefCounted>, QIM::Directly<IContextMenuHost>> {
public:
    struct Item {
        std::string name;
        int32_t tag = 0;
        int32_t flags = 0;
        InterfacePtr<IContextMenuTarget> target;
    };
    struct Menu {
        bool hadView = false;
        std::optional<ParamID> parameter;
        std::vector<Item> items;
        int popups = 0;
        int32_t x = 0;
        int32_t y = 0;
    };

    static InterfacePtr<RecordingContextMenuHost> make() {
        return InterfacePtr<RecordingContextMenuHost>::adopt(new RecordingContextMenuHost);
    }

    IHostContextMenu* createContextMenu(IPlugView* view, const ParamID* parameterId) override;

    const std::vector<Menu>& menus() const { return menus_; }
    // Drops the menus and the targets they hold; menus made before write nowhere.
    void clear() {
        menus_.clear();
        ++generation_;
    }

private:
    friend class RecordedMenu;
    RecordingContextMenuHost() = default;
    std::vector<Menu> menus_;
    uint64_t generation_ = 0;
};

} // namespace LYR3::Host
