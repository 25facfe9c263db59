#pragma once
// Host context menus the editor fills (reached through the component handler).
#include <cstddef>

#include "framework/base/funknown.h"
#include "framework/interfaces/lyr3types.h"

namespace LYR3 {

class IPlugView;

struct HostContextMenuItem {
    static constexpr int32_t kIsSeparator = 1;
    static constexpr int32_t kIsDisabled = 2;
    static constexpr int32_t kIsChecked = 4;
    static constexpr int32_t kIsGroupStart = 0xA;
    static constexpr int32_t kIsGroupEnd = 0x11;

    String128 name; // cut to 127 units plus a terminator
    int32_t tag;
    int32_t flags;
};
static_assert(sizeof(HostContextMenuItem) == 264 && offsetof(HostContextMenuItem, tag) == 256);

// The editor's item action, handed to the host with each item.
class IContextMenuTarget : public FUnknown {
public:
    virtual int32_t executeMenuItem(int32_t tag) = 0; // 3

    static const FUID iid;
};

class IHostContextMenu : public FUnknown {
public:
    // The host takes its own reference to target.
    virtual int32_t addItem(const HostContextMenuItem* item, IContextMenuTarget* target) = 0; // 3
    virtual int32_t popup(int32_t x, int32_t y) = 0;                                           // 4

    static const FUID iid; // chosen by us
};

class IContextMenuHost : public FUnknown {
public:
    // A menu with one reference for the caller, or null. parameterId may be null.
    virtual IHostContextMenu* createContextMenu(IPlugView* view, const ParamID* parameterId) = 0; // 3

    static const FUID iid;
};

} // namespace LYR3
