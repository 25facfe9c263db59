#pragma once
// What an effect's controller opens as its editor, and the entry each effect's unit keeps
// in the module's exit list for the UI description all editors share.
#include "framework/base/interfaceptr.h"
#include "framework/base/stringview.h"
#include "framework/interfaces/iplugview.h"
#include "framework/module/moduleinit.h"
#include "framework/module/shareduidescription.h"

namespace LYR3::UI {

// An effect's editor: the template of the shared UI description that it opens.
struct EffectEditor {
    const char* templateName;
};

// The plug-in view an effect's controller answers for name; none while the bundle has no
// editor hosting.
InterfacePtr<IPlugView> createEffectView(const EffectEditor& editor, StringView name);

// One exit-list entry (priority 0x7fffffff) that releases the shared description: the
// first entry to run releases it, the others find the holder empty.
struct SharedUIDescriptionExitRegistration : ModuleExitRegistration {
    SharedUIDescriptionExitRegistration() : ModuleExitRegistration(releaseSharedUIDescription, 0x7fffffff) {}
};

} // namespace LYR3::UI
