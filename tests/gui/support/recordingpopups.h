#pragma once
// The pop-ups the recording platform frame hands out when a test asks for them: an
// option menu that records the entries it was shown and answers at once or when the
// test says, and a text edit that keeps its text and logs what its owner asks.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "lyrgui/lib/platform/iplatformoptionmenu.h"
#include "lyrgui/lib/platform/iplatformtextedit.h"
#include "lyrgui/lib/sharedpointer.h"

namespace LYRGUI::TestPlatform {

class RecordingOptionMenu : public IPlatformOptionMenu {
public:
    // With an answer, popup calls back before it returns; without, answer() does.
    explicit RecordingOptionMenu(std::optional<PlatformOptionMenuResult> answerAtOnce)
        : answerAtOnce(answerAtOnce)
    {
    }

    void popup(COptionMenu* optionMenu, const Callback& callback) override;
    // Calls the pending callback once; false when none waits.
    bool answer(PlatformOptionMenuResult result);
    bool isPending() const { return static_cast<bool>(pending); }

    // The titles shown, sub-menus indented by "  ", separators as "-".
    std::vector<std::string> entries;
    int popups{0};

private:
    std::optional<PlatformOptionMenuResult> answerAtOnce;
    COptionMenu* pendingMenu{nullptr};
    Callback pending;
};

class RecordingTextEdit : public IPlatformTextEdit {
public:
    explicit RecordingTextEdit(IPlatformTextEditCallback* callback);

    Utf8Text getText() const override { return text; }
    bool setText(const Utf8Text& newText) override;
    bool adjustSize() override;
    bool showsPlaceholder() const override { return drawsPlaceholder; }

    // Types a new text as the user would: stores it and tells the owner.
    void type(const Utf8Text& newText);

    IPlatformTextEditCallback* callback;
    Utf8Text text;
    bool drawsPlaceholder{false};
    std::vector<std::string> calls;
};

} // namespace LYRGUI::TestPlatform
