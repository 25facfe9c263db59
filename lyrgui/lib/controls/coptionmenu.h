#pragma once
// A control that shows the title of its current entry and, on a click or Return,
// pops up its entries through the platform's menu. Choosing an entry makes its
// index the value inside one edit bracket and runs its command. Also a plain menu
// that its owner pops up at a point of the frame.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "lyrgui/lib/cbitmap.h"
#include "lyrgui/lib/controls/cmenuitem.h"
#include "lyrgui/lib/controls/cparamdisplay.h"
#include "lyrgui/lib/listenerlist.h"
#include "lyrgui/lib/platform/iplatformoptionmenu.h"

namespace LYRGUI {

class CFrame;

class IOptionMenuListener {
public:
    virtual ~IOptionMenuListener() noexcept = default;
    virtual void onOptionMenuBeforePopup(COptionMenu* menu) { (void)menu; }
    virtual void onOptionMenuAfterPopup(COptionMenu* menu) { (void)menu; }
    // True: the listener handled the choice and the menu does nothing with it.
    virtual bool onOptionMenuResult(COptionMenu* menu, COptionMenu* selectedMenu,
                                    int32_t selectedIndex)
    {
        (void)menu;
        (void)selectedMenu;
        (void)selectedIndex;
        return false;
    }
};

class COptionMenu : public CParamDisplay {
public:
    enum Style : int32_t {
        kPopupStyle = 1 << 8,
        kCheckStyle = 1 << 9,
        kMultipleCheckStyle = 1 << 10,
    };
    using MenuItemList = std::vector<SharedPointer<CMenuItem>>;
    using PopupCallback = std::function<void(COptionMenu* menu)>;

    COptionMenu(const CRect& size, IControlListener* listener, int32_t tag,
                CBitmap* background = nullptr, CBitmap* bgWhenClick = nullptr, int32_t style = 0);
    COptionMenu();
    // Shares the entries; no listeners, no result.
    COptionMenu(const COptionMenu& other);
    ~COptionMenu() noexcept override;

    CBaseObject* clone() const override { return new COptionMenu(*this); }
    void draw(CDrawContext* context) override;
    MouseEventResult onMouseDown(CPoint& where, const CButtonState& buttons) override;
    void onKeyboardEvent(KeyboardEvent& event) override;
    void onFocusLost() override;
    // Rounds to an entry index; values outside the entries are ignored.
    void setValue(float value) override;
    // The range is the entries.
    void setMin(float) override {}
    float getMin() const override { return 0.f; }
    void setMax(float) override {}
    float getMax() const override;

    // A title of exactly "-" adds a separator.
    virtual CMenuItem* addEntry(const Utf8Text& title, int32_t index = -1,
                                int32_t itemFlags = CMenuItem::kNoFlags);
    virtual CMenuItem* addEntry(COptionMenu* submenu, const Utf8Text& title);
    // Takes over the caller's reference; an index outside the entries appends.
    virtual CMenuItem* addEntry(CMenuItem* item, int32_t index = -1);
    virtual CMenuItem* addSeparator(int32_t index = -1);
    virtual CMenuItem* getCurrentEntry() const;
    virtual int32_t getCurrentIndex(bool countSeparator = false) const;
    virtual CMenuItem* getEntry(int32_t index) const;
    virtual int32_t getNbEntries() const;
    virtual bool setCurrent(int32_t index, bool countSeparator = true);
    virtual bool removeEntry(int32_t index);
    virtual bool removeAllEntries();
    virtual bool setEntryChecked(int32_t index, bool state);
    virtual bool checkOnlyEntry(int32_t index);
    virtual bool isEntryChecked(int32_t index) const;
    virtual void setItemsPerColumn(int32_t count) { itemsPerColumn = count; }
    virtual int32_t getItemsPerColumn() const { return itemsPerColumn; }
    // 0 to 4; anything else is ignored.
    virtual void setPrefixDigits(int32_t digits);

    int32_t getPrefixDigits() const { return prefixDigits; }
    const MenuItemList& getItems() const { return entries; }
    CBitmap* getBackgroundWhenClick() const { return bgWhenClick; }
    bool isInPopup() const { return inPopup; }
    int32_t getLastResult() const { return lastResult; }

    // Shows the menu at the control; false when it is not attached.
    bool popup(const PopupCallback& callback = nullptr);
    // Shows a menu that is in no view tree at a point of the frame.
    bool popup(CFrame* frame, const CPoint& frameLocation, const PopupCallback& callback = nullptr);
    // The menu of the last choice and its value in index; null and -1 without one.
    COptionMenu* getLastResultMenu(int32_t& index) const;
    COptionMenu* getSubmenu(int32_t index) const;
    void removeRedundantSeparators(bool deep = false);

    void registerMenuListener(IOptionMenuListener* listener);
    void unregisterMenuListener(IOptionMenuListener* listener);

private:
    void popupFromControl();
    // After the event being handled, or now when the frame defers nothing.
    void popupWhenEventEnds();
    void prepareForPopup(int32_t depth);
    void afterPopup(int32_t depth);
    void handleResult(const PlatformOptionMenuResult& result, const PopupCallback& callback);
    bool isInTree(const COptionMenu* menu, int32_t depth) const;
    void removeRedundantSeparators(bool deep, int32_t depth);
    template <typename Proc>
    void forEachListener(Proc&& proc);

    MenuItemList entries;
    bool inPopup{false};
    int32_t currentIndex{-1};
    int32_t itemsPerColumn{-1};
    int32_t lastResult{-1};
    int32_t prefixDigits{0};
    SharedPointer<CBitmap> bgWhenClick;
    COptionMenu* lastMenu{nullptr};
    std::unique_ptr<ListenerList<IOptionMenuListener>> listeners;
};

} // namespace LYRGUI
