// The view-switch container and its description controller on the manual clock:
// pages chosen by a control's value, the three animation styles and five timing
// functions, attach and removal, copies, and templates that would hold themselves.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "lyrgui/lib/animation/animationtimer.h"
#include "lyrgui/lib/animation/timingfunctions.h"
#include "lyrgui/lib/cframe.h"
#include "lyrgui/lib/controls/ccontrol.h"
#include "lyrgui/uidescription/icontroller.h"
#include "lyrgui/uidescription/uidescription.h"
#include "lyrgui/uidescription/uidescriptionviewswitchcontroller.h"
#include "lyrgui/uidescription/uiviewswitchcontainer.h"
#include "tests/uidescription/documentbuilder.h"
#include "tests/uidescription/uidtestplatform.h"

namespace LYRGUI::TestPlatform {
namespace {

using namespace LYRGUI::Detail;

// A control that can report a value its base class has not been given. Once force() has been
// called, getValueNormalized() answers with the forced number for good, so a later
// setValueNormalized() no longer shows. That lets the tests hand a switch controller values such
// as 2, -1 or NaN.
class SwitchControl : public CControl {
public:
    SwitchControl(const CRect& size, int32_t tag) : CControl(size, nullptr, tag) {}
    CBaseObject* clone() const override { return new SwitchControl(*this); }
    void draw(CDrawContext*) override {}
    float getValueNormalized() const override
    {
        return forced ? forcedValue : CControl::getValueNormalized();
    }
    // Only stores the value and tells no listener, so a test has to call valueChanged()
    // afterwards.
    void force(float value)
    {
        forced = true;
        forcedValue = value;
    }

private:
    bool forced{false};
    float forcedValue{0.f};
};

// Pages are containers of 100 x 50 that follow their container's size; a node with
// "names" becomes a view-switch container of those names following tag 5.
class PageController : public IController {
public:
    void onValueChanged(CControl*) override {}
    // Called for the template nodes and the view nodes alike. Passing itself on as the parent
    // controller of a nested switch means that the pages of that switch are made here too, which
    // the self-holding templates rely on.
    CView* createCustomView(const UIAttributes& attributes, const IUIDescription* description) override
    {
        if (const std::string* names = attributes.findValue("names")) {
            auto* container = new UIViewSwitchContainer(CRect(0, 0, 100, 50));
            auto* controller = new UIDescriptionViewSwitchController(container, description, this);
            controller->setTemplateNames(names->c_str());
            controller->setSwitchControlTag(5);
            return container;
        }
        auto* page = new CViewContainer(CRect(0, 0, 100, 50));
        // With every autosize flag set, a page gives up its 100 x 50 and takes the size of the
        // container that shows it.
        page->setAutosizeFlags(CView::kAutosizeAll);
        return page;
    }
};

// Names a page by the template it was built from. A view that came from no template gives
// "(none)", so it cannot pass for a page in the lists the tests compare.
std::string pageName(const CView* view)
{
    std::string name;
    return UIDescription::templateNameOfView(view, name) ? name : "(none)";
}

// Fixture with an open frame, a control of tag 5 in it, and the templates A, B and C. Containers
// made by makeSwitch() belong to the fixture and are attached and detached by the tests, so that
// they can be examined before, during and after their time in the frame.
class ViewSwitchTest : public UIDescTest {
protected:
    void SetUp() override
    {
        UIDescTest::SetUp();
        for (const char* name : {"A", "B", "C"})
            templ(name);
        frame = new CFrame(CRect(0, 0, 400, 300), nullptr);
        ASSERT_TRUE(frame->open(&parentWindow));
        control = new SwitchControl(CRect(0, 0, 10, 10), 5);
        // The frame takes over the control's first reference, so the fixture's pointer is a plain
        // one, good only until the frame closes.
        frame->addView(control);
    }
    void TearDown() override
    {
        // The fixture's own references go first. A container still attached then lives on through
        // the reference attach() gave the frame, and goes with the frame while the page controller
        // and the description still exist.
        held.clear();
        frame->close();
        frame = nullptr;
        UIDescTest::TearDown();
    }

    // The node is returned so that a test can put views inside the template. Without that, the
    // template is an empty page.
    UINode& templ(const char* name, Pairs pairs = {})
    {
        UINode& node = addNode(*root, "template", pairs);
        node.attributes()->storeValue("name", name);
        return node;
    }
    // A container of 200 x 100 at (100, 100) with its description controller.
    UIViewSwitchContainer* makeSwitch(const char* names, int32_t tag = 5)
    {
        // The first switch of a test hands the node tree to the description; later ones find a
        // root node there and leave it alone. Templates special to a test are added before that
        // first call.
        if (!description->hasRootNode())
            UIDescriptionTestAccess::adoptRoot(*description, root);
        auto* container = new UIViewSwitchContainer(CRect(100, 100, 300, 200));
        // The controller is not stored here: on construction it ties itself to the container, and
        // controllerOf() gets it back from there.
        auto* controller = new UIDescriptionViewSwitchController(container, description, &pages);
        controller->setTemplateNames(names);
        controller->setSwitchControlTag(tag);
        // The vector takes over the reference from new, so the raw pointer returned stays good
        // until the vector is cleared, whether or not the container is attached.
        held.push_back(SharedPointer<CView>::adopt(container));
        return container;
    }
    static UIDescriptionViewSwitchController* controllerOf(UIViewSwitchContainer* container)
    {
        return dynamic_cast<UIDescriptionViewSwitchController*>(container->getController());
    }
    // addView() takes over one reference. The extra one taken here is for the parent, so that a
    // later detach() gives back that one and leaves the holder's in place.
    void attach(CViewContainer* parent, CView* view)
    {
        view->retain();
        parent->addView(view);
    }
    void detach(CViewContainer* parent, CView* view) { parent->removeView(view, true); }
    // Names come in child order, which during an animation is the old page first and the new one
    // after it.
    std::vector<std::string> shown(const CViewContainer* container) const
    {
        std::vector<std::string> names;
        for (const auto& child : container->getChildren())
            names.push_back(pageName(child));
        return names;
    }
    // The value is set before valueChanged(), because the listeners read it from the control when
    // they are called.
    void move(float value)
    {
        control->setValueNormalized(value);
        control->valueChanged();
    }
    // One timer period of 16 ms on the manual clock. The first tick after a switch only starts the
    // animation at 0, so n ticks bring it to (n - 1) x 16 ms.
    void tick() { platform().advance(Animation::Detail::Timer::kPeriod); }
    // Twenty ticks reach at least 304 ms, past the longest animation used here, which is 200 ms.
    void finish()
    {
        for (int i = 0; i < 20; ++i)
            tick();
    }

    // The resource name is only a label in these tests: nothing is loaded, and the templates come
    // from the node tree below.
    SharedPointer<UIDescription> description = adoptNew<UIDescription>(ResourceDescription("t.uidesc"));
    SharedPointer<UINode> root = makeRoot();
    // Declared ahead of the held containers, since their controllers keep a pointer to it and
    // members are destroyed in reverse order.
    PageController pages;
    int parentWindow{0};
    CFrame* frame{nullptr};
    SwitchControl* control{nullptr};
    std::vector<SharedPointer<CView>> held;
};

using Names = std::vector<std::string>;

// Each comma makes one more name, so "a,b," has three, the last one empty. An empty text is one
// empty name while null is no name at all, yet both join back to an empty text. Blanks around a
// name stay part of it.
TEST_F(ViewSwitchTest, namesAreSplitAtEveryCommaAndJoinedBack)
{
    struct Case {
        const char* text;
        Names names;
    };
    for (const Case& c : {Case{"a,b", {"a", "b"}}, Case{"a,,b", {"a", "", "b"}}, Case{"a,", {"a", ""}},
                          Case{"a,b,", {"a", "b", ""}}, Case{"", {""}}, Case{" a , b", {" a ", " b"}},
                          Case{nullptr, {}}}) {
        // Splitting needs no pages, so the controller gets neither a description nor a parent
        // controller, and no index is set.
        UIViewSwitchContainer container(CRect(0, 0, 10, 10));
        auto* controller = new UIDescriptionViewSwitchController(&container, nullptr, nullptr);
        controller->setTemplateNames(c.text);
        EXPECT_EQ(controller->templateNames(), c.names) << (c.text ? c.text : "null");
        std::string joined;
        controller->templateNamesText(joined);
        EXPECT_EQ(joined, c.text ? c.text : "");
        container.setController(nullptr);
    }
}

TEST_F(ViewSwitchTest, startsEmptyWithTheDefaults)
{
    UIViewSwitchContainer* container = makeSwitch(nullptr, -1);
    EXPECT_EQ(container->getAnimationTime(), 120u);
    EXPECT_EQ(container->getAnimationStyle(), UIViewSwitchContainer::kFadeInOut);
    EXPECT_EQ(container->getTimingFunction(), UIViewSwitchContainer::kLinear);
    EXPECT_EQ(container->getCurrentViewIndex(), -1);
    ASSERT_TRUE(controllerOf(container));
    EXPECT_EQ(controllerOf(container)->getSwitchControlTag(), -1);
    EXPECT_EQ(controllerOf(container)->getSwitchContainer(), container);
    attach(frame, container);
    EXPECT_FALSE(container->hasChildren()) << "no tag: nothing chooses a page";
}

// With three names the index is the value times three, rounded down and held to 0..2: 0.33 gives
// 0.99 and page 0, 0.34 gives 1.02 and page 1, and 1 gives 3, held to 2.
TEST_F(ViewSwitchTest, theControlsRangeIsDividedIntoOnePartPerName)
{
    struct Case {
        float value;
        int32_t index;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    UIViewSwitchContainer* container = makeSwitch("A,B,C");
    container->setAnimationTime(0);
    attach(frame, container);
    // The order matters: 2, -1 and NaN each follow a value of a different page, so an odd value
    // that was merely ignored would leave the wrong page showing and fail.
    for (const Case& c : {Case{0.5f, 1}, Case{0.f, 0}, Case{0.34f, 1}, Case{0.67f, 2}, Case{1.f, 2},
                          Case{0.33f, 0}, Case{2.f, 2}, Case{0.5f, 1}, Case{-1.f, 0}, Case{0.9f, 2},
                          Case{nan, 0}}) {
        control->force(c.value);
        control->valueChanged();
        EXPECT_EQ(container->getCurrentViewIndex(), c.index) << c.value;
        EXPECT_EQ(controllerOf(container)->getCurrentIndex(), c.index) << c.value;
        EXPECT_EQ(shown(container), Names{std::string(1, static_cast<char>('A' + c.index))}) << c.value;
    }
}

TEST_F(ViewSwitchTest, attachShowsThePageOfTheControlAndAChangeAnimates)
{
    // Set without valueChanged(), as nobody listens yet: attaching has to read the value by
    // itself. 0.5 x 3 is 1.5, so page B.
    control->setValueNormalized(0.5f);
    UIViewSwitchContainer* container = makeSwitch("A,B,C");
    attach(frame, container);
    EXPECT_EQ(shown(container), Names{"B"}) << "attached, nothing to animate from";
    EXPECT_EQ(container->getView(0)->getViewRect(), CRect(0, 0, 200, 100))
        << "a page that follows its container's size takes it";

    move(1.f);
    EXPECT_EQ(shown(container), (Names{"B", "C"})) << "the new page joins at once";
    EXPECT_EQ(container->getCurrentViewIndex(), 2);
    // The first tick is the step at 0 and the second the one at 16 ms, where a linear fade of 120
    // ms has an alpha of about 0.13.
    tick();
    tick();
    EXPECT_GT(container->getView(1)->getAlpha(), 0.f);
    EXPECT_LT(container->getView(1)->getAlpha(), 1.f);
    EXPECT_EQ(shown(container), (Names{"B", "C"})) << "16 ms into 120";
    for (int i = 0; i < 6; ++i)
        tick();
    EXPECT_EQ(shown(container), (Names{"B", "C"})) << "112 ms";
    tick();
    EXPECT_EQ(shown(container), Names{"C"}) << "128 ms: the old page has gone";
    EXPECT_EQ(container->getView(0)->getAlpha(), 1.f);
}

TEST_F(ViewSwitchTest, aSwitchDuringAnAnimationEndsTheRunningOne)
{
    UIViewSwitchContainer* container = makeSwitch("A,B,C");
    attach(frame, container);
    move(0.5f);
    // Two ticks bring the fade from A to B to 16 ms of 120, so A is still a child when the next
    // change comes.
    tick();
    tick();
    move(1.f);
    EXPECT_EQ(shown(container), (Names{"B", "C"})) << "A left when its animation was cancelled";
    finish();
    EXPECT_EQ(shown(container), Names{"C"});
}

TEST_F(ViewSwitchTest, withoutAnimationOrAttachmentTheChildIsReplacedAtOnce)
{
    // This one is not attached at all. Its animation time is still the default 120 ms, so it is
    // the missing frame that makes the switch immediate.
    UIViewSwitchContainer* loose = makeSwitch("A,B,C");
    loose->setCurrentViewIndex(2);
    EXPECT_EQ(shown(loose), Names{"C"});
    EXPECT_EQ(loose->getView(0)->getViewRect(), CRect(0, 0, 200, 100));
    loose->setCurrentViewIndex(0);
    EXPECT_EQ(shown(loose), Names{"A"});

    UIViewSwitchContainer* still = makeSwitch("A,B,C");
    still->setAnimationTime(0);
    attach(frame, still);
    move(1.f);
    EXPECT_EQ(shown(still), Names{"C"});

    // With tag -1 no control chooses a page, so the two indexes set by hand are the only switches.
    // The first has no old page to animate from; the second is the one that tests the style.
    UIViewSwitchContainer* odd = makeSwitch("A,B,C", -1);
    odd->setAnimationStyle(7);
    attach(frame, odd);
    odd->setCurrentViewIndex(0);
    odd->setCurrentViewIndex(1);
    EXPECT_EQ(shown(odd), Names{"B"}) << "a style outside the three switches at once";
}

TEST_F(ViewSwitchTest, theSameIndexOrAnIndexWithoutAViewChangesNothing)
{
    // The second name has no template, so index 1 is within range and still gives no view, unlike
    // 5 and -1, which are out of range.
    UIViewSwitchContainer* container = makeSwitch("A,Missing");
    container->setCurrentViewIndex(0);
    // Emptying the container does not reset its index. It still counts as showing page 0, so
    // asking for 0 again builds nothing.
    container->removeAll();
    container->setCurrentViewIndex(0);
    EXPECT_FALSE(container->hasChildren()) << "the index shown already: nothing, even when empty";
    container->setCurrentViewIndex(1);
    container->setCurrentViewIndex(5);
    container->setCurrentViewIndex(-1);
    EXPECT_EQ(container->getCurrentViewIndex(), 0) << "no view: the index stays";

    // One empty name still makes index 0 a valid choice, but no template goes by it. With null
    // there is nothing to choose from, and the index stays at -1.
    UIViewSwitchContainer* none = makeSwitch("");
    attach(frame, none);
    EXPECT_FALSE(none->hasChildren()) << "one empty name: no template";
    UIViewSwitchContainer* empty = makeSwitch(nullptr);
    attach(frame, empty);
    EXPECT_EQ(controllerOf(empty)->getCurrentIndex(), -1) << "no names: index -1, nothing shown";
    EXPECT_FALSE(empty->hasChildren());
}

TEST_F(ViewSwitchTest, aPageKeepsItsRectUnlessItFollowsItsContainer)
{
    UINode& fixed = templ("Fixed");
    (void)fixed;
    struct FixedPages : PageController {
        CView* createCustomView(const UIAttributes& attributes, const IUIDescription* d) override
        {
            // The base class has set every autosize flag. Replacing them here is the one
            // difference from the other tests' pages, so the page keeps its 100 x 50 in a
            // container of 300 x 300.
            CView* view = PageController::createCustomView(attributes, d);
            view->setAutosizeFlags(CView::kAutosizeColumn);
            return view;
        }
    } fixedPages;
    // makeSwitch() would do this, but it also ties the switch to the fixture's own page
    // controller, so the parts are put together by hand.
    UIDescriptionTestAccess::adoptRoot(*description, root);
    UIViewSwitchContainer container(CRect(0, 0, 300, 300));
    auto* controller = new UIDescriptionViewSwitchController(&container, description, &fixedPages);
    controller->setTemplateNames("Fixed");
    container.setCurrentViewIndex(0);
    ASSERT_EQ(container.getNbViews(), 1u);
    EXPECT_EQ(container.getView(0)->getViewRect(), CRect(0, 0, 100, 50));
    container.removeAll();
    container.setController(nullptr);
}

// One switch between two page indexes, with the places and the alpha expected part of the way
// through it.
struct StyleCase {
    int32_t style;
    int32_t from;
    int32_t to;
    // After the first step at 0: the new page's left edge; the old one's.
    double newLeft;
    double oldLeft;
    float newAlpha;
};

class ViewSwitchStyleTest : public ViewSwitchTest, public ::testing::WithParamInterface<StyleCase> {};

TEST_P(ViewSwitchStyleTest, theNewPageComesInAsTheStyleSays)
{
    const StyleCase c = GetParam();
    UIViewSwitchContainer* container = makeSwitch("A,B,C", -1);
    container->setAnimationStyle(c.style);
    attach(frame, container);
    // The first index finds the container empty and shows its page at once; the second then
    // animates. That leaves the old page as child 0 and the new one as child 1.
    container->setCurrentViewIndex(c.from);
    container->setCurrentViewIndex(c.to);
    ASSERT_EQ(container->getNbViews(), 2u);
    CView* oldPage = container->getView(0);
    CView* newPage = container->getView(1);
    tick();
    tick();
    tick();
    tick();
    // 48 ms of 120, linear: 0.4 of the way.
    EXPECT_NEAR(newPage->getViewRect().left, c.newLeft, 1e-4);
    EXPECT_NEAR(oldPage->getViewRect().left, c.oldLeft, 1e-4);
    EXPECT_FLOAT_EQ(newPage->getAlpha(), c.newAlpha);
    finish();
    EXPECT_EQ(shown(container), Names{std::string(1, static_cast<char>('A' + c.to))});
    EXPECT_EQ(container->getView(0)->getViewRect(), CRect(0, 0, 200, 100));
    EXPECT_FLOAT_EQ(container->getView(0)->getAlpha(), 1.f);
}

// The pages are 200 wide and 0.4 of the way is done. A page moving in still has 200 x 0.6 = 120 to
// go, and a page pushed out has gone 200 x 0.4 = 80. Going to a higher index the new page comes
// from the right, to a lower one from the left, hence the signs.
INSTANTIATE_TEST_SUITE_P(
    Styles, ViewSwitchStyleTest,
    ::testing::Values(StyleCase{UIViewSwitchContainer::kFadeInOut, 0, 2, 0., 0., 0.4f},
                      StyleCase{UIViewSwitchContainer::kMoveInOut, 0, 2, 120., 0., 1.f},
                      StyleCase{UIViewSwitchContainer::kMoveInOut, 2, 0, -120., 0., 1.f},
                      StyleCase{UIViewSwitchContainer::kPushInOut, 0, 2, 120., -80., 1.f},
                      StyleCase{UIViewSwitchContainer::kPushInOut, 2, 0, -120., 80., 1.f}));

class ViewSwitchTimingTest : public ViewSwitchTest, public ::testing::WithParamInterface<int32_t> {};

// The default style is a fade, so the new page's alpha is the position on the curve and can be
// compared with a timing function of the same length at every step.
TEST_P(ViewSwitchTimingTest, theFadeFollowsTheChosenCurve)
{
    using Animation::CubicBezierTimingFunction;
    const int32_t function = GetParam();
    Animation::LinearTimingFunction linear(200);
    // The order is that of the container's function numbers 1 to 4; 0 is the linear one, which is
    // kept apart, so a number above 0 picks the entry one below it.
    CubicBezierTimingFunction curves[] = {CubicBezierTimingFunction::easeIn(200),
                                          CubicBezierTimingFunction::easeOut(200),
                                          CubicBezierTimingFunction::easeInOut(200),
                                          CubicBezierTimingFunction::ease(200)};
    Animation::ITimingFunction& expected =
        function == 0 ? static_cast<Animation::ITimingFunction&>(linear) : curves[function - 1];
    UIViewSwitchContainer* container = makeSwitch("A,B", -1);
    container->setTimingFunction(function);
    container->setAnimationTime(200);
    attach(frame, container);
    container->setCurrentViewIndex(0);
    container->setCurrentViewIndex(1);
    CView* newPage = container->getView(1);
    tick();
    // The tick before the loop was the step at 0, so each pass lands on the time it names. The
    // last is 192 ms, still short of the end at 200.
    for (uint32_t elapsed = 16; elapsed < 200; elapsed += 16) {
        tick();
        EXPECT_FLOAT_EQ(newPage->getAlpha(), expected.getPosition(elapsed)) << elapsed;
    }
    finish();
    EXPECT_EQ(shown(container), Names{"B"});
}

INSTANTIATE_TEST_SUITE_P(Functions, ViewSwitchTimingTest, ::testing::Values(0, 1, 2, 3, 4));

// Guards the test above: if two curves met at a quarter of the way, a container using the wrong
// one could go unnoticed there.
TEST_F(ViewSwitchTest, theCurvesDifferWhereTheyShould)
{
    Animation::LinearTimingFunction linear(100);
    auto easeIn = Animation::CubicBezierTimingFunction::easeIn(100);
    auto ease = Animation::CubicBezierTimingFunction::ease(100);
    EXPECT_NE(linear.getPosition(25), easeIn.getPosition(25));
    EXPECT_NE(easeIn.getPosition(25), ease.getPosition(25));
}

TEST_F(ViewSwitchTest, removalDropsThePageAndAttachingAgainShowsItAgain)
{
    control->setValueNormalized(0.5f);
    UIViewSwitchContainer* container = makeSwitch("A,B,C");
    attach(frame, container);
    ASSERT_EQ(shown(container), Names{"B"});
    move(1.f);
    tick();
    // Removed while the animation from B to C is running, so both pages have to go, not just the
    // one being shown.
    detach(frame, container);
    EXPECT_FALSE(container->hasChildren());
    EXPECT_EQ(container->getCurrentViewIndex(), -1);
    EXPECT_EQ(controllerOf(container)->getCurrentIndex(), -1);
    move(0.f);
    EXPECT_FALSE(container->hasChildren()) << "no longer the control's listener";

    control->setValueNormalized(0.5f);
    attach(frame, container);
    EXPECT_EQ(shown(container), Names{"B"}) << "the same page as before the removal";
    detach(frame, container);
    EXPECT_FALSE(container->onRemoved(frame)) << "not attached: nothing to do";
}

// A plain child stands in for a view written inside the container. Choosing a page before
// attaching replaces it, and attaching then drops that page too. With tag -1 nothing picks a new
// one, so the container is left empty.
TEST_F(ViewSwitchTest, childrenPlacedByTheDocumentAreDroppedAtAttach)
{
    UIViewSwitchContainer* container = makeSwitch("A,B,C", -1);
    container->addView(new CView(CRect(0, 0, 5, 5)));
    container->setCurrentViewIndex(1);
    EXPECT_EQ(container->getNbViews(), 1u);
    attach(frame, container);
    EXPECT_FALSE(container->hasChildren());
    // The same index as before the attach. It would be ignored if attaching had not reset the
    // current index along with dropping the children.
    container->setCurrentViewIndex(1);
    EXPECT_EQ(shown(container), Names{"B"}) << "attached, it must show the page again";
}

TEST_F(ViewSwitchTest, theSwitchControlIsFoundBesideThenDeepFromTheFrame)
{
    // The frame's own control of tag 5 is retagged; one deep in a sibling remains.
    control->setTag(9);
    auto* side = new CViewContainer(CRect(0, 0, 50, 50));
    frame->addView(side);
    auto* inner = new CViewContainer(CRect(0, 0, 50, 50));
    side->addView(inner);
    auto* deep = new SwitchControl(CRect(0, 0, 5, 5), 5);
    inner->addView(deep);
    deep->setValueNormalized(1.f);
    // The group joins the frame after the branch with the deep control. A search from the frame in
    // child order would meet the deep one first, so seeing page A shows that the container's
    // siblings are asked before the rest.
    auto* group = new CViewContainer(CRect(0, 0, 400, 300));
    frame->addView(group);
    auto* near = new SwitchControl(CRect(0, 0, 5, 5), 5);
    group->addView(near);

    UIViewSwitchContainer* container = makeSwitch("A,B,C");
    attach(group, container);
    EXPECT_EQ(shown(container), Names{"A"}) << "the sibling of value 0 first";
    detach(group, container);
    // This drops the last reference to the nearer control. The container is detached first, so its
    // controller has stopped listening by then.
    group->removeView(near, true);
    attach(group, container);
    EXPECT_EQ(shown(container), Names{"C"}) << "then the deep one of value 1";
    detach(group, container);
    inner->removeView(deep, true);
    attach(group, container);
    EXPECT_FALSE(container->hasChildren()) << "no control: it stays empty";
}

TEST_F(ViewSwitchTest, aControllerThatGoesStopsListening)
{
    UIViewSwitchContainer* container = makeSwitch("A,B,C");
    container->setAnimationTime(0);
    attach(frame, container);
    ASSERT_EQ(shown(container), Names{"A"});
    // The container stays attached with its page, but the last reference to the controller goes.
    // Had it not taken itself off the control's listeners, the next change would call a destroyed
    // object.
    container->setController(nullptr);
    move(1.f);
    EXPECT_EQ(shown(container), Names{"A"}) << "the control called nobody that is gone";
}

TEST_F(ViewSwitchTest, aCopySharesTheControllerAndOutlivesItsOriginal)
{
    control->setValueNormalized(1.f);
    UIViewSwitchContainer* original = makeSwitch("A,B,C");
    original->setAnimationTime(0);
    original->setAnimationStyle(UIViewSwitchContainer::kPushInOut);
    original->setTimingFunction(UIViewSwitchContainer::kEasy);
    // The original is never attached, so it shows B by hand although the control stands at C. The
    // clone has to bring that index and a page of its own along.
    original->setCurrentViewIndex(1);
    auto copy = SharedPointer<CBaseObject>::adopt(original->clone());
    auto* container = dynamic_cast<UIViewSwitchContainer*>(copy.get());
    ASSERT_TRUE(container);
    EXPECT_EQ(container->getController(), original->getController());
    EXPECT_EQ(container->getCurrentViewIndex(), 1);
    EXPECT_EQ(container->getAnimationTime(), 0u);
    EXPECT_EQ(container->getAnimationStyle(), UIViewSwitchContainer::kPushInOut);
    EXPECT_EQ(container->getTimingFunction(), UIViewSwitchContainer::kEasy);
    EXPECT_EQ(container->getNbViews(), 1u);

    // Destroys the original, as the fixture held its only reference. The shared controller lives
    // on through the copy but serves no container until the copy is attached.
    held.clear();
    ASSERT_TRUE(container->getController()) << "the copy's reference keeps it";
    EXPECT_EQ(container->getController()->getSwitchContainer(), nullptr);
    attach(frame, container);
    EXPECT_EQ(container->getController()->getSwitchContainer(), container);
    EXPECT_EQ(shown(container), Names{"C"});
    move(0.f);
    EXPECT_EQ(shown(container), Names{"A"});
    detach(frame, container);
}

TEST_F(ViewSwitchTest, aTemplateThatHoldsItsOwnSwitchIsNotBuiltInsideItself)
{
    UINode& selfTemplate = templ("Self");
    // A node with names becomes a switch inside the page, so building Self asks for another Self
    // within it, and so on without end unless the nesting is noticed.
    addNode(selfTemplate, "view", {{"names", "Self"}});
    // Two templates that hold each other's switch.
    UINode& ping = templ("Ping");
    addNode(ping, "view", {{"names", "Pong"}});
    UINode& pong = templ("Pong");
    addNode(pong, "view", {{"names", "Ping"}});

    UIViewSwitchContainer* self = makeSwitch("Self");
    attach(frame, self);
    ASSERT_EQ(shown(self), Names{"Self"});
    auto* page = self->getView(0)->asViewContainer();
    ASSERT_TRUE(page);
    ASSERT_EQ(page->getNbViews(), 1u);
    auto* inner = dynamic_cast<UIViewSwitchContainer*>(page->getView(0));
    ASSERT_TRUE(inner);
    EXPECT_FALSE(inner->hasChildren()) << "it would hold itself without end";

    UIViewSwitchContainer* outer = makeSwitch("Ping");
    attach(frame, outer);
    size_t depth = 0;
    // Goes down through first children and counts every view on the way, the last empty switch
    // included. The second switch for Ping is built as part of Pong, but its page is not.
    for (CView* view = outer; view;) {
        auto* container = view->asViewContainer();
        view = container && container->hasChildren() ? container->getView(0) : nullptr;
        ++depth;
    }
    EXPECT_EQ(depth, 5u) << "switch, Ping, switch, Pong, switch: Ping is not built again";
}

} // namespace
} // namespace LYRGUI::TestPlatform
