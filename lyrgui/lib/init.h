#pragma once
// Start-up and shut-down of the GUI library, from the module's init and exit lists.
#include "lyrgui/lib/platform/platformfwd.h"

namespace LYRGUI {

// initPlatform (the platform factory for the module instance), then the standard fonts.
void initGuiLibrary(PlatformInstanceHandle instance);
// The standard fonts are released while the factory still exists; then exitPlatform.
void exitGuiLibrary();

} // namespace LYRGUI
