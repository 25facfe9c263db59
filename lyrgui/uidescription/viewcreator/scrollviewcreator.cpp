#include "lyrgui/uidescription/viewcreator/scrollviewcreator.h"

#include "lyrgui/lib/controls/cscrollbar.h"
#include "lyrgui/lib/cscrollview.h"
#include "lyrgui/uidescription/viewcreator/colorattributes.h"
#include "lyrgui/uidescription/viewcreator/creatorsupport.h"
#include "lyrgui/uidescription/viewcreator/uiviewcreator.h"

namespace LYRGUI::UIViewCreator {
namespace {

constexpr AttributeSpec kAttributes[] = {
    {"container-size", Point},
    {"scrollbar-background-color", Color},
    {"scrollbar-frame-color", Color},
    {"scrollbar-scroller-color", Color},
    {"horizontal-scrollbar", Boolean},
    {"vertical-scrollbar", Boolean},
    {"auto-hide-scrollbars", Boolean},
    {"auto-drag-scrolling", Boolean},
    {"overlay-scrollbars", Boolean},
    {"scrollbar-width", Integer},
    {"bordered", Boolean},
    {"follow-focus-view", Boolean},
};

constexpr std::pair<const char*, uint32_t> kStyleFlags[] = {
    {"horizontal-scrollbar", CScrollView::kHorizontalScrollbar},
    {"vertical-scrollbar", CScrollView::kVerticalScrollbar},
    {"auto-drag-scrolling", CScrollView::kAutoDragScrolling},
    {"overlay-scrollbars", CScrollView::kOverlayScrollbars},
    {"follow-focus-view", CScrollView::kFollowFocusView},
    {"auto-hide-scrollbars", CScrollView::kAutoHideScrollbars},
};

const ColorAttribute<CScrollbar> kColors[] = {
    {"scrollbar-background-color", &CScrollbar::setBackgroundColor, &CScrollbar::getBackgroundColor},
    {"scrollbar-frame-color", &CScrollbar::setFrameColor, &CScrollbar::getFrameColor},
    {"scrollbar-scroller-color", &CScrollbar::setScrollerColor, &CScrollbar::getScrollerColor},
};

} // namespace

CView* ScrollViewCreator::create(const UIAttributes&, const IUIDescription*) const
{
    return new CScrollView(CRect(0, 0, 100, 100), CRect(0, 0, 200, 200),
                           CScrollView::kHorizontalScrollbar | CScrollView::kVerticalScrollbar, 16.);
}

bool ScrollViewCreator::applyAttributes(CView* view, const UIAttributes& attributes,
                                        const IUIDescription* description) const
{
    auto* scrollView = dynamic_cast<CScrollView*>(view);
    if (!scrollView)
        return false;
    if (CPoint size; attributes.readPoint("container-size", size))
        scrollView->setContainerSize(CRect(0, 0, size.x, size.y), false);

    uint32_t style = static_cast<uint32_t>(scrollView->getStyle());
    for (const auto& [name, bit] : kStyleFlags)
        setFlagFromBoolText(attributes.findValue(name), bit, style);
    if (const std::string* text = attributes.findValue("bordered")) {
        // The document says bordered; the view keeps "no frame".
        if (*text == "true")
            style &= ~static_cast<uint32_t>(CScrollView::kDontDrawFrame);
        else
            style |= CScrollView::kDontDrawFrame;
    }
    scrollView->setStyle(static_cast<int32_t>(style));

    for (const ColorAttribute<CScrollbar>& entry : kColors) {
        CColor color;
        if (!textToColor(attributes.findValue(entry.name), color, description))
            continue;
        if (CScrollbar* bar = scrollView->getHorizontalScrollbar())
            (bar->*entry.set)(color);
        if (CScrollbar* bar = scrollView->getVerticalScrollbar())
            (bar->*entry.set)(color);
    }
    if (double width = 0.; attributes.readDouble("scrollbar-width", width))
        scrollView->setScrollbarWidth(width);
    return true;
}

bool ScrollViewCreator::listAttributeNames(std::vector<std::string>& names) const
{
    return appendNames(kAttributes, names);
}

AttributeValueType ScrollViewCreator::attributeTypeOf(const std::string& name) const
{
    return typeIn(kAttributes, name);
}

bool ScrollViewCreator::readAttributeValue(CView* view, const std::string& name, std::string& value,
                                           const IUIDescription* description) const
{
    auto* scrollView = dynamic_cast<CScrollView*>(view);
    if (!scrollView)
        return false;
    const uint32_t style = static_cast<uint32_t>(scrollView->getStyle());
    if (name == "container-size") {
        const CRect& size = scrollView->getContainerSize();
        value = UIAttributes::pointToText(CPoint(size.right - size.left, size.bottom - size.top));
        return true;
    }
    if (name == "scrollbar-width") {
        value = numberText(scrollView->getScrollbarWidth());
        return true;
    }
    if (name == "bordered") {
        value = boolText((style & CScrollView::kDontDrawFrame) == 0);
        return true;
    }
    for (const auto& [flagName, bit] : kStyleFlags) {
        if (name == flagName) {
            value = boolText((style & bit) != 0);
            return true;
        }
    }
    for (const ColorAttribute<CScrollbar>& entry : kColors) {
        if (name != entry.name)
            continue;
        CScrollbar* bar = scrollView->getHorizontalScrollbar();
        if (!bar)
            bar = scrollView->getVerticalScrollbar();
        return bar && colorToText((bar->*entry.get)(), value, description);
    }
    return false;
}

} // namespace LYRGUI::UIViewCreator
