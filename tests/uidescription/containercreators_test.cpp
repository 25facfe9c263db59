// The container creators: layered, row-column, scroll, shadow and split views.
#include <gtest/gtest.h>

#include "lyrgui/lib/clayeredviewcontainer.h"
#include "lyrgui/lib/controls/cscrollbar.h"
#include "lyrgui/lib/crowcolumnview.h"
#include "lyrgui/lib/cscrollview.h"
#include "lyrgui/lib/cshadowviewcontainer.h"
#include "lyrgui/lib/csplitview.h"
#include "tests/uidescription/creatortestsupport.h"

namespace LYRGUI::TestPlatform {
namespace {

// A row gives the attributes to apply, an optional check on the built view, the attribute to read
// back and the text expected from it. A row with an empty set pins the defaults, here a 100 by 100
// rectangle and a z-index of 0.
TEST_F(CreatorTest, layeredContainerAttributes)
{
    // Rows take a check on a plain CView, so this wrapper lets the row be written against the
    // concrete class. The other tests set up the same kind of helper for their own types.
    auto layered = [](std::function<bool(CLayeredViewContainer&)> c) { return as<CLayeredViewContainer>(c); };
    // The typed check compares with 3u, yet -2 must come back as "-2" and not as a large unsigned
    // number. "1.5" is not taken as a whole number: it is neither cut to 1 nor rounded to 2, and
    // the z-index reads 0.
    runRows("CLayeredViewContainer",
            {
                {{}, layered([](CLayeredViewContainer& c) { return c.getViewRect() == CRect(0, 0, 100, 100); }),
                 "z-index", "0"},
                {{{"z-index", "3"}}, layered([](CLayeredViewContainer& c) { return c.getZIndex() == 3u; }),
                 "z-index", "3"},
                {{{"z-index", "-2"}}, nullptr, "z-index", "-2"},
                {{{"z-index", "1.5"}}, nullptr, "z-index", "0"},
                {{{"background-color", "red"}}, nullptr, "background-color", "red"},
            });
}

// Boolean words are matched exactly here. "yes" turns row-style off although its default is true,
// so a misspelt word does not leave the default in place, and "True" with a capital does not
// switch on view resizing animation.
TEST_F(CreatorTest, rowColumnAttributes)
{
    auto rc = [](std::function<bool(CRowColumnView&)> c) { return as<CRowColumnView>(c); };
    // The view can hold more than the text shows: a spacing of 2.7 is stored whole but reads back
    // as "2", while a margin keeps its 4.5. Numbers too large for a 32-bit int stop at 2147483647,
    // trailing letters are dropped so "350ms" gives 350, and "wide" gives a spacing of 0.
    runRows("CRowColumnView",
            {
                {{}, rc([](CRowColumnView& v) { return v.getViewResizeAnimationTime() == 200u; }), "row-style",
                 "true"},
                {{{"row-style", "false"}}, rc([](CRowColumnView& v) { return v.getStyle() == 1; }), "row-style",
                 "false"},
                {{{"row-style", "yes"}}, rc([](CRowColumnView& v) { return v.getStyle() == 1; }), "row-style",
                 "false"},
                {{{"spacing", "2.7"}}, rc([](CRowColumnView& v) { return v.getSpacing() == 2.7; }), "spacing", "2"},
                {{{"spacing", "1.0e300"}}, nullptr, "spacing", "2147483647"},
                {{{"spacing", "wide"}}, rc([](CRowColumnView& v) { return v.getSpacing() == 0.; }), "spacing", "0"},
                {{{"margin", "1, 2, 3, 4.5"}}, rc([](CRowColumnView& v) { return v.getMargin() == CRect(1, 2, 3, 4.5); }),
                 "margin", "1, 2, 3, 4.5"},
                {{{"equal-size-layout", "bottom-right"}}, rc([](CRowColumnView& v) { return v.getLayoutStyle() == 12; }),
                 "equal-size-layout", "bottom-right"},
                {{{"equal-size-layout", "Stretch"}}, nullptr, "equal-size-layout", "left-top"},
                {{{"hide-clipped-subviews", "true"}}, rc([](CRowColumnView& v) { return v.isHideClippedSubviews(); }),
                 "hide-clipped-subviews", "true"},
                {{{"animate-view-resizing", "True"}}, rc([](CRowColumnView& v) { return !v.isAnimateViewResizing(); }),
                 "animate-view-resizing", "false"},
                {{{"view-resize-animation-time", "350ms"}},
                 rc([](CRowColumnView& v) { return v.getViewResizeAnimationTime() == 350u; }),
                 "view-resize-animation-time", "350"},
                {{{"view-resize-animation-time", "99999999999"}}, nullptr, "view-resize-animation-time", "2147483647"},
            });
}

// Most rows check the whole style word, so a stray bit fails them too. The default 3 is horizontal
// (1) plus vertical (2): turning one off leaves the other, and each extra option adds its own bit,
// as auto-hide does with 3 + 0x40 = 0x43.
TEST_F(CreatorTest, scrollViewAttributes)
{
    auto sv = [](std::function<bool(CScrollView&)> c) { return as<CScrollView>(c); };
    // The bordered attribute is stored the other way round: bit 4 is clear when it is true and set
    // when it is false. A container-size of "300, 400" becomes a rectangle that starts at 0, 0.
    runRows("CScrollView",
            {
                {{}, sv([](CScrollView& v) { return v.getStyle() == 3 && v.getScrollbarWidth() == 16.; }),
                 "container-size", "200, 200"},
                {{{"container-size", "300, 400"}},
                 sv([](CScrollView& v) { return v.getContainerSize() == CRect(0, 0, 300, 400); }), "container-size",
                 "300, 400"},
                {{{"bordered", "true"}}, sv([](CScrollView& v) { return (v.getStyle() & 4) == 0; }), "bordered",
                 "true"},
                {{{"bordered", "no"}}, sv([](CScrollView& v) { return (v.getStyle() & 4) != 0; }), "bordered", "false"},
                {{{"horizontal-scrollbar", "false"}}, sv([](CScrollView& v) { return v.getStyle() == 2; }),
                 "horizontal-scrollbar", "false"},
                {{{"vertical-scrollbar", "0"}}, sv([](CScrollView& v) { return v.getStyle() == 1; }),
                 "vertical-scrollbar", "false"},
                {{{"auto-hide-scrollbars", "true"}}, sv([](CScrollView& v) { return v.getStyle() == 0x43; }),
                 "auto-hide-scrollbars", "true"},
                {{{"auto-drag-scrolling", "true"}}, sv([](CScrollView& v) { return v.getStyle() == 0x0b; }),
                 "auto-drag-scrolling", "true"},
                {{{"overlay-scrollbars", "true"}}, sv([](CScrollView& v) { return v.getStyle() == 0x13; }),
                 "overlay-scrollbars", "true"},
                {{{"follow-focus-view", "true"}}, sv([](CScrollView& v) { return v.getStyle() == 0x23; }),
                 "follow-focus-view", "true"},
                {{{"scrollbar-width", "12.5"}}, sv([](CScrollView& v) { return v.getScrollbarWidth() == 12.5; }),
                 "scrollbar-width", "12.5"},
                {{{"horizontal-scrollbar", "false"}, {"scrollbar-frame-color", "red"}},
                 sv([](CScrollView& v) {
                     // The horizontal bar is switched off in this row, yet its object must still
                     // exist and take the colour. Otherwise a bar that is shown again later would
                     // come up in its old colour.
                     return v.getHorizontalScrollbar()->getFrameColor() == CColor(255, 0, 0, 255) &&
                            v.getVerticalScrollbar()->getFrameColor() == CColor(255, 0, 0, 255);
                 }),
                 "scrollbar-frame-color", "red"},
                {{{"scrollbar-background-color", "#01020304"}}, nullptr, "scrollbar-background-color", "#01020304"},
                {{{"scrollbar-scroller-color", "#05060708"}}, nullptr, "scrollbar-scroller-color", "#05060708"},
            });

    // A scroll view whose style never asked for a scrollbar has no colours to give.
    auto bare = SharedPointer<CScrollView>::adopt(new CScrollView(CRect(0, 0, 10, 10), CRect(0, 0, 20, 20), 0));
    std::string value;
    // A false result is expected, not an empty text with success, so a caller can tell "no such
    // value" from a real one. This differs from the row with the horizontal bar off, where a bar
    // could still be asked for its colour.
    EXPECT_FALSE(UIViewFactory::findCreator("CScrollView")
                     ->readAttributeValue(bare, "scrollbar-background-color", value, description));
}

// An intensity of 0.3 has no exact float form, so reading must give the short text "0.3" and not
// its longer expansion. The 0.75 row can compare with == because that value is exact in binary.
TEST_F(CreatorTest, shadowContainerAttributes)
{
    auto sh = [](std::function<bool(CShadowViewContainer&)> c) { return as<CShadowViewContainer>(c); };
    // The first row needs no cast because the rectangle belongs to CView. An intensity of -1.0e300
    // lies far outside the float range and leaves the default 0.3, where the spacing of a
    // row-column view is clamped instead.
    runRows("CShadowViewContainer",
            {
                {{}, [](CView& v) { return v.getViewRect() == CRect(0, 0, 200, 200); }, "shadow-intensity", "0.3"},
                {{{"shadow-intensity", "0.75"}}, sh([](CShadowViewContainer& v) { return v.getShadowIntensity() == 0.75f; }),
                 "shadow-intensity", "0.75"},
                {{{"shadow-intensity", "-1.0e300"}}, nullptr, "shadow-intensity", "0.3"},
                {{{"shadow-blur-size", "30"}}, sh([](CShadowViewContainer& v) { return v.getShadowBlurSize() == 30.; }),
                 "shadow-blur-size", "30"},
                {{{"shadow-offset", "2, 3"}}, sh([](CShadowViewContainer& v) { return v.getShadowOffset() == CPoint(2, 3); }),
                 "shadow-offset", "2, 3"},
            });
}

// The attributes treat unknown words differently. Orientation is horizontal for that exact word,
// so "Horizontal" gives vertical (style 1) although the default style is 0. An unknown
// resize-method such as "First" leaves the default "last".
TEST_F(CreatorTest, splitViewAttributes)
{
    auto sp = [](std::function<bool(CSplitView&)> c) { return as<CSplitView>(c); };
    // The separator width takes whole numbers: "6" is stored, while "6.5" is refused outright and
    // the width stays at 10 instead of becoming 6.
    runRows("CSplitView",
            {
                {{}, sp([](CSplitView& v) { return v.getStyle() == 0 && v.getSeparatorWidth() == 10.; }),
                 "resize-method", "last"},
                {{{"orientation", "vertical"}}, sp([](CSplitView& v) { return v.getStyle() == 1; }), "orientation",
                 "vertical"},
                {{{"orientation", "Horizontal"}}, sp([](CSplitView& v) { return v.getStyle() == 1; }), "orientation",
                 "vertical"},
                {{{"orientation", "horizontal"}}, nullptr, "orientation", "horizontal"},
                {{{"separator-width", "6"}}, sp([](CSplitView& v) { return v.getSeparatorWidth() == 6.; }),
                 "separator-width", "6"},
                {{{"separator-width", "6.5"}}, nullptr, "separator-width", "10"},
                {{{"resize-method", "all"}}, sp([](CSplitView& v) { return v.getResizeMethod() == 3; }),
                 "resize-method", "all"},
                {{{"resize-method", "First"}}, nullptr, "resize-method", "last"},
            });
}

// A creator must check the type of the view it is handed before it touches it, for writing and for
// reading alike, and report a mismatch by returning false.
TEST_F(CreatorTest, containerCreatorsRefuseOtherViews)
{
    auto plain = build("CViewContainer", {});
    UIAttributes set;
    // One set serves all five creators, because the refusal has to come from the type of the view
    // and not from the names in the set.
    set.storeValue("z-index", "1");
    std::string value;
    for (const char* name : {"CLayeredViewContainer", "CRowColumnView", "CScrollView", "CShadowViewContainer",
                             "CSplitView"}) {
        SCOPED_TRACE(name);
        const IViewCreator* creator = UIViewFactory::findCreator(name);
        // Stops the test before a missing creator is dereferenced. An ASSERT leaves the whole
        // test, so the classes after this one in the list are then not tried.
        ASSERT_TRUE(creator);
        EXPECT_FALSE(creator->applyAttributes(plain, set, description));
        std::vector<std::string> names;
        ASSERT_TRUE(creator->listAttributeNames(names));
        // Taking the first name the creator itself lists means the attribute is one it knows, so a
        // false result here points to the wrong view and not to an unknown name.
        EXPECT_FALSE(creator->readAttributeValue(plain, names.front(), value, description));
    }
    // The same rule one level down: a plain CView is not a container, so even the basic container
    // creator has to turn it away.
    auto view = build("CView", {});
    EXPECT_FALSE(UIViewFactory::findCreator("CViewContainer")->applyAttributes(view, set, description));
}

} // namespace
} // namespace LYRGUI::TestPlatform
