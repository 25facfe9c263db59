#pragma once
// Start-up and shut-down of the GUI library as the module's lists run them: the
// priority-0 init entry starts the library and forms the resource path; the exit
// entry shuts it down after every release of the shared UI description.
#include <string>

#include "framework/module/moduleinit.h"
#include "lyrgui/lib/init.h"

namespace LYR3 {

// Starts the GUI library for moduleInstance() and, when modulePath() is not empty,
// sets the resource path to that folder followed by "\Resources".
void configureGuiResources();

// The resource path that configureGuiResources formed (UTF-8, no trailing
// backslash); empty while none could be formed.
const std::string& guiResourcePath();

} // namespace LYR3
