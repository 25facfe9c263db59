// The creators at the root of every chain: the view's own attributes, the control's
// five, and the plain container's background.
#include <gtest/gtest.h>

#include "lyrgui/lib/cbitmap.h"
#include "lyrgui/lib/controls/ccontrol.h"
#include "lyrgui/lib/controls/icontrollistener.h"
#include "lyrgui/lib/cviewcontainer.h"
#include "lyrgui/uidescription/icontroller.h"
#include "tests/uidescription/creatortestsupport.h"

namespace LYRGUI::TestPlatform {
namespace {

// Compares a stored text together with its closing zero, so "Gain" has to be held as five bytes.
// An attribute the view lacks gives false even when the expected text is empty, which lets the
// rows tell an empty text that was stored (one zero byte) from no attribute at all. The id
// parameter takes a literal of exactly four characters and its zero.
bool hasText(const CView& view, const char (&id)[5], const std::string& expected)
{
    uint32_t size = 0;
    if (!view.getAttributeSize(makeViewAttributeID(id), size))
        return false;
    // The buffer takes the size the view reported, so a stored text of another length fails the
    // comparison instead of being cut to fit.
    std::string text(size, '\0');
    view.getAttribute(makeViewAttributeID(id), size, text.data(), size);
    return text == expected + std::string(1, '\0');
}

bool rectIs(const CView& view, const CRect& rect)
{
    return view.getViewRect() == rect;
}

TEST_F(CreatorTest, viewAttributes)
{
    auto viewRect = [](CRect r) { return [r](CView& v) { return rectIs(v, r); }; };
    // A row holds the attributes to apply, a check on the view, the name of the attribute to read
    // back and the text expected from it. The text is null where the view ends up without the
    // attribute. An empty tooltip or uidesc-label stores nothing and has a null text, while an
    // empty custom-view-name is stored and reads back as "". Malformed values keep the default:
    // origin "x" and size "1" leave 0, 0, 50, 50. Opacity "2" is taken unclamped, but "1.0e300",
    // beyond a float, leaves 1. Autosize names are found inside the text, so "bottomright" gives
    // 0x0c and "rows column" 0x30.
    const std::vector<CreatorRow> rows{
        {{}, viewRect(CRect(0, 0, 50, 50)), "size", "50, 50"},
        {{{"origin", "10, 20"}}, viewRect(CRect(10, 20, 60, 70)), "origin", "10, 20"},
        {{{"origin", "10, 20"}, {"size", "30, 40"}}, viewRect(CRect(10, 20, 40, 60)), "size", "30, 40"},
        {{{"origin", "x"}, {"size", "1"}}, viewRect(CRect(0, 0, 50, 50)), "origin", "0, 0"},
        {{{"opacity", "0.3"}}, [](CView& v) { return v.getAlpha() == 0.3f; }, "opacity", "0.3"},
        {{{"opacity", "2"}}, [](CView& v) { return v.getAlpha() == 2.f; }, "opacity", "2"},
        {{{"opacity", "1.0e300"}}, [](CView& v) { return v.getAlpha() == 1.f; }, "opacity", "1"},
        {{{"transparent", "true"}}, [](CView& v) { return v.getTransparency(); }, "transparent", "true"},
        {{{"transparent", "yes"}}, [](CView& v) { return !v.getTransparency(); }, "transparent", "false"},
        {{{"mouse-enabled", "false"}}, [](CView& v) { return !v.getMouseEnabled(); }, "mouse-enabled", "false"},
        {{{"wants-focus", "true"}}, [](CView& v) { return v.wantsFocus(); }, "wants-focus", "true"},
        {{{"bitmap", "knob"}}, [](CView& v) { return v.getBackground(); }, "bitmap", "knob"},
        {{{"bitmap", "nothing"}}, [](CView& v) { return !v.getBackground(); }, "bitmap", ""},
        {{{"disabled-bitmap", "strip"}}, [](CView& v) { return v.getDisabledBackground(); }, "disabled-bitmap",
         "strip"},
        {{{"autosize", "left right top bottom"}}, [](CView& v) { return v.getAutosizeFlags() == 0x0f; },
         "autosize", "left right top bottom "},
        {{{"autosize", "bottomright"}}, [](CView& v) { return v.getAutosizeFlags() == 0x0c; }, "autosize",
         "right bottom "},
        {{{"autosize", "rows column"}}, [](CView& v) { return v.getAutosizeFlags() == 0x30; }, "autosize",
         "row column "},
        {{{"autosize", ""}}, [](CView& v) { return v.getAutosizeFlags() == 0; }, "autosize", ""},
        {{{"tooltip", "Gain"}}, [](CView& v) { return hasText(v, "cvtt", "Gain"); }, "tooltip", "Gain"},
        {{{"tooltip", ""}}, [](CView& v) { return !hasText(v, "cvtt", ""); }, "tooltip", nullptr},
        {{{"custom-view-name", ""}}, [](CView& v) { return hasText(v, "uicv", ""); }, "custom-view-name", ""},
        {{{"custom-view-name", "Curve"}}, [](CView& v) { return hasText(v, "uicv", "Curve"); },
         "custom-view-name", "Curve"},
        {{{"sub-controller", "Sub"}}, [](CView& v) { return hasText(v, "uisc", "Sub"); }, "sub-controller", "Sub"},
        {{}, nullptr, "sub-controller", nullptr},
        {{{"uidesc-label", "L"}}, [](CView& v) { return hasText(v, "uilb", "L"); }, "uidesc-label", "L"},
        {{{"uidesc-label", ""}}, [](CView& v) { return !hasText(v, "uilb", ""); }, "uidesc-label", nullptr},
    };
    runRows("CView", rows);
}

TEST_F(CreatorTest, viewRectAndMouseableArea)
{
    const IViewCreator* creator = UIViewFactory::findCreator("CView");
    auto view = SharedPointer<CView>::adopt(new CView(CRect(10, 20, 60, 70)));
    // An area unlike the view's rectangle makes it visible whether applying attributes resets it.
    view->setMouseableArea(CRect(0, 0, 1, 1));
    UIAttributes same;
    same.storeValue("origin", "10, 20");
    // The origin given is the one the view already has, so its rectangle doesn't change and the
    // separate mouseable area has to survive.
    EXPECT_TRUE(creator->applyAttributes(view, same, description));
    EXPECT_EQ(view->getMouseableArea(), CRect(0, 0, 1, 1));
    UIAttributes moved;
    moved.storeValue("size", "30, 40");
    // The new size keeps the origin: 10 + 30 and 20 + 40 give the right and bottom edges 40 and
    // 60. Since the rectangle changes, the mouseable area is set to it as well.
    EXPECT_TRUE(creator->applyAttributes(view, moved, description));
    EXPECT_EQ(view->getMouseableArea(), CRect(10, 20, 40, 60));
    // With no autosize flags on the view, the read succeeds without writing to the string. A
    // caller that reuses a string for several reads therefore has to clear it first, or an earlier
    // value looks like this one's.
    std::string value = "kept";
    EXPECT_TRUE(creator->readAttributeValue(view, "autosize", value, description));
    EXPECT_EQ(value, "kept");
    // An attribute name the creator doesn't know is reported by the result.
    EXPECT_FALSE(creator->readAttributeValue(view, "nothing", value, description));
}

// The handler does nothing because the tests compare just the listener's address.
class TagListener : public IControlListener {
public:
    void onValueChanged(CControl*) override {}
};

class ListenerController : public IController {
public:
    void onValueChanged(CControl*) override {}
    // The name asked for is the raw text of control-tag, number or not, so "42abc" can choose a
    // listener here although its tag is parsed as 42. For other names the answer is null.
    IControlListener* listenerForName(std::string_view name) override
    {
        return name == "Gain" || name == "42abc" || name == " 7" ? &listener : nullptr;
    }
    TagListener listener;
};

TEST_F(CreatorTest, controlAttributes)
{
    auto control = [](std::function<bool(CControl&)> check) { return as<CControl>(std::move(check)); };
    // The default value isn't held to the range: with a maximum of 1 it stays 2, while the current
    // value is kept at 1 or below. Reading back rounds, min-value 0.1234567 to "0.123457" and
    // wheel-inc-value 0.123456 to "0.12346". A control-tag that is no known name is parsed as a
    // leading number: "42abc" gives 42, " 7" gives 7, a number too large ends at 2147483647, and
    // text without digits gives -1. Of these tags just "Gain" has a name to read back.
    const std::vector<CreatorRow> rows{
        {{}, [](CView& v) { return v.getViewRect() == CRect(0, 0, 40, 40); }, "default-value", "0.5"},
        {{{"default-value", "2"}, {"max-value", "1"}},
         control([](CControl& c) { return c.getDefaultValue() == 2.f && c.getValue() <= 1.f; }), "default-value",
         "2"},
        {{{"min-value", "0.1234567"}}, control([](CControl& c) { return c.getMin() == 0.1234567f; }), "min-value",
         "0.123457"},
        {{{"min-value", "1.0e300"}}, control([](CControl& c) { return c.getMin() == 0.f; }), "min-value", "0"},
        {{{"max-value", "x"}}, control([](CControl& c) { return c.getMax() == 1.f; }), "max-value", "1"},
        {{{"wheel-inc-value", "0.123456"}}, control([](CControl& c) { return c.getWheelInc() == 0.123456f; }),
         "wheel-inc-value", "0.12346"},
        {{{"control-tag", "Gain"}}, control([](CControl& c) { return c.getTag() == 5; }), "control-tag", "Gain"},
        {{{"control-tag", "42abc"}}, control([](CControl& c) { return c.getTag() == 42; }), "control-tag", nullptr},
        {{{"control-tag", " 7"}}, control([](CControl& c) { return c.getTag() == 7; }), "control-tag", nullptr},
        {{{"control-tag", "99999999999"}}, control([](CControl& c) { return c.getTag() == 2147483647; }),
         "control-tag", nullptr},
        {{{"control-tag", "none"}}, control([](CControl& c) { return c.getTag() == -1; }), "control-tag", nullptr},
        {{{"control-tag", ""}}, control([](CControl& c) { return c.getTag() == -1 && !c.getListener(); }),
         "control-tag", nullptr},
    };
    runRows("CControl", rows);
}

TEST_F(CreatorTest, controlTagsTakeTheControllersListener)
{
    ListenerController controller;
    // The controller has to be set before the view is built, because the listener is looked up
    // while control-tag is applied.
    description->setController(&controller);
    const IViewCreator* creator = UIViewFactory::findCreator("CControl");
    auto view = build("CControl", {{"control-tag", "42abc"}});
    auto* control = dynamic_cast<CControl*>(view.get());
    ASSERT_TRUE(control);
    EXPECT_EQ(control->getListener(), &controller.listener);
    EXPECT_EQ(control->getTag(), 42);
    // This text is neither a tag name nor a number, and the controller has no listener for it. The
    // tag falls back to -1, but the null answer doesn't replace the listener already set.
    UIAttributes unknown;
    unknown.storeValue("control-tag", "none");
    EXPECT_TRUE(creator->applyAttributes(control, unknown, description));
    EXPECT_EQ(control->getTag(), -1);
    EXPECT_EQ(control->getListener(), &controller.listener) << "a text that names nothing keeps the listener";
    // An empty text differs from an unknown one: it takes the listener away even with a controller
    // present.
    UIAttributes empty;
    empty.storeValue("control-tag", "");
    EXPECT_TRUE(creator->applyAttributes(control, empty, description));
    EXPECT_EQ(control->getListener(), nullptr);
    // The controller is local to this test while the description belongs to the fixture, so the
    // pointer is taken back before the controller goes.
    description->setController(nullptr);

    // Creators are handed a plain CView, so the control's creator has to check the type itself and
    // refuse a view that is no control, both when applying and when reading.
    auto container = build("CViewContainer", {});
    EXPECT_FALSE(creator->applyAttributes(container, unknown, description));
    std::string value;
    EXPECT_FALSE(creator->readAttributeValue(container, "min-value", value, description));
}

TEST_F(CreatorTest, containerAttributes)
{
    auto container = [](std::function<bool(CViewContainer&)> check) { return as<CViewContainer>(std::move(check)); };
    // A colour with a name in the description reads back as that name, others as hex with alpha,
    // such as "#01020304". An empty background-color is a value too: it gives white with alpha 0,
    // which reads back under its own name. Where draw style is given twice, the later value
    // counts.
    const std::vector<CreatorRow> rows{
        {{}, [](CView& v) { return v.getViewRect() == CRect(0, 0, 100, 100); }, "background-color-draw-style",
         "filled and stroked"},
        {{{"background-color", "red"}},
         container([](CViewContainer& c) { return c.getBackgroundColor() == CColor(255, 0, 0, 255); }),
         "background-color", "red"},
        {{{"background-color", "#01020304"}}, nullptr, "background-color", "#01020304"},
        {{{"background-color", ""}},
         container([](CViewContainer& c) { return c.getBackgroundColor() == CColor(255, 255, 255, 0); }),
         "background-color", "~ TransparentCColor"},
        {{{"background-color-draw-style", "filled"}},
         container([](CViewContainer& c) { return c.getBackgroundColorDrawStyle() == 1; }),
         "background-color-draw-style", "filled"},
        {{{"background-color-draw-style", "Filled"}, {"background-color-draw-style", "stroked"}}, nullptr,
         "background-color-draw-style", "stroked"},
    };
    runRows("CViewContainer", rows);

    // Style names are matched by exact case. "Filled" isn't an error and doesn't select style 1,
    // so the default 2, filled and stroked, remains.
    auto plain = build("CViewContainer", {{"background-color-draw-style", "Filled"}});
    EXPECT_EQ(plain.cast<CViewContainer>()->getBackgroundColorDrawStyle(), 2) << "ignored, the default stays";
    auto view = build("CView", {});
    std::string value;
    // The container's creator refuses to read from a view that isn't a container.
    EXPECT_FALSE(UIViewFactory::findCreator("CViewContainer")->readAttributeValue(view, "background-color", value,
                                                                                  description));
}

} // namespace
} // namespace LYRGUI::TestPlatform
