#pragma once
// The option menu the library draws itself: each level is a data browser in a
// small bordered container, shown in a modal layer over the whole frame, faded in
// and out, with sub-menus beside their entries, keys, hover and press-drag-release.
#include <cstdint>
#include <memory>

#include "lyrgui/lib/cbuttonstate.h"
#include "lyrgui/lib/ccolor.h"
#include "lyrgui/lib/cfontdesc.h"
#include "lyrgui/lib/cpoint.h"
#include "lyrgui/lib/iviewlistener.h"
#include "lyrgui/lib/platform/iplatformoptionmenu.h"
#include "lyrgui/lib/sharedpointer.h"

namespace LYRGUI {

class CFrame;

struct GenericOptionMenuTheme {
    SharedPointer<CFontDesc> font{getStandardFont(StandardFont::System)};
    CColor backColor{57, 60, 63, 252};
    CColor highlightColor{200, 200, 200, 235};
    CColor textColor{255, 255, 255, 255};
    CColor highlightTextColor{0, 0, 0, 255};
    CColor disabledTextColor{150, 150, 150, 255};
    CColor sectionTitleColor{150, 150, 150, 255};
    CColor separatorColor{100, 100, 100, 255};
    // Least distance of every level from the frame's edges.
    CPoint screenMargin{6., 6.};
    // Of the fade-out; the fade-in takes half.
    int32_t fadeDuration{240};
};

class IGenericOptionMenuListener {
public:
    virtual ~IGenericOptionMenuListener() noexcept = default;
    virtual void optionMenuPopupStarted() = 0;
    virtual void optionMenuPopupStopped(const PlatformOptionMenuResult& result) = 0;
};

class GenericOptionMenu : public IPlatformOptionMenu, public ViewEventListenerAdapter {
public:
    // The initial button (0 none, 2 left, 8 right) is the one held while opening.
    GenericOptionMenu(CFrame* frame, int32_t initialButton, const GenericOptionMenuTheme& theme);
    ~GenericOptionMenu() noexcept override;

    // Of the buttons held now: left or right when that one alone is down, else none.
    static int32_t initialButtonFor(const CButtonState& held);
    int32_t getInitialButton() const;

    void popup(COptionMenu* optionMenu, const Callback& callback) override;
    void onViewEvent(CView* view, Event& event) override;
    void setMenuObserver(IGenericOptionMenuListener* observer);

private:
    struct Impl;
    void close(PlatformOptionMenuResult result);

    std::unique_ptr<Impl> impl;
};

} // namespace LYRGUI
