#pragma once
// The platform's pop-up menu for an option menu control.
#include <cstdint>
#include <functional>

#include "lyrgui/lib/ireference.h"

namespace LYRGUI {

class COptionMenu;

// The menu in which an entry was chosen (the control or one of its sub-menus; null
// when nothing was chosen) and the entry's position in it.
struct PlatformOptionMenuResult {
    COptionMenu* menu{nullptr};
    int32_t index{0};
};

class IPlatformOptionMenu : public AtomicReferenceCounted {
public:
    using Callback = std::function<void(COptionMenu*, PlatformOptionMenuResult)>;
    // Calls the callback once, before returning (native) or when the menu closes.
    virtual void popup(COptionMenu* optionMenu, const Callback& callback) = 0;
};

} // namespace LYRGUI
