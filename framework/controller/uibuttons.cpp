/*
 * Creates the editor's on/off parameters in one shared vector and hands out pointers to runs of
 * them. Both makeUiButtons overloads go through makeButtons and differ only in how an index
 * becomes an id.
 */
#include "framework/controller/uibuttons.h"

#include <algorithm>

namespace Corvane::Lyr {

namespace {

template <class IdAt>
std::shared_ptr<UiButtons> makeButtons(std::span<const char* const> titles, IdAt idAt)
{
    auto buttons = std::make_shared<UiButtons>();
    buttons->reserve(titles.size());
    for (size_t i = 0; i < titles.size(); ++i) {
        LYR3::Controller::Parameter& b = buttons->emplace_back();
        b.setId(idAt(i)).setTitle(titles[i]);
        b.setFlagBit0(true);
        b.makeOnOff("off", "on");
    }
    return buttons;
}

} // namespace

std::shared_ptr<UiButtons> makeUiButtons(std::span<const LYR3::ParamID> ids, std::span<const char* const> titles)
{
    // The shorter span decides: three ids and five titles give three buttons, so ids[i] stays in
    // range.
    return makeButtons(titles.first(std::min(ids.size(), titles.size())), [ids](size_t i) { return ids[i]; });
}

std::shared_ptr<UiButtons> makeUiButtons(LYR3::ParamID firstId, std::span<const char* const> titles)
{
    return makeButtons(titles, [firstId](size_t i) { return firstId + static_cast<LYR3::ParamID>(i); });
}

std::vector<LYR3::Controller::Parameter*> buttonRange(UiButtons& buttons, size_t first, size_t count)
{
    std::vector<LYR3::Controller::Parameter*> members;
    // Stops at the end of the vector: first 4 and count 3 on six buttons give buttons 4 and 5. The
    // pointers lead into the vector itself, so it must not grow while they are in use.
    for (size_t i = first; i < first + count && i < buttons.size(); ++i)
        members.push_back(&buttons[i]);
    return members;
}

} // namespace Corvane::Lyr
