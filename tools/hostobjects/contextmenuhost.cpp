/*
 * Makes menus for an editor and records what it does with them. The host owns the records; each
 * menu object holds a reference to the host and finds its record afresh on every call, so it works
 * as long as the host has not been cleared since.
 */
#include "tools/hostobjects/contextmenuhost.h"

#include "framework/base/textconvert.h"

namespace LYR3::Host {

// One made menu: it writes into its host's record, found by index and the host's
// generation, so a menu the editor keeps past the host's clear() writes nowhere.
class RecordedMenu
    : public QIM::ImplementsImpl<QIM::Detail::QueryInterfaceEnd<QIM::Detail::RefCounted>, QIM::Directly<IHostContextMenu>> {
public:
    // The generation is read through host_, as the parameter has been moved from by then; this
    // relies on host_ being declared before generation_.
    RecordedMenu(InterfacePtr<RecordingContextMenuHost> host, size_t index)
        : host_(std::move(host)), index_(index), generation_(host_->generation_) {}

    int32_t addItem(const HostContextMenuItem* item, IContextMenuTarget* target) override {
        RecordingContextMenuHost::Menu* menu = record();
        if (!item || !menu)
            return kInvalidArgument;
        // A name that fails to convert is recorded as empty, and the item is still kept with its
        // tag, flags and target.
        menu->items.push_back({utf16ToUtf8(item->name, 128).value_or(std::string()), item->tag, item->flags,
                               InterfacePtr<IContextMenuTarget>::share(target)});
        return kResultOk;
    }
    int32_t popup(int32_t x, int32_t y) override {
        RecordingContextMenuHost::Menu* menu = record();
        if (!menu)
            return kResultFalse;
        ++menu->popups;
        menu->x = x;
        menu->y = y;
        return kResultOk;
    }

private:
    // The index alone would not do: after a clear, a new menu takes index 0 again, and an old menu
    // with index 0 would write into it. The pointer is not kept between calls, because adding a
    // menu can move the vector's elements.
    RecordingContextMenuHost::Menu* record() const {
        return generation_ == host_->generation_ && index_ < host_->menus_.size() ? &host_->menus_[index_] : nullptr;
    }
    InterfacePtr<RecordingContextMenuHost> host_;
    size_t index_;
    uint64_t generation_;
};

IHostContextMenu* RecordingContextMenuHost::createContextMenu(IPlugView* view, const ParamID* parameterId) {
    Menu menu;
    menu.hadView = view != nullptr;
    if (parameterId)
        menu.parameter = *parameterId;
    menus_.push_back(std::move(menu));
    // The caller receives the new object's first reference and must release it; the host keeps
    // only the record.
    return new RecordedMenu(InterfacePtr<RecordingContextMenuHost>::share(this), menus_.size() - 1);
}

} // namespace LYR3::Host
