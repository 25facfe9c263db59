#pragma once
// What an effect's controller opens as its editor: the template of the shared UI
// description, the editor description every effect fills alike, and the exit entry each
// effect's unit keeps in the module's exit list for the description all editors share.
#include <array>
#include <cstdint>
#include <memory>

#include "framework/base/interfaceptr.h"
#include "framework/base/stringview.h"
#include "framework/controller/componenthandler.h"
#include "framework/controller/parametercontainer.h"
#include "framework/editor/editordescription.h"
#include "framework/interfaces/iplugview.h"
#include "framework/module/moduleinit.h"
#include "framework/module/shareduidescription.h"

namespace LYR3::UI {

// An effect's editor: its template, and the effect's chunk id that its editor id spells.
struct EffectEditor {
    const char* templateName;
    uint32_t chunkId;
};

// The one view name that gives an editor, exactly.
inline constexpr StringView kEditorViewName = "editor";

// "LYR", the chunk id and the lower-case template name, repeated to fill 16 characters,
// packed four to a word, first character in the most significant byte, in the byte
// order of the class ids. Nothing reads it.
std::array<uint8_t, 16> editorId(const EffectEditor& editor);

// The fields every effect fills alike: the shared UI description (a reference of the
// description's own), the template name in both name fields, the parameter container,
// the host's context-menu interface (held without a reference), the knob-mode hook
// answering the controller's knob mode, tooltips on and the editor id.
EditorDescription describeEffectEditor(const EffectEditor& editor,
                                       const std::shared_ptr<Controller::ParameterContainer>& parameters,
                                       const ComponentHandler& handler,
                                       std::shared_ptr<const int32_t> knobMode);

template <class C>
EditorDescription describeEffectEditor(const EffectEditor& editor, const C& controller)
{
    return describeEffectEditor(editor, controller.parameters(), controller.componentHandler(),
                                controller.knobModeSlot());
}

// The plug-in view of the description; none when it cannot be made.
InterfacePtr<IPlugView> createEffectView(const EditorDescription& description);

// One exit-list entry (priority 0x7fffffff) that releases the shared description: the
// first entry to run releases it, the others find the holder empty.
struct SharedUIDescriptionExitRegistration : ModuleExitRegistration {
    SharedUIDescriptionExitRegistration() : ModuleExitRegistration(releaseSharedUIDescription, 0x7fffffff) {}
};

} // namespace LYR3::UI
