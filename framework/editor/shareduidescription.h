#pragma once
// The one UI description all editors share, "brevant-plugins.uidesc" read from the
// bundle's resources when the first editor is set up.
#include "framework/module/shareduidescription.h"
#include "lyrgui/lib/sharedpointer.h"
#include "lyrgui/uidescription/uidescription.h"

namespace LYR3::UI {

inline constexpr const char* kSharedUIDescriptionName = "brevant-plugins.uidesc";

// The holder, filled with a new (not yet loaded) description when empty; callers that
// keep the description take a reference of their own.
LYRGUI::SharedPointer<LYRGUI::UIDescription>& sharedUIDescription();

} // namespace LYR3::UI
