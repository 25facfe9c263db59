#include "lyrgui/lib/controls/coptionmenu.h"

#include <cmath>

#include "lyrgui/lib/cdrawcontext.h"
#include "lyrgui/lib/cframe.h"
#include "lyrgui/lib/controls/controlmessages.h"
#include "lyrgui/lib/platform/iplatformframe.h"
#include "lyrgui/lib/saturate.h"

namespace LYRGUI {
namespace {

// Sub-menus nest by reference, so a document could make a cycle; no real menu is
// this deep.
constexpr int32_t kMaxMenuDepth = 64;

constexpr int32_t kPopupButtons = CButtonState::kLeft | CButtonState::kRight | 0x80;

bool skippedByArrowKeys(const CMenuItem* item)
{
    return item->isTitle() || item->isSeparator() || !item->isEnabled() || item->getSubmenu();
}

} // namespace

COptionMenu::COptionMenu(const CRect& size, IControlListener* listener, int32_t tag,
                         CBitmap* background, CBitmap* bgWhenClick, int32_t style)
    : CParamDisplay(size, background, style), bgWhenClick(bgWhenClick)
{
    // The tag first, so that the listener hears of no change.
    setTag(tag);
    setListener(listener);
    setWantsFocus(true);
}

COptionMenu::COptionMenu() : CParamDisplay(CRect(), nullptr, 0) { setWantsFocus(true); }

COptionMenu::COptionMenu(const COptionMenu& other)
    : CParamDisplay(other), entries(other.entries), itemsPerColumn(other.itemsPerColumn),
      bgWhenClick(other.bgWhenClick)
{
    setWantsFocus(true);
}

COptionMenu::~COptionMenu() noexcept = default;

float COptionMenu::getMax() const
{
    return entries.empty() ? 0.f : static_cast<float>(entries.size() - 1);
}

int32_t COptionMenu::getNbEntries() const { return static_cast<int32_t>(entries.size()); }

CMenuItem* COptionMenu::getEntry(int32_t index) const
{
    if (index < 0 || index >= getNbEntries())
        return nullptr;
    return entries[static_cast<std::size_t>(index)];
}

CMenuItem* COptionMenu::getCurrentEntry() const { return getEntry(currentIndex); }

COptionMenu* COptionMenu::getSubmenu(int32_t index) const
{
    CMenuItem* item = getEntry(index);
    return item ? item->getSubmenu() : nullptr;
}

CMenuItem* COptionMenu::addEntry(const Utf8Text& title, int32_t index, int32_t itemFlags)
{
    if (title == "-")
        return addSeparator(index);
    return addEntry(new CMenuItem(title, nullptr, 0, nullptr, itemFlags), index);
}

CMenuItem* COptionMenu::addEntry(COptionMenu* submenu, const Utf8Text& title)
{
    return addEntry(new CMenuItem(title, submenu), -1);
}

CMenuItem* COptionMenu::addEntry(CMenuItem* item, int32_t index)
{
    if (!item)
        return nullptr;
    auto adopted = SharedPointer<CMenuItem>::adopt(item);
    if (index < 0 || index > getNbEntries())
        entries.push_back(std::move(adopted));
    else
        entries.insert(entries.begin() + index, std::move(adopted));
    return item;
}

CMenuItem* COptionMenu::addSeparator(int32_t index)
{
    return addEntry(new CMenuItem(nullptr, nullptr, 0, nullptr, CMenuItem::kSeparator), index);
}

int32_t COptionMenu::getCurrentIndex(bool countSeparator) const
{
    if (countSeparator)
        return currentIndex;
    int32_t separators = 0;
    for (int32_t p = 0; p <= currentIndex && p < getNbEntries(); ++p) {
        if (entries[static_cast<std::size_t>(p)]->isSeparator())
            ++separators;
    }
    return currentIndex - separators;
}

bool COptionMenu::setCurrent(int32_t index, bool countSeparator)
{
    if (countSeparator) {
        CMenuItem* item = getEntry(index);
        if (!item || item->isSeparator())
            return false;
    } else {
        for (int32_t p = 0; p <= index && p < getNbEntries(); ++p) {
            if (entries[static_cast<std::size_t>(p)]->isSeparator())
                ++index;
        }
    }
    currentIndex = index;
    if (CMenuItem* item = getEntry(currentIndex); item && (getStyle() & kMultipleCheckStyle))
        item->setChecked(!item->isChecked());
    setDirty(true);
    return true;
}

bool COptionMenu::removeEntry(int32_t index)
{
    if (index < 0 || index >= getNbEntries())
        return false;
    entries.erase(entries.begin() + index);
    return true;
}

bool COptionMenu::removeAllEntries()
{
    // The list is empty before any entry's destructor runs.
    MenuItemList old;
    old.swap(entries);
    return true;
}

bool COptionMenu::setEntryChecked(int32_t index, bool state)
{
    CMenuItem* item = getEntry(index);
    if (!item)
        return false;
    item->setChecked(state);
    return true;
}

bool COptionMenu::checkOnlyEntry(int32_t index)
{
    for (int32_t i = 0; i < getNbEntries(); ++i)
        entries[static_cast<std::size_t>(i)]->setChecked(i == index);
    return true;
}

bool COptionMenu::isEntryChecked(int32_t index) const
{
    CMenuItem* item = getEntry(index);
    return item && item->isChecked();
}

void COptionMenu::setPrefixDigits(int32_t digits)
{
    if (digits >= 0 && digits <= 4)
        prefixDigits = digits;
}

void COptionMenu::setValue(float value)
{
    if (std::isnan(value))
        return;
    const int32_t index = saturatingTrunc(std::round(value));
    if (index < 0 || index >= getNbEntries())
        return;
    currentIndex = index;
    if (getStyle() & kMultipleCheckStyle) {
        CMenuItem* item = entries[static_cast<std::size_t>(index)];
        item->setChecked(!item->isChecked());
    }
    CParamDisplay::setValue(static_cast<float>(index));
    setDirty(true);
}

void COptionMenu::draw(CDrawContext* context)
{
    CMenuItem* item = getCurrentEntry();
    drawBack(context, inPopup ? bgWhenClick.get() : nullptr);
    if (item)
        drawPlatformText(context, item->getTitle(), getViewRect());
    setDirty(false);
}

void COptionMenu::popupFromControl()
{
    if (bgWhenClick)
        invalid();
    popup();
    if (bgWhenClick)
        invalid();
}

void COptionMenu::popupWhenEventEnds()
{
    SharedPointer<COptionMenu> self(this);
    auto run = [self] { self->popupFromControl(); };
    CFrame* frame = getFrame();
    if (!frame || !frame->deferUntilEventEnd(run))
        run();
}

MouseEventResult COptionMenu::onMouseDown(CPoint&, const CButtonState& buttons)
{
    if (!(static_cast<int32_t>(buttons) & kPopupButtons))
        return kMouseEventNotHandled;
    popupWhenEventEnds();
    return kMouseDownEventHandledButNoMoreEvents;
}

void COptionMenu::onKeyboardEvent(KeyboardEvent& event)
{
    if (event.type != EventType::KeyDown || event.modifiers != 0 || event.character != 0) {
        CParamDisplay::onKeyboardEvent(event);
        return;
    }
    if (event.virt == VirtualKey::Return) {
        popupWhenEventEnds();
        event.consume();
        return;
    }
    if ((getStyle() & kMultipleCheckStyle) ||
        (event.virt != VirtualKey::Up && event.virt != VirtualKey::Down)) {
        CParamDisplay::onKeyboardEvent(event);
        return;
    }
    const int32_t step = event.virt == VirtualKey::Up ? -1 : 1;
    int32_t n = saturatingTrunc(getValue()) + step;
    while (n >= 0 && n < getNbEntries() && skippedByArrowKeys(getEntry(n)))
        n += step;
    if (n < 0 || n >= getNbEntries()) {
        event.consume();
        return;
    }
    startEdit();
    setValue(static_cast<float>(n));
    lastResult = saturatingTrunc(getValue());
    valueChanged();
    finishEdit();
    invalid();
    event.consume();
}

void COptionMenu::onFocusLost()
{
    sendMessageToParents(this, kMsgLooseFocus);
    CParamDisplay::onFocusLost();
}

template <typename Proc>
void COptionMenu::forEachListener(Proc&& proc)
{
    if (listeners)
        listeners->forEach(proc);
}

void COptionMenu::prepareForPopup(int32_t depth)
{
    if (depth > kMaxMenuDepth)
        return;
    forEachListener([this](IOptionMenuListener* l) { l->onOptionMenuBeforePopup(this); });
    // A validation may change the entries: walk a copy.
    const MenuItemList items = entries;
    for (const auto& item : items) {
        if (CCommandMenuItem* command = item->asCommandMenuItem())
            command->validate();
        if (SharedPointer<COptionMenu> submenu = item->getSubmenu())
            submenu->prepareForPopup(depth + 1);
    }
}

void COptionMenu::afterPopup(int32_t depth)
{
    if (depth > kMaxMenuDepth)
        return;
    const MenuItemList items = entries;
    for (const auto& item : items) {
        if (SharedPointer<COptionMenu> submenu = item->getSubmenu())
            submenu->afterPopup(depth + 1);
    }
    forEachListener([this](IOptionMenuListener* l) { l->onOptionMenuAfterPopup(this); });
}

bool COptionMenu::popup(const PopupCallback& callback)
{
    CFrame* frame = getFrame();
    if (!frame)
        return false;
    SharedPointer<COptionMenu> self(this);
    prepareForPopup(0);
    lastResult = -1;
    lastMenu = nullptr;
    if (entries.empty())
        return true;
    frame = getFrame();
    if (!frame)
        return true;
    frame->flushPendingInvalidRects();
    IPlatformFrame* platformFrame = frame->getPlatformFrame();
    SharedPointer<IPlatformOptionMenu> platformMenu =
        platformFrame ? platformFrame->createPlatformOptionMenu() : nullptr;
    if (!platformMenu)
        return true;
    inPopup = true;
    platformMenu->popup(this, [self, callback](COptionMenu*, PlatformOptionMenuResult result) {
        self->handleResult(result, callback);
    });
    return true;
}

bool COptionMenu::isInTree(const COptionMenu* menu, int32_t depth) const
{
    if (menu == this)
        return true;
    if (depth > kMaxMenuDepth)
        return false;
    for (const auto& item : entries) {
        if (COptionMenu* submenu = item->getSubmenu(); submenu && submenu->isInTree(menu, depth + 1))
            return true;
    }
    return false;
}

void COptionMenu::handleResult(const PlatformOptionMenuResult& result,
                               const PopupCallback& callback)
{
    SharedPointer<COptionMenu> self(this);
    // Only this menu or one of its sub-menus can have been chosen in.
    if (result.menu && isInTree(result.menu, 0)) {
        SharedPointer<COptionMenu> chosenIn(result.menu);
        bool handled = false;
        forEachListener([&](IOptionMenuListener* l) {
            if (!handled)
                handled = l->onOptionMenuResult(this, chosenIn, result.index);
        });
        if (!handled) {
            startEdit();
            lastMenu = chosenIn;
            lastResult = result.index;
            chosenIn->setValue(static_cast<float>(result.index));
            valueChanged();
            invalid();
            if (SharedPointer<CMenuItem> item = chosenIn->getEntry(result.index)) {
                if (CCommandMenuItem* command = item->asCommandMenuItem())
                    command->execute();
            }
            finishEdit();
        }
    }
    afterPopup(0);
    if (callback)
        callback(this);
    inPopup = false;
}

bool COptionMenu::popup(CFrame* frame, const CPoint& frameLocation, const PopupCallback& callback)
{
    if (!frame || entries.empty() || isAttached())
        return false;
    SharedPointer<CView> focusView(frame->getFocusView());
    setViewRect(CRect(frameLocation, CPoint()), true);
    frame->addView(this);
    SharedPointer<CFrame> holdFrame(frame);
    popup([focusView, callback](COptionMenu* menu) {
        if (CFrame* menuFrame = menu->getFrame()) {
            menuFrame->removeView(menu, false);
            menuFrame->setFocusView(focusView);
        } else {
            // The frame let go of the caller's reference with the menu.
            menu->retain();
        }
        if (callback)
            callback(menu);
    });
    return true;
}

COptionMenu* COptionMenu::getLastResultMenu(int32_t& index) const
{
    if (lastMenu && isInTree(lastMenu, 0)) {
        index = saturatingTrunc(lastMenu->getValue());
        return lastMenu;
    }
    index = -1;
    return nullptr;
}

void COptionMenu::removeRedundantSeparators(bool deep) { removeRedundantSeparators(deep, 0); }

void COptionMenu::removeRedundantSeparators(bool deep, int32_t depth)
{
    if (entries.empty() || depth > kMaxMenuDepth)
        return;
    std::vector<std::size_t> marked;
    bool lastWasSeparator = true;
    for (std::size_t i = 0; i + 1 < entries.size(); ++i) {
        CMenuItem* item = entries[i];
        if (item->isSeparator()) {
            if (lastWasSeparator)
                marked.push_back(i);
            lastWasSeparator = true;
        } else {
            lastWasSeparator = false;
        }
        if (deep) {
            if (COptionMenu* submenu = item->getSubmenu())
                submenu->removeRedundantSeparators(deep, depth + 1);
        }
    }
    if (entries.back()->isSeparator())
        marked.push_back(entries.size() - 1);
    for (auto it = marked.rbegin(); it != marked.rend(); ++it)
        entries.erase(entries.begin() + static_cast<std::ptrdiff_t>(*it));
}

void COptionMenu::registerMenuListener(IOptionMenuListener* listener)
{
    if (!listener)
        return;
    if (!listeners)
        listeners = std::make_unique<ListenerList<IOptionMenuListener>>();
    listeners->add(listener);
}

void COptionMenu::unregisterMenuListener(IOptionMenuListener* listener)
{
    if (listeners)
        listeners->remove(listener);
}

} // namespace LYRGUI
