/*
 * Turns an effect's template name and chunk id into the description its editor is built from, and
 * makes the plug-in view from that. Effects share one UI description and differ here by template,
 * parameters, handler and knob mode.
 */
#include "framework/editor/effecteditor.h"

#include <cctype>
#include <cstring>
#include <string>

#include "framework/base/fuid.h"
#include "framework/editor/plugview.h"
#include "framework/editor/shareduidescription.h"
#include "framework/interfaces/icontextmenu.h"

namespace LYR3::UI {

std::array<uint8_t, 16> editorId(const EffectEditor& editor)
{
    std::string name;
    for (const char* c = editor.templateName; c && *c; ++c)
        name += static_cast<char>(std::tolower(static_cast<unsigned char>(*c)));
    // The prefix and the four chunk id bytes, highest first, take 7 characters, leaving 9 for the
    // name: "Echo" fills them as "echoechoe", and a longer name is cut.
    std::string text = "LYR";
    for (int shift = 24; shift >= 0; shift -= 8)
        text += static_cast<char>((editor.chunkId >> shift) & 0xFF);
    for (size_t i = 0; text.size() < 16 && !name.empty(); ++i)
        text += name[i % name.size()];
    // Pads with spaces only when the name is empty; otherwise the text already has 16 characters.
    text.resize(16, ' ');
    uint32_t words[4] = {};
    for (size_t i = 0; i < 16; ++i)
        words[i / 4] = (words[i / 4] << 8) | static_cast<uint8_t>(text[i]);
    const FUID id(words[0], words[1], words[2], words[3]);
    std::array<uint8_t, 16> bytes{};
    std::memcpy(bytes.data(), id.data(), bytes.size());
    return bytes;
}

EditorDescription describeEffectEditor(const EffectEditor& editor,
                                       const std::shared_ptr<Controller::ParameterContainer>& parameters,
                                       const ComponentHandler& handler, std::shared_ptr<const int32_t> knobMode)
{
    EditorDescription description;
    description.uiDescription = sharedUIDescription();
    description.templateName = editor.templateName;
    description.secondName = editor.templateName;
    description.parameters = parameters;
    // The handler keeps the menu host alive; the editor holds no reference of its own.
    description.contextMenuHost = handler.queryInterface<IContextMenuHost>().get();
    // The hook shares ownership of the slot and reads it at each call, so later mode changes are
    // seen; without a slot it answers 0.
    description.knobModeHook = [knobMode = std::move(knobMode)] { return knobMode ? *knobMode : 0; };
    description.classId = editorId(editor);
    description.tooltips = true;
    return description;
}

InterfacePtr<IPlugView> createEffectView(const EditorDescription& description)
{
    return InterfacePtr<IPlugView>::adopt(createPlugView(description));
}

} // namespace LYR3::UI
