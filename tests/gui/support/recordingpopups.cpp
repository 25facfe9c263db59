/*
 * Answers menus and text edits without any window. A menu flattens its entries into text, then
 * calls back within popup or holds the callback until answer; a text edit starts from its owner's
 * text and reports only typed changes.
 */
#include "tests/gui/support/recordingpopups.h"

#include "lyrgui/lib/controls/coptionmenu.h"

namespace LYRGUI::TestPlatform {
namespace {

void recordEntries(COptionMenu* menu, const std::string& indent, std::vector<std::string>& out,
                   int depth)
{
    // Items without a sub-menu end here. The top menu has depth 0, so nine levels are recorded at
    // most, which also stops a menu that contains itself.
    if (!menu || depth > 8)
        return;
    for (int32_t i = 0; i < menu->getNbEntries(); ++i) {
        CMenuItem* item = menu->getEntry(i);
        out.push_back(indent + (item->isSeparator() ? std::string("-") : item->getTitle().getString()));
        recordEntries(item->getSubmenu(), indent + "  ", out, depth + 1);
    }
}

} // namespace

void RecordingOptionMenu::popup(COptionMenu* optionMenu, const Callback& callback)
{
    ++popups;
    entries.clear();
    recordEntries(optionMenu, "", entries, 0);
    if (answerAtOnce) {
        PlatformOptionMenuResult result = *answerAtOnce;
        callback(optionMenu, result);
        return;
    }
    // Kept as a raw pointer, so the menu must live until answer.
    pendingMenu = optionMenu;
    pending = callback;
}

bool RecordingOptionMenu::answer(PlatformOptionMenuResult result)
{
    if (!pending)
        return false;
    // Emptied before the call, so the callback may open this menu again without its new pending
    // callback being wiped.
    Callback callback = std::move(pending);
    pending = nullptr;
    callback(pendingMenu, result);
    return true;
}

RecordingTextEdit::RecordingTextEdit(IPlatformTextEditCallback* callback)
    : callback(callback), text(callback ? callback->editText() : Utf8Text())
{
}

bool RecordingTextEdit::setText(const Utf8Text& newText)
{
    calls.push_back("setText(" + newText.getString() + ")");
    text = newText;
    return true;
}

bool RecordingTextEdit::adjustSize()
{
    calls.push_back("adjustSize");
    return true;
}

void RecordingTextEdit::type(const Utf8Text& newText)
{
    // Stored first, so an owner that reads getText while being told sees the new text.
    text = newText;
    if (callback)
        callback->editTextChanged();
}

} // namespace LYRGUI::TestPlatform
