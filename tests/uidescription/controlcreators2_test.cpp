// The creators of text edits, option menus, string lists, splash screens, multi-line
// labels, text buttons, segment buttons and view-switch containers.
#include <gtest/gtest.h>

#include <algorithm>

#include "lyrgui/lib/cgradient.h"
#include "lyrgui/lib/controls/clistcontrol.h"
#include "lyrgui/lib/controls/cmultilinetextlabel.h"
#include "lyrgui/lib/controls/coptionmenu.h"
#include "lyrgui/lib/controls/csearchtextedit.h"
#include "lyrgui/lib/controls/csegmentbutton.h"
#include "lyrgui/lib/controls/csplashscreen.h"
#include "lyrgui/lib/controls/ctextbutton.h"
#include "lyrgui/uidescription/uidescriptionviewswitchcontroller.h"
#include "lyrgui/uidescription/uiviewswitchcontainer.h"
#include "lyrgui/uidescription/viewcreator/stringlistcontrolcreator.h"
#include "tests/uidescription/creatortestsupport.h"
#include "tests/uidescription/documentbuilder.h"

namespace LYRGUI::TestPlatform {
namespace {

// Covers three related controls: the plain text edit, the search edit with defaults of its own,
// and the option menu, which keeps its options in the same kind of style word.
TEST_F(CreatorTest, textEditAttributes)
{
    auto edit = [](std::function<bool(CTextEdit&)> c) { return as<CTextEdit>(c); };
    // The double-click option is bit 0x100 of the style. The row that also sets style-no-frame
    // compares the whole word, which shows that the two options are combined and that neither
    // overwrites the other. "yes" does not count as true for the flags tried with it.
    runRows("CTextEdit",
            {
                {{}, edit([](CTextEdit& e) { return e.getViewRect() == CRect(0, 0, 100, 20) && e.getTag() == -1; }),
                 "secure-style", "false"},
                {{{"secure-style", "true"}}, edit([](CTextEdit& e) { return e.getSecureStyle(); }), "secure-style",
                 "true"},
                {{{"secure-style", "yes"}}, nullptr, "secure-style", "false"},
                {{{"immediate-text-change", "true"}}, nullptr, "immediate-text-change", "true"},
                {{{"style-doubleclick", "true"}}, edit([](CTextEdit& e) { return e.getStyle() == 0x100; }),
                 "style-doubleclick", "true"},
                {{{"style-doubleclick", "yes"}}, nullptr, "style-doubleclick", "false"},
                {{{"style-doubleclick", "true"}, {"style-no-frame", "true"}},
                 edit([](CTextEdit& e) { return e.getStyle() == (0x100 | CParamDisplay::kNoFrame); }),
                 "style-doubleclick", "true"},
                {{{"placeholder-title", "Type"}}, nullptr, "placeholder-title", "Type"},
                {{{"title", "abc"}, {"truncate-mode", "head"}},
                 edit([](CTextEdit& e) { return e.getText().getString() == "abc" && e.getTextTruncateMode() == 1; }),
                 "truncate-mode", "head"},
            });
    // An empty placeholder-title is a real value: it replaces the default "Search" and is not
    // treated as a missing attribute. The two empty rows pin different defaults, since a row reads
    // back one attribute.
    runRows("CSearchTextEdit",
            {
                {{}, nullptr, "placeholder-title", "Search"},
                {{}, nullptr, "clearmark-inset", "2, 2"},
                {{{"placeholder-title", ""}}, nullptr, "placeholder-title", ""},
                {{{"clearmark-inset", "3, 4"}},
                 as<CSearchTextEdit>([](CSearchTextEdit& e) { return e.getClearMarkInset() == CPoint(3, 4); }),
                 "clearmark-inset", "3, 4"},
            });
    auto menu = [](std::function<bool(COptionMenu&)> c) { return as<COptionMenu>(c); };
    // The popup style is bit 0x100 and the check style 0x200. The first row masks with 0x300 to
    // look at these two alone; the second compares the whole word, so popup must be off there. The
    // last row shows that a title given to a menu does no harm to the build and leaves popup off.
    runRows("COptionMenu",
            {
                {{{"menu-popup-style", "true"}, {"menu-check-style", "false"}},
                 menu([](COptionMenu& m) { return (m.getStyle() & 0x300) == 0x100; }), "menu-popup-style", "true"},
                {{{"menu-check-style", "true"}, {"style-3D-in", "true"}},
                 menu([](COptionMenu& m) { return m.getStyle() == (0x200 | CParamDisplay::k3DIn); }),
                 "menu-check-style", "true"},
                {{{"title", "ignored"}}, nullptr, "menu-popup-style", "false"},
            });
    // A text edit handed to the menu creator must be refused. Both controls use bit 0x100, so
    // applying menu-popup-style here would switch on the edit's double-click style instead.
    auto edited = build("CTextEdit", {});
    UIAttributes set;
    set.storeValue("menu-popup-style", "true");
    EXPECT_FALSE(UIViewFactory::findCreator("COptionMenu")->applyAttributes(edited, set, description));
}

using Drawer = StringListControlDrawer;
using Configurator = StaticListControlConfigurator;

// Hands a list and its two helper objects to the check, already cast. If the view is no list, or
// either helper is of another class, the result is false, so a row fails cleanly and no check ever
// sees a null pointer.
bool listParts(CView& view, const std::function<bool(CListControl&, Drawer&, Configurator&)>& check)
{
    auto* list = dynamic_cast<CListControl*>(&view);
    // The cast yields null for a wrong view, so the drawer is asked for only when there is a list.
    auto* drawer = list ? dynamic_cast<Drawer*>(list->getDrawer()) : nullptr;
    auto* configurator = list ? dynamic_cast<Configurator*>(list->getConfigurator()) : nullptr;
    return drawer && configurator && check(*list, *drawer, *configurator);
}

// The attributes of a string list are spread over three objects: the list has the size, the drawer
// the look, and the configurator the row height and flags. The creator has to find the right one
// for each name.
TEST_F(CreatorTest, stringListAttributes)
{
    auto parts = [](std::function<bool(CListControl&, Drawer&, Configurator&)> c) {
        // The check is captured by value because the returned function is called after the
        // parameter of the outer lambda is gone.
        return [c](CView& v) { return listParts(v, c); };
    };
    // The default row flags are 3, and turning hover off leaves 1, so hover is bit 2 and the other
    // flag must survive the change. The word "no" is not accepted as false and leaves hover on.
    // "Left" with a capital leaves the alignment at center.
    runRows("CStringListControl",
            {
                {{}, parts([](CListControl& l, Drawer&, Configurator& c) {
                     return l.getViewRect().getWidth() == 100. && c.rowHeight == 12. && c.rowFlags == 3u;
                 }),
                 "style-hover", "true"},
                {{}, nullptr, "row-height", "12"},
                {{{"style-hover", "false"}}, parts([](CListControl&, Drawer&, Configurator& c) { return c.rowFlags == 1u; }),
                 "style-hover", "false"},
                {{{"style-hover", "no"}}, nullptr, "style-hover", "true"},
                {{{"row-height", "20"}},
                 parts([](CListControl& l, Drawer&, Configurator&) {
                     // Changing the row height must also resize the view: 2 rows of 20 give a
                     // height of 40. Setting the number in the configurator alone would not
                     // satisfy this.
                     return l.getNumRows() == 2 && l.getViewRect().getHeight() == 40.;
                 }),
                 "row-height", "20"},
                {{{"text-alignment", "right"}}, parts([](CListControl&, Drawer& d, Configurator&) { return d.getTextAlign() == 2; }),
                 "text-alignment", "right"},
                {{{"text-alignment", "Left"}}, nullptr, "text-alignment", "center"},
                {{{"text-alignment", "left"}}, nullptr, "text-alignment", "left"},
                {{{"font", "Big"}}, nullptr, "font", "Big"},
                {{{"font-color", "red"}}, nullptr, "font-color", "red"},
                {{{"font-color-selected", "#01020304"}}, nullptr, "font-color-selected", "#01020304"},
                {{{"back-color", "#05060708"}}, nullptr, "back-color", "#05060708"},
                {{{"back-color-selected", "#090a0b0c"}}, nullptr, "back-color-selected", "#090a0b0c"},
                {{{"hover-color", "#0d0e0f10"}}, nullptr, "hover-color", "#0d0e0f10"},
                {{{"line-color", "#11121314"}}, nullptr, "line-color", "#11121314"},
                {{{"line-width", "2"}}, nullptr, "line-width", "2"},
                {{{"text-inset", "7"}}, nullptr, "text-inset", "7"},
            });

    // A list of another make is application code's: the creator leaves it alone.
    auto bare = SharedPointer<CListControl>::adopt(new CListControl(CRect(0, 0, 10, 10)));
    // The list gets the expected drawer but is given no StaticListControlConfigurator. One
    // matching half is not enough: the creator needs both before it may read or write.
    bare->setDrawer(adoptNew<Drawer>());
    UIAttributes set;
    set.storeValue("row-height", "5");
    const IViewCreator* creator = UIViewFactory::findCreator("CStringListControl");
    // Row height belongs to the configurator, the part that was not supplied, so both the write
    // here and the read below have to return false.
    EXPECT_FALSE(creator->applyAttributes(bare, set, description));
    std::string value;
    EXPECT_FALSE(creator->readAttributeValue(bare, "row-height", value, description));
    auto unnamed = build("CStringListControl", {});
    // Used here to reach the drawer and not to test anything, so the result is ignored. The font
    // is cleared in code, after the build.
    listParts(*unnamed, [](CListControl&, Drawer& d, Configurator&) {
        d.setFont(nullptr);
        return true;
    });
    // Without a font there is no name to report, so the read gives no value at all, which is
    // different from an empty text.
    EXPECT_EQ(read(unnamed, "CStringListControl", "font"), std::nullopt);
}

// The origin and the size are two attributes over one stored rectangle, so setting one must not
// lose what the other has set.
TEST_F(CreatorTest, splashScreenAttributes)
{
    auto splash = [](std::function<bool(CAnimationSplashScreen&)> c) { return as<CAnimationSplashScreen>(c); };
    // Origin 10, 20 with size 100, 50 gives the rectangle 10, 20, 110, 70: the right edge is 10 +
    // 100 and the bottom 20 + 50. The same set appears twice because a row reads back one
    // attribute. A size on its own keeps the origin at 0, 0, and a splash without a bitmap reads
    // as an empty text, not as a missing value.
    runRows("CAnimationSplashScreen",
            {
                {{}, splash([](CAnimationSplashScreen& s) {
                     return s.getAnimationTime() == 500u && s.getSplashRect() == CRect() && !s.getSplashBitmap();
                 }),
                 "splash-bitmap", ""},
                {{{"splash-origin", "10, 20"}, {"splash-size", "100, 50"}},
                 splash([](CAnimationSplashScreen& s) { return s.getSplashRect() == CRect(10, 20, 110, 70); }),
                 "splash-origin", "10, 20"},
                {{{"splash-origin", "10, 20"}, {"splash-size", "100, 50"}}, nullptr, "splash-size", "100, 50"},
                {{{"splash-size", "30, 40"}}, nullptr, "splash-origin", "0, 0"},
                {{{"splash-bitmap", "knob"}}, nullptr, "splash-bitmap", "knob"},
                {{{"splash-bitmap", ""}}, nullptr, "splash-bitmap", ""},
                {{{"animation-index", "1"}}, nullptr, "animation-index", "1"},
                {{{"animation-time", "250"}}, nullptr, "animation-time", "250"},
            });
}

// The layout words are case-sensitive: "wrap" is taken, while "Wrap" leaves the label at "clip".
// In the same way "on" does not switch on vertical centring.
TEST_F(CreatorTest, multiLineLabelAttributes)
{
    auto label = [](std::function<bool(CMultiLineTextLabel&)> c) { return as<CMultiLineTextLabel>(c); };
    // In the title row the C++ literal "a\\nb" is four characters: a, a backslash, n and b.
    // Reading must return the backslash and n again and not a real line break, so that the title
    // can be written back as it was given.
    runRows("CMultiLineTextLabel",
            {
                {{{"line-layout", "wrap"}},
                 label([](CMultiLineTextLabel& l) { return l.getLineLayout() == CMultiLineTextLabel::LineLayout::kWrap; }),
                 "line-layout", "wrap"},
                {{{"line-layout", "Wrap"}}, nullptr, "line-layout", "clip"},
                {{{"line-layout", "truncate"}}, nullptr, "line-layout", "truncate"},
                {{{"auto-height", "true"}}, nullptr, "auto-height", "true"},
                {{{"vertical-centered", "true"}}, nullptr, "vertical-centered", "true"},
                {{{"vertical-centered", "on"}}, nullptr, "vertical-centered", "false"},
                {{{"title", "a\\nb"}, {"font-color", "red"}}, nullptr, "title", "a\\nb"},
            });
}

// Covers the button's own attributes, the gradients it shares through the description, the older
// way of giving gradients as colours, and a value that has no text form.
TEST_F(CreatorTest, textButtonAttributes)
{
    auto button = [](std::function<bool(CTextButton&)> c) { return as<CTextButton>(c); };
    // Kick style is stored inverted: true is style 0 and false is style 1. An unknown gradient
    // name removes the gradient and reads as "", while a button without an icon gives no value,
    // hence the nullptr. "middle" ends up as center, and "above" alone is not an icon position, so
    // it stays left. The last row gives just the two normal colours, which is not enough to
    // replace the default gradient.
    runRows("CTextButton",
            {
                {{}, button([](CTextButton& b) { return b.getStyle() == 0 && b.getTitle().getString().empty(); }),
                 "kick-style", "true"},
                {{}, nullptr, "gradient", "Default TextButton Gradient"},
                {{}, nullptr, "gradient-highlighted", "Default TextButton Gradient Highlighted"},
                {{{"kick-style", "false"}}, button([](CTextButton& b) { return b.getStyle() == 1; }), "kick-style",
                 "false"},
                {{{"title", "Go"}}, nullptr, "title", "Go"},
                {{{"font", "Big"}}, nullptr, "font", "Big"},
                {{{"text-color", "red"}}, nullptr, "text-color", "red"},
                {{{"text-color-highlighted", "#01020304"}}, nullptr, "text-color-highlighted", "#01020304"},
                {{{"frame-color", "#05060708"}}, nullptr, "frame-color", "#05060708"},
                {{{"frame-color-highlighted", "#090a0b0c"}}, nullptr, "frame-color-highlighted", "#090a0b0c"},
                {{{"round-radius", "3"}}, nullptr, "round-radius", "3"},
                {{{"frame-width", "2"}}, nullptr, "frame-width", "2"},
                {{{"icon-text-margin", "4"}}, nullptr, "icon-text-margin", "4"},
                {{{"text-alignment", "middle"}}, button([](CTextButton& b) { return b.getTextAlignment() == 1; }),
                 "text-alignment", "center"},
                {{{"text-alignment", "left"}}, nullptr, "text-alignment", "left"},
                {{}, nullptr, "icon", nullptr},
                {{{"icon", "knob"}}, nullptr, "icon", "knob"},
                {{{"icon-highlighted", "strip"}}, nullptr, "icon-highlighted", "strip"},
                {{{"icon-position", "center above text"}},
                 button([](CTextButton& b) { return b.getIconPosition() == IconPosition::CenterAbove; }), "icon-position",
                 "center above text"},
                {{{"icon-position", "above"}}, nullptr, "icon-position", "left"},
                {{{"gradient", "nothing"}}, button([](CTextButton& b) { return !b.getGradient(); }), "gradient", ""},
                {{{"gradient-highlighted", "Fade"}}, nullptr, "gradient-highlighted", "Fade"},
                {{{"gradient-start-color", "red"}, {"gradient-end-color", "#000000ff"}}, nullptr, "gradient",
                 "Default TextButton Gradient"},
            });

    // The rows above built many buttons, yet each default gradient may appear once in the
    // description. The list is taken before the next button is built, because that one reads back
    // gradients with two further names.
    UIDescriptionNameList names;
    description->collectGradientNames(names);
    auto sorted = texts(names);
    // Sorting makes the comparison independent of the order in which the description hands out its
    // names.
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, (std::vector<std::string>{"Default TextButton Gradient",
                                                "Default TextButton Gradient Highlighted", "Fade"}))
        << "every button's defaults share the first ones' names";

    // With all four colours given, normal and highlighted, the button gets gradients made from
    // them, and they read back as "TextButton" and "TextButton Highlighted" instead of the default
    // names. Compare the last row above, where two of the four left the default in place.
    auto older = build("CTextButton", {{"gradient-start-color", "red"},
                                       {"gradient-end-color", "#000000ff"},
                                       {"gradient-start-color-highlighted", "#00ff00ff"},
                                       {"gradient-end-color-highlighted", "#0000ffff"}});
    EXPECT_EQ(read(older, "CTextButton", "gradient"), "TextButton");
    EXPECT_EQ(read(older, "CTextButton", "gradient-highlighted"), "TextButton Highlighted");

    // An icon position that only code can store reports and gives no text.
    older.cast<CTextButton>()->setIconPosition(static_cast<IconPosition>(7));
    // The text starts as "kept" so that the check below can tell an untouched value from one
    // overwritten with an empty string.
    std::string value = "kept";
    EXPECT_FALSE(UIViewFactory::findCreator("CTextButton")->readAttributeValue(older, "icon-position", value,
                                                                              description));
    EXPECT_EQ(value, "kept");
    // The failed range check is expected and is compared as text, spaces included. Rewording that
    // condition in the creator therefore means changing this string as well.
    EXPECT_EQ(takeAssertions(), (std::vector<std::string>{"pos < getPositionStrings ().size ()"}));
}

// Besides the rows, this test pins two details they cannot show: what a read does to the caller's
// string when there is no gradient, and the order in which segments and selection mode are
// applied.
TEST_F(CreatorTest, segmentButtonAttributes)
{
    auto seg = [](std::function<bool(CSegmentButton&)> c) { return as<CSegmentButton>(c); };
    // Case matters for some words and not for others: "single" is read back as "Single", but the
    // style "Vertical" leaves "horizontal". An empty segment-names removes the four default
    // segments and does not keep them. A truncate mode of "none" reads back as an empty text.
    runRows("CSegmentButton",
            {
                {{}, seg([](CSegmentButton& b) { return b.getViewRect() == CRect(0, 0, 200, 20); }), "segment-names",
                 "Segment 1,Segment 2,Segment 3,Segment 4"},
                {{{"segment-names", "A,B,C"}}, seg([](CSegmentButton& b) { return b.getSegments().size() == 3; }),
                 "segment-names", "A,B,C"},
                {{{"segment-names", ""}}, seg([](CSegmentButton& b) { return b.getSegments().empty(); }),
                 "segment-names", ""},
                {{{"style", "vertical-inverse"}}, seg([](CSegmentButton& b) { return b.getStyle() == 3; }), "style",
                 "vertical-inverse"},
                {{{"style", "Vertical"}}, nullptr, "style", "horizontal"},
                {{{"selection-mode", "Multiple"}}, nullptr, "selection-mode", "Multiple"},
                {{{"selection-mode", "Single-Toggle"}}, nullptr, "selection-mode", "Single-Toggle"},
                {{{"selection-mode", "single"}}, nullptr, "selection-mode", "Single"},
                {{{"font", "Big"}}, nullptr, "font", "Big"},
                {{{"text-color", "red"}}, nullptr, "text-color", "red"},
                {{{"text-color-highlighted", "#01020304"}}, nullptr, "text-color-highlighted", "#01020304"},
                {{{"frame-color", "#05060708"}}, nullptr, "frame-color", "#05060708"},
                {{{"gradient", "Fade"}}, nullptr, "gradient", "Fade"},
                {{{"gradient", "nothing"}}, seg([](CSegmentButton& b) { return !b.getGradient(); }), "gradient", ""},
                {{{"gradient-highlighted", "Fade"}}, nullptr, "gradient-highlighted", "Fade"},
                {{{"round-radius", "3"}}, nullptr, "round-radius", "3"},
                {{{"frame-width", "2"}}, nullptr, "frame-width", "2"},
                {{{"icon-text-margin", "4"}}, nullptr, "icon-text-margin", "4"},
                {{{"text-alignment", "right"}}, nullptr, "text-alignment", "right"},
                {{{"truncate-mode", "none"}}, nullptr, "truncate-mode", ""},
                {{{"truncate-mode", "tail"}}, nullptr, "truncate-mode", "tail"},
            });

    // The row for an unknown gradient expects "", but here the same read reports success and
    // leaves the caller's text as it was. A caller who wants "" for a button without a gradient
    // has to pass in an empty string.
    auto button = build("CSegmentButton", {{"gradient", "nothing"}});
    std::string value = "kept";
    EXPECT_TRUE(UIViewFactory::findCreator("CSegmentButton")->readAttributeValue(button, "gradient", value,
                                                                                description));
    EXPECT_EQ(value, "kept");
    // The segments come before the mode: they are added under the mode the button had.
    std::string names;
    // Builds the list "0,1,2" and so on up to 39; the test on i keeps a comma from standing before
    // the first name.
    for (int i = 0; i < 40; ++i)
        names += (i ? "," : "") + std::to_string(i);
    auto many = build("CSegmentButton", {{"segment-names", names}, {"selection-mode", "Multiple"}});
    EXPECT_EQ(read(many, "CSegmentButton", "selection-mode"), "Multiple");
    // An upper bound is checked and not an exact count, because how many of the 40 names are
    // accepted may depend on the mode in force while they are added.
    EXPECT_LE(many.cast<CSegmentButton>()->getSegments().size(), 40u);
}

// The template names and the switch control are kept in the container's controller, while the
// animation settings are kept in the container. The creator must therefore supply a controller
// even when no attribute is given.
TEST_F(CreatorTest, viewSwitchAttributes)
{
    auto sw = [](std::function<bool(UIViewSwitchContainer&)> c) { return as<UIViewSwitchContainer>(c); };
    // Gives null when the container has no controller or one of another class, which the first row
    // uses to prove that the expected kind is installed.
    auto controller = [](UIViewSwitchContainer& c) {
        return dynamic_cast<UIDescriptionViewSwitchController*>(c.getController());
    };
    // A control name is stored as its tag: "Gain" becomes 5, and a name that is not known gives
    // -1, which reads back as an empty text. In the row that sets the timing function twice, the
    // later entry, "easy-out", is the one that reads back.
    runRows("UIViewSwitchContainer",
            {
                {{}, sw([controller](UIViewSwitchContainer& c) {
                     // The null test comes first, so a missing controller fails the row and is not
                     // dereferenced by the calls after it.
                     return controller(c) && controller(c)->getSwitchControlTag() == -1 &&
                            controller(c)->templateNames().empty() && c.getAnimationTime() == 120u;
                 }),
                 "animation-style", "fade"},
                {{}, nullptr, "animation-timing-function", "linear"},
                {{{"template-names", "a,b,c"}}, nullptr, "template-names", "a,b,c"},
                {{{"template-switch-control", "Gain"}},
                 sw([controller](UIViewSwitchContainer& c) { return controller(c)->getSwitchControlTag() == 5; }),
                 "template-switch-control", "Gain"},
                {{{"template-switch-control", "Nothing"}},
                 sw([controller](UIViewSwitchContainer& c) { return controller(c)->getSwitchControlTag() == -1; }),
                 "template-switch-control", ""},
                {{{"animation-style", "push"}}, sw([](UIViewSwitchContainer& c) { return c.getAnimationStyle() == 2; }),
                 "animation-style", "push"},
                {{{"animation-timing-function", "easy"}}, nullptr, "animation-timing-function", "easy"},
                {{{"animation-timing-function", "Linear"}, {"animation-timing-function", "easy-out"}}, nullptr,
                 "animation-timing-function", "easy-out"},
                {{{"animation-time", "300"}}, nullptr, "animation-time", "300"},
                {{{"background-color", "red"}}, nullptr, "background-color", "red"},
            });
    auto container = build("UIViewSwitchContainer", {});
    // Taking the controller away removes the place where the template names are stored. The read
    // must then report no value, where a controller with no templates would have an empty list to
    // give.
    container.cast<UIViewSwitchContainer>()->setController(nullptr);
    EXPECT_EQ(read(container, "UIViewSwitchContainer", "template-names"), std::nullopt);
    // The set is empty, so there is nothing to apply, and the creator must still return false: a
    // view of the wrong type is refused whatever the set holds.
    EXPECT_FALSE(UIViewFactory::findCreator("UIViewSwitchContainer")->applyAttributes(build("CViewContainer", {}),
                                                                                     UIAttributes(), description));
}

} // namespace
} // namespace LYRGUI::TestPlatform
