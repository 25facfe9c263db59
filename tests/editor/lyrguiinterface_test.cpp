#include "framework/editor/lyrguiinterface.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "framework/base/implementsimpl.h"
#include "framework/interfaces/icontextmenu.h"
#include "lyrgui/lib/cframe.h"
#include "lyrgui/lib/controls/cmenuitem.h"
#include "lyrgui/lib/controls/coptionmenu.h"
#include "lyrgui/lib/controls/cslider.h"
#include "lyrgui/lib/controls/icontextmenucontroller.h"
#include "lyrgui/uidescription/delegationcontroller.h"
#include "framework/base/textconvert.h"
#include "tests/editor/editortest.h"
#include "tests/editor/editortestsupport.h"
#include "tests/gui/support/recordingplatformframe.h"

namespace LYR3::UI::Testing {
namespace {

using Adapter = LYRGUIAdapter::Detail::LYRGUIInterface;
using KeyRecord = LYRGUIAdapter::Detail::KeyRecord;
using LYRGUIAdapter::Detail::ParameterControlLink;

// Holds what the adapter's callback writes to. The callback captures the fixture, so an adapter
// made here must not outlive it.
class AdapterTest : public EditorTest {
protected:
    // An adapter set up for template "T" of the document; the resize requests it makes
    // are answered by `accept` and written down.
    std::unique_ptr<Adapter> makeAdapter(const std::string& templates, EditorDescription description = {},
                                         const std::string& tags = "")
    {
        auto adapter = std::make_unique<Adapter>();
        // A description given by the test is kept. Otherwise one is built from the templates and
        // tags, so a test can fill in hooks or parameters alone.
        if (!description.uiDescription)
            description.uiDescription = describe(document(templates, tags));
        // An empty name means "T". A test that wants the lookup to fail passes another name.
        if (description.templateName.empty())
            description.templateName = "T";
        // Kept in a member, as the method returns the adapter itself even when setup failed.
        setupAnswer = adapter->setup(description);
        // By default the callback agrees to everything. Tests set `accept` to false later, and the
        // change takes effect because the fixture is read at the time of the request.
        adapter->setResizeRequest([this](const Rect& r, const Rect&) {
            requests.push_back(r);
            return accept;
        });
        return adapter;
    }

    bool setupAnswer = false;
    bool accept = true;
    std::vector<Rect> requests;
};

// A template of 400 by 300 that may go from 300 by 200 up to 800 by 600, all at zoom 1.
const char* const kLimited =
    R"(<template name="T" class="TestContainer" size="400, 300" minSize="300, 200" maxSize="800, 600"/>)";

TEST_F(AdapterTest, sizesAndLimitsFollowTheTemplateAndTheZoom)
{
    struct Case {
        const char* name;
        std::string templates;
        double hostScale;
        Rect viewRect;
        bool canResize;
        int64_t width, height;       // proposed
        int64_t toWidth, toHeight;   // constrained
    };
    // The limits grow with the zoom. At 1.5 they are 450 by 300 and 1200 by 900, so a proposed 100
    // by 2000 becomes 450 by 900; at 2 they are 600 by 400 and 1600 by 1200, so 2000 by 100
    // becomes 1600 by 400. A lone minSize makes the view resizable but constrains nothing: 100
    // stays although the minimum height is 200.
    const Case cases[] = {
        {"no zoom", kLimited, 1., {0, 0, 400, 300}, true, 2000, 100, 800, 200},
        {"zoom 1.5", kLimited, 1.5, {0, 0, 600, 450}, true, 100, 2000, 450, 900},
        {"zoom 2", kLimited, 2., {0, 0, 800, 600}, true, 2000, 100, 1600, 400},
        {"only minSize", R"(<template name="T" class="TestContainer" size="400, 300" minSize="300, 200"/>)", 1.,
         {0, 0, 400, 300}, true, 2000, 100, 2000, 100},
        {"no limits", R"(<template name="T" class="TestContainer" size="400, 300"/>)", 1., {0, 0, 400, 300},
         false, 500, 500, 500, 500},
        {"no size", R"(<template name="T" class="TestContainer"/>)", 1., {0, 0, 0, 0}, false, 5, 5, 5, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto adapter = makeAdapter(c.templates);
        EXPECT_TRUE(setupAnswer);
        adapter->setHostScale(c.hostScale);
        // Read after the scale is set, in the same order for each case, so the results below
        // belong to the zoom of that case.
        adapter->readSizeLimits();
        EXPECT_EQ(adapter->viewRect(), c.viewRect);
        EXPECT_EQ(adapter->canResize(), c.canResize);
        // constrainSize changes its arguments in place, hence the copies of the case's values.
        int64_t w = c.width, h = c.height;
        adapter->constrainSize(w, h);
        EXPECT_EQ(w, c.toWidth);
        EXPECT_EQ(h, c.toHeight);
    }
}

TEST_F(AdapterTest, setupFailsWithoutDescriptionOrTemplateAndReportsTheTemplateOnce)
{
    {
        // No description at all: setup fails and there is nothing to look a template up in.
        Adapter adapter;
        EditorDescription none;
        none.templateName = "T";
        EXPECT_FALSE(adapter.setup(none));
    }
    // Here makeAdapter still supplies a description, because none is given, so the unknown
    // template name is the one thing that is wrong.
    auto adapter = makeAdapter(kLimited, [] {
        EditorDescription d;
        d.templateName = "Missing";
        return d;
    }());
    EXPECT_FALSE(setupAnswer);
    // Taking the list checks two things: the missing template is reported, and it is reported
    // once.
    EXPECT_EQ(takeAssertions(), std::vector<std::string>{"editor template"});
    EXPECT_EQ(adapter->viewRect(), Rect{});
    // The editor still opens, empty.
    ASSERT_TRUE(adapter->openFrame(&parentWindow, LYRGUI::PlatformType::HWND));
    // The frame exists but has no view, so code that uses the first view has to check the count.
    EXPECT_EQ(adapter->getFrame()->getNbViews(), 0u);
    adapter->closeFrame();
}

TEST_F(AdapterTest, hostAndUserZoomMultiply)
{
    auto adapter = makeAdapter(kLimited);
    // The two factors are stored separately: 1.25 * 2 gives 2.5, and when the host goes back to 1
    // the user's 1.25 is still there. Storing just the product would lose it.
    adapter->setUserZoom(1.25);
    adapter->setHostScale(2.);
    EXPECT_DOUBLE_EQ(adapter->getZoom(), 2.5);
    adapter->setHostScale(1.);
    EXPECT_DOUBLE_EQ(adapter->getZoom(), 1.25);
}

TEST_F(AdapterTest, zoomsNoWindowCanHaveAreIgnored)
{
    auto adapter = makeAdapter(kLimited);
    ASSERT_TRUE(adapter->openFrame(&parentWindow, LYRGUI::PlatformType::HWND));
    // Zero, a negative number, NaN, infinity and a huge factor. Both setters have to drop them
    // without touching the old zoom, as the rectangle is computed from it and would otherwise be
    // empty, undefined or far too large.
    for (double bad : {0., -1., std::nan(""), std::numeric_limits<double>::infinity(), 1e9}) {
        SCOPED_TRACE(bad);
        adapter->setHostScale(bad);
        adapter->setUserZoom(bad);
        EXPECT_DOUBLE_EQ(adapter->getZoom(), 1.);
        EXPECT_DOUBLE_EQ(adapter->getHostScale(), 1.);
        EXPECT_EQ(adapter->viewRect(), (Rect{0, 0, 400, 300}));
    }
    adapter->closeFrame();
}

TEST_F(AdapterTest, zoomGoesThroughTheHostAndARefusalKeepsTheSize)
{
    auto adapter = makeAdapter(kLimited);
    ASSERT_TRUE(adapter->openFrame(&parentWindow, LYRGUI::PlatformType::HWND));
    // Drops whatever opening the frame asked for, so that the list holds the zoom's request alone.
    requests.clear();
    adapter->setHostScale(2.);
    // The host is asked once, with the template's size times the zoom: 400 * 2 by 300 * 2.
    EXPECT_EQ(requests, (std::vector<Rect>{{0, 0, 800, 600}}));
    EXPECT_EQ(adapter->viewRect(), (Rect{0, 0, 800, 600}));
    // After a refusal the zoom is 1.5 while the window stays at the size for 2. The zoom therefore
    // can't be worked out from the rectangle.
    accept = false;
    adapter->setHostScale(1.5);
    EXPECT_EQ(adapter->viewRect(), (Rect{0, 0, 800, 600}));
    EXPECT_DOUBLE_EQ(adapter->getZoom(), 1.5);
    adapter->closeFrame();
}

TEST_F(AdapterTest, aResizeRequestedWhileOneIsAnsweredIsRefused)
{
    auto adapter = makeAdapter(kLimited);
    ASSERT_TRUE(adapter->openFrame(&parentWindow, LYRGUI::PlatformType::HWND));
    std::vector<bool> nested;
    // Replaces the fixture's callback by one that asks for another resize while the first is still
    // being answered.
    adapter->setResizeRequest([&](const Rect&, const Rect&) {
        nested.push_back(adapter->approveSizeChange(LYRGUI::CRect(0, 0, 10, 10), LYRGUI::CRect(0, 0, 5, 5)));
        return true;
    });
    adapter->setSize({0, 0, 500, 400});
    // One entry, holding false: the inner request was turned down without calling the callback
    // again, which would otherwise recurse. The outer resize still goes through with its own size.
    EXPECT_EQ(nested, std::vector<bool>{false});
    EXPECT_EQ(adapter->viewRect(), (Rect{0, 0, 500, 400}));
    adapter->setSize({0, 0, -5, 400}); // a negative size changes nothing
    EXPECT_EQ(adapter->viewRect(), (Rect{0, 0, 500, 400}));
    adapter->closeFrame();
}

TEST_F(AdapterTest, zoomFactorsMakeTheZoomParameterAndItsTag)
{
    EditorDescription d;
    // NaN and the negative factor are left out and the rest keep their order, so an index refers
    // to the filtered list: 1.5 is index 2, not 3.
    d.zoomFactors = {0.5, 1., std::nan(""), 1.5, -2., 2.};
    auto adapter = makeAdapter(kLimited, d);
    ASSERT_TRUE(setupAnswer);
    EXPECT_EQ(adapter->getZoomFactors(), (std::vector<double>{0.5, 1., 1.5, 2.}));
    Controller::Parameter& zoom = adapter->getZoomParameter();
    EXPECT_EQ(zoom.id(), Adapter::kZoomParameterId);
    String128 text{};
    std::vector<std::string> labels;
    // The parameter's plain value is an index into the factors, and its text is the factor in
    // percent.
    for (int i = 0; i < 4; ++i) {
        ASSERT_EQ(zoom.toString(zoom.toNormalized(i), text), kResultOk);
        labels.push_back(*utf16ToUtf8(text, 128));
    }
    EXPECT_EQ(labels, (std::vector<std::string>{"50%", "100%", "150%", "200%"}));
    // The parameter starts on the factor 1, which is index 1 in this list, and not on the first
    // entry.
    EXPECT_DOUBLE_EQ(zoom.toPlain(zoom.normalizedValue()), 1.);
    // The tag is added to the description under the name "Zoom", so a template can name it without
    // knowing the number.
    EXPECT_EQ(adapter->getUIDescription()->controlTagByName("Zoom"), int32_t(Adapter::kZoomParameterId));
    ASSERT_NE(adapter->linkForTag(int32_t(Adapter::kZoomParameterId)), nullptr);
    EXPECT_EQ(Adapter::zoomLabel(1.25), "125%");
}

TEST_F(AdapterTest, theMenusZoomChoiceArrivesAfterTenMillisecondsAndNotAfterTheAdapterWent)
{
    EditorDescription d;
    d.zoomFactors = {1., 2.};
    auto adapter = makeAdapter(kLimited, d);
    std::vector<std::string> edits;
    // Listens to the zoom parameter to show that a menu choice is made as a normal edit, with
    // begin, value and end.
    EditRecorder recorder(edits);
    adapter->getZoomParameter().addListener(&recorder);
    adapter->selectZoomIndexLater(1);
    // Advancing by 9 and then by 1 pins the delay to exactly 10 milliseconds.
    platform().advance(9);
    EXPECT_TRUE(edits.empty());
    platform().advance(1);
    // With two factors, index 1 is the normalized value 1.
    EXPECT_EQ(edits, (std::vector<std::string>{"begin 2054123373", "value 2054123373 1", "end 2054123373"}));
    EXPECT_DOUBLE_EQ(adapter->getZoom(), 2.);
    adapter->getZoomParameter().removeListener(&recorder);

    // Leaves a choice pending on purpose and destroys the adapter before the timer is due.
    adapter->selectZoomIndexLater(0);
    adapter.reset();
    platform().advance(20); // the late timer finds no editor
    // The timer has to be gone too, and not merely do nothing.
    EXPECT_EQ(platform().runningTimerCount(), 0);
}

TEST_F(AdapterTest, keyRecordsBecomeKeyboardEvents)
{
    auto adapter = makeAdapter(kLimited);
    EXPECT_FALSE(adapter->onKeyDown({u'a', 0, 0})); // no frame
    ASSERT_TRUE(adapter->openFrame(&parentWindow, LYRGUI::PlatformType::HWND));
    struct Seen {
        uint32_t character;
        LYRGUI::VirtualKey virt;
        uint32_t modifiers;
        LYRGUI::EventType type;
    };
    // Writes down each event and consumes the character 'c' alone. The adapter's return value can
    // then be compared with what the hook did.
    struct Hook : LYRGUI::IKeyboardHook {
        void onKeyboardEvent(LYRGUI::KeyboardEvent& e, LYRGUI::CFrame*) override
        {
            seen.push_back({e.character, e.virt, e.modifiers, e.type});
            if (e.character == 'c')
                e.consume();
        }
        std::vector<Seen> seen;
    } hook;
    adapter->getFrame()->registerKeyboardHook(&hook);
    struct Case {
        KeyRecord key;
        bool down;
        uint32_t character;
        int virt;
        uint32_t modifiers;
        bool consumed;
    };
    // A record holds a character, a key code and modifiers. Without a character, code 130 arrives
    // as the character '2' with no virtual key, while code 7 gives a space and stays a virtual
    // key. Code 57 is passed on but 58 isn't, and of the modifiers 0x1F the lower four bits
    // remain. The code -126 has the same low byte as 130, so it must be rejected before it is
    // narrowed, or it would arrive as '2'.
    const Case cases[] = {
        {{0, 130, 0}, true, '2', 0, 0, false},
        {{0, 7, 0}, true, ' ', 7, 0, false},
        {{u'c', 57, 0x1F}, false, 'c', 57, 0xF, true},
        {{u'x', 58, 0}, true, 'x', 0, 0, false},
        {{0, -126, 0}, true, 0, 0, 0, false}, // a negative key counts as none
    };
    for (const Case& c : cases) {
        hook.seen.clear();
        EXPECT_EQ(c.down ? adapter->onKeyDown(c.key) : adapter->onKeyUp(c.key), c.consumed);
        // Exactly one event per record, also for the one that carries neither a character nor a
        // key.
        ASSERT_EQ(hook.seen.size(), 1u);
        EXPECT_EQ(hook.seen[0].character, c.character);
        EXPECT_EQ(int(hook.seen[0].virt), c.virt);
        EXPECT_EQ(hook.seen[0].modifiers, c.modifiers);
        EXPECT_EQ(hook.seen[0].type, c.down ? LYRGUI::EventType::KeyDown : LYRGUI::EventType::KeyUp);
    }
    // The hook is a local object, so the frame has to forget it before it goes out of scope.
    adapter->getFrame()->unregisterKeyboardHook(&hook);
    adapter->closeFrame();
}

TEST_F(AdapterTest, uiBehaviourPairsSetTheGlobalModes)
{
    struct Case {
        const char* key;
        const char* value;
        bool known;
    };
    // Keys and values are compared with their case. The order of the rows matters as well: each
    // rejected spelling follows a valid one of the same key, and the checks after the loop show
    // that it didn't overwrite the mode.
    const Case cases[] = {
        {"KnobMode", "Circular", true},    {"KnobMode", "Relative Circular", true}, {"KnobMode", "Linear", true},
        {"KnobMode", "linear", false},     {"SliderMode", "Touch", true},           {"SliderMode", "Ramp", true},
        {"SliderMode", "ramp", false},     {"Other", "Linear", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Adapter::applyUiBehavior(c.key, c.value), c.known) << c.key << " " << c.value;
    // 2 is what the last valid row for knobs, "Linear", leaves behind, and 3 is what "Ramp" leaves
    // for sliders.
    EXPECT_EQ(LYRGUI::CFrame::kDefaultKnobMode, 2);
    EXPECT_EQ(int(LYRGUI::CSliderBase::getGlobalMode()), 3);
    // These modes are global and would stay for the tests that run later, so they are set to
    // Circular and Touch here.
    Adapter::applyUiBehavior("KnobMode", "Circular");
    Adapter::applyUiBehavior("SliderMode", "Touch");
}

TEST_F(AdapterTest, aRefusedWindowFreesTheFrameAtOnce)
{
    auto adapter = makeAdapter(kLimited);
    // Makes the platform refuse the window. The adapter must answer false and keep no frame, so
    // that no later call works on a frame without a window.
    platform().failFrames = true;
    EXPECT_FALSE(adapter->openFrame(&parentWindow, LYRGUI::PlatformType::HWND));
    EXPECT_EQ(adapter->getFrame(), nullptr);
    platform().failFrames = false;
}

// Three knobs lead to parameter 3: one through the name "Gain", one inside a container and one at
// the lower left. The container is overlaid by a transparent view and the lower left knob by an
// opaque one, which decides whether a hit test gets through to them. The second knob has tag 1000,
// which belongs to a UI-only parameter.
const char* const kTagged = R"(<template name="T" class="TestContainer" size="200, 100">
  <view class="TestKnob" origin="0, 0" size="40, 40" control-tag="Gain"/>
  <view class="TestKnob" origin="50, 0" size="40, 40" control-tag="1000"/>
  <view class="TestContainer" origin="100, 0" size="50, 50">
    <view class="TestKnob" origin="0, 0" size="40, 40" control-tag="3"/>
  </view>
  <view class="TestContainer" origin="100, 0" size="50, 50" leaf="true" transparent="true"/>
  <view class="TestKnob" origin="0, 50" size="40, 40" control-tag="3"/>
  <view class="TestContainer" origin="0, 50" size="50, 50" leaf="true"/>
</template>)";

// One parameter known to the host, id 3 with a range of 0 to 10, and one for the UI alone, id
// 1000. The wider range makes plain and normalized values differ, so a mix-up of the two is
// noticed.
struct Parameters {
    std::shared_ptr<Controller::ParameterContainer> container = std::make_shared<Controller::ParameterContainer>();
    std::shared_ptr<std::vector<Controller::Parameter>> ui = std::make_shared<std::vector<Controller::Parameter>>();
    Parameters()
    {
        container->addParameter(linearParameter(3, 0., 10.));
        ui->push_back(linearParameter(1000, 0., 1.));
    }
};

TEST_F(AdapterTest, controlsFollowTheirParametersByTagAndOnlyHostParametersAreFound)
{
    Parameters p;
    EditorDescription d;
    d.parameters = p.container;
    d.uiParameters = p.ui;
    int hookCalls = 0;
    // Answers every question with 77, an id that no parameter here has, so a result of 77 shows
    // that the adapter itself found nothing to report.
    d.findParameterHook = [&](const LYRGUI::CPoint&, const LYRGUI::CFrame*, ParamID& id) {
        ++hookCalls;
        id = 77;
        return true;
    };
    auto adapter = makeAdapter(kTagged, d, R"(<control-tag name="Gain" tag="3"/>)");
    ASSERT_TRUE(setupAnswer);
    ASSERT_TRUE(adapter->openFrame(&parentWindow, LYRGUI::PlatformType::HWND));
    ParameterControlLink* gain = adapter->linkForTag(3);
    ASSERT_NE(gain, nullptr);
    // The named tag and both numeric ones end up in the same link.
    EXPECT_EQ(gain->controlCount(), 3u);
    EXPECT_FALSE(gain->isUiOnly());
    ASSERT_NE(adapter->linkForTag(1000), nullptr);
    EXPECT_TRUE(adapter->linkForTag(1000)->isUiOnly());

    // The knob works in plain units: 0.4 of the range 0 to 10 is 4.
    p.container->parameterById(3)->setNormalizedValue(0.4);
    auto* first = dynamic_cast<LYRGUI::CControl*>(adapter->getFrame()->getView(0)->asViewContainer()->getView(0));
    ASSERT_NE(first, nullptr);
    EXPECT_FLOAT_EQ(first->getValue(), 4.f);

    struct Case {
        int64_t x, y;
        bool found;
        ParamID id;
        int hookCalls;
    };
    // The positions are in the template's coordinates. The count of hook calls runs on from case
    // to case, so a row depends on the ones before it and can't be moved alone.
    const Case cases[] = {
        {10, 10, true, 3, 0},     // a host parameter's knob
        {110, 10, true, 3, 0},    // through a transparent view
        {10, 60, true, 77, 1},    // an opaque view above the knob: the hook answers
        {60, 10, true, 77, 2},    // a UI-only knob: not reported, the hook answers
    };
    for (const Case& c : cases) {
        ParamID id = 0;
        EXPECT_EQ(adapter->findParameter(c.x, c.y, id), c.found) << c.x << "," << c.y;
        EXPECT_EQ(id, c.id) << c.x << "," << c.y;
        EXPECT_EQ(hookCalls, c.hookCalls) << c.x << "," << c.y;
    }
    ParamID id = 0;
    EXPECT_FALSE(adapter->findParameter(500, 500, id)); // nothing there: the hook is not asked
    EXPECT_EQ(hookCalls, 2);

    // A tag moves the control from one link to another.
    first->setTag(1000);
    // Tag 3 goes from three controls to two, and tag 1000 from one to two.
    EXPECT_EQ(gain->controlCount(), 2u);
    EXPECT_EQ(adapter->linkForTag(1000)->controlCount(), 2u);

    adapter->closeFrame();
    // Closing removes the controls but keeps the links, so `gain` can still be used here.
    EXPECT_EQ(gain->controlCount(), 0u);
    // Reopened, the new controls find the same links.
    ASSERT_TRUE(adapter->openFrame(&parentWindow, LYRGUI::PlatformType::HWND));
    EXPECT_EQ(adapter->linkForTag(3), gain);
    // Three again: the views are built anew from the template, so the tag changed by hand before
    // closing is gone.
    EXPECT_EQ(gain->controlCount(), 3u);
    adapter->closeFrame();
}

TEST_F(AdapterTest, theFinishedViewTakesTheParametersRangeAgain)
{
    Parameters p;
    EditorDescription d;
    d.parameters = p.container;
    // The template asks for a maximum of 99 while the parameter ends at 10. The view's attributes
    // are applied on top of the link, so the parameter's range has to be set once more when the
    // view is finished, or the knob would run past the parameter.
    auto adapter = makeAdapter(
        R"(<template name="T" class="TestContainer" size="50, 50"><view class="TestKnob" size="10, 10" control-tag="3" max="99"/></template>)",
        d);
    ASSERT_TRUE(adapter->openFrame(&parentWindow, LYRGUI::PlatformType::HWND));
    auto* knob = dynamic_cast<LYRGUI::CControl*>(adapter->getFrame()->getView(0)->asViewContainer()->getView(0));
    ASSERT_NE(knob, nullptr);
    EXPECT_FLOAT_EQ(knob->getMax(), 10.f);
    adapter->closeFrame();
}

TEST_F(AdapterTest, hooksAreCalledWhileTheTemplateIsBuilt)
{
    std::vector<std::string> log;
    EditorDescription d;
    d.frameOpenedHook = [&](LYRGUI::CFrame*) { log.push_back("opened"); };
    d.frameWillCloseHook = [&](LYRGUI::CFrame*) { log.push_back("closing"); };
    // Has to return a view: the one it returns is the one used from then on. This hook passes the
    // view through unchanged.
    d.verifyViewHook = [&](LYRGUI::CView* v, const LYRGUI::UIAttributes&, const LYRGUI::IUIDescription*) {
        log.push_back("verify");
        return v;
    };
    // Null means that the hook has no controller for the name, and the template is still built.
    d.createSubControllerHook = [&](std::string_view name, const LYRGUI::IUIDescription*, LYRGUI::IController*) {
        log.push_back("sub " + std::string(name));
        return static_cast<LYRGUI::IController*>(nullptr);
    };
    d.knobModeHook = [] { return 1; };
    auto adapter = makeAdapter(R"(<template name="T" class="TestContainer" size="20, 20" sub-controller="S"/>)", d);
    // The mode is asked for before a frame exists, and the frame opened below has to take the same
    // one.
    EXPECT_EQ(adapter->queryKnobMode(), 1);
    ASSERT_TRUE(adapter->openFrame(&parentWindow, LYRGUI::PlatformType::HWND));
    EXPECT_EQ(adapter->getFrame()->getKnobMode(), 1);
    adapter->closeFrame();
    // The order is the contract for hook writers: the sub-controller is asked for before its view
    // is verified, the opened hook finds the whole template built, and the closing hook runs while
    // the frame is still there.
    EXPECT_EQ(log, (std::vector<std::string>{"sub S", "verify", "opened", "closing"}));
}

} // namespace
} // namespace LYR3::UI::Testing

namespace LYR3::UI::Testing {
namespace {

// What the host's menus were given: "add <name> <flags> <target or ->", "popup x,y".
class MenuHost;

// Writes to the host's log and not to its own, because a menu is reference counted and may be gone
// when the test looks.
class HostMenu : public QIM::ImplementsImpl<QIM::Detail::QueryInterfaceEnd<QIM::Detail::RefCounted>,
                                           QIM::Directly<IHostContextMenu>> {
public:
    explicit HostMenu(MenuHost& host) : host(host) {}
    int32_t addItem(const HostContextMenuItem* item, IContextMenuTarget* target) override;
    int32_t popup(int32_t x, int32_t y) override;
    MenuHost& host;
};

// Lives on the test's stack and isn't destroyed by reference counting. It has to be declared
// before the adapter that points to it, so that it is destroyed after it.
class MenuHost : public QIM::ImplementsImpl<QIM::Detail::QueryInterfaceEnd<QIM::Detail::NonDestroyable>,
                                           QIM::Directly<IContextMenuHost>> {
public:
    ~MenuHost() override
    {
        // Gives back the reference that addItem took on each target.
        for (auto& [name, target] : targets)
            target->release();
    }
    IHostContextMenu* createContextMenu(IPlugView* view, const ParamID* id) override
    {
        // Logged before the refusal, so a test can see that the host was asked even when it gave
        // no menu.
        log.push_back(std::string("menu ") + (view ? "view " : "none ") + (id ? std::to_string(*id) : "-"));
        return refuse ? nullptr : new HostMenu(*this);
    }
    // The host keeps its targets, as a menu may run them after the editor closed.
    IContextMenuTarget* target(const std::string& name) const
    {
        // The first match wins. Once a second menu has been opened, this still returns the target
        // of the first one. The caller gets no reference of its own.
        for (const auto& [n, t] : targets)
            if (n == name)
                return t;
        return nullptr;
    }
    std::vector<std::string> log;
    std::vector<std::pair<std::string, IContextMenuTarget*>> targets;
    bool refuse = false;
};

int32_t HostMenu::addItem(const HostContextMenuItem* item, IContextMenuTarget* target)
{
    const std::string name = *utf16ToUtf8(item->name, 128);
    host.log.push_back("add " + name + " " + std::to_string(item->flags) + (target ? " target" : " -"));
    // Separators and the two ends of a submenu come without a target. They are logged but there is
    // nothing to keep.
    if (target) {
        // The host's own reference is what lets a test run the target after the editor has closed.
        target->addRef();
        host.targets.emplace_back(name, target);
    }
    return kResultOk;
}

int32_t HostMenu::popup(int32_t x, int32_t y)
{
    // Records the place and returns at once. The choice is made later, when the test runs a
    // target.
    host.log.push_back("popup " + std::to_string(x) + "," + std::to_string(y));
    return kResultOk;
}

// A sub-controller with two items of its own: "Copy" checked by its validation,
// "Paste" disabled.
class ItemsController : public LYRGUI::DelegationController, public LYRGUI::IContextMenuController2 {
public:
    ItemsController(LYRGUI::IController* parent, std::vector<std::string>& log) : DelegationController(parent), log(log)
    {
    }
    void appendContextMenuItems(LYRGUI::COptionMenu& menu, LYRGUI::CView*, const LYRGUI::CPoint& where) override
    {
        // The place is relative to the view that owns the controller: a click at 110,10 on a
        // container that starts at 100,0 is logged as 10,10.
        log.push_back("append at " + std::to_string(int(where.x)) + "," + std::to_string(int(where.y)));
        auto* copy = new LYRGUI::CCommandMenuItem(LYRGUI::CCommandMenuItem::Desc{"Copy"});
        // The action holds the address of the log and not of the controller, so it doesn't depend
        // on the controller still being there when the item is run.
        std::vector<std::string>* record = &log;
        // The second function is the validation. It checks the item when the menu is prepared,
        // which the host sees as flag 4.
        copy->setActions([record](LYRGUI::CCommandMenuItem*) { record->push_back("copy"); },
                         [](LYRGUI::CCommandMenuItem* item) { item->setChecked(true); });
        menu.addEntry(copy);
        auto* paste = new LYRGUI::CCommandMenuItem(LYRGUI::CCommandMenuItem::Desc{"Paste"});
        paste->setEnabled(false);
        menu.addEntry(paste);
    }
    std::vector<std::string>& log;
};

class ContextMenuTest : public AdapterTest {
protected:
    // Sends a press and a release at one place and tells whether the press was consumed. `buttons`
    // may hold several flags, for a click with two buttons down.
    bool rightClick(Adapter& adapter, double x, double y, uint32_t buttons = LYRGUI::MouseButton::Right)
    {
        LYRGUI::MouseButtonEvent event;
        LYRGUI::Event::init(event);
        event.type = LYRGUI::EventType::MouseDown;
        event.mousePosition = LYRGUI::CPoint(x, y);
        event.buttonState = buttons;
        event.clickCount = 1;
        adapter.getFrame()->platformOnEvent(event);
        LYRGUI::MouseButtonEvent up = event;
        up.type = LYRGUI::EventType::MouseUp;
        adapter.getFrame()->platformOnEvent(up);
        return event.isConsumed();
    }
};

TEST_F(ContextMenuTest, aRightClickOpensTheHostsMenuForTheParameterUnderTheMouse)
{
    Parameters p;
    MenuHost host;
    EditorDescription d;
    d.parameters = p.container;
    d.uiParameters = p.ui;
    d.contextMenuHost = &host;
    auto adapter = makeAdapter(kTagged, d, R"(<control-tag name="Gain" tag="3"/>)");
    // Any non-null address will do as the view: the menu host looks at whether there is one and
    // never calls it.
    int view = 0;
    adapter->setPlugView(reinterpret_cast<IPlugView*>(&view));
    ASSERT_TRUE(adapter->openFrame(&parentWindow, LYRGUI::PlatformType::HWND));
    EXPECT_TRUE(rightClick(*adapter, 10, 10));
    EXPECT_TRUE(rightClick(*adapter, 60, 10)); // a UI-only knob: no parameter
    // With the left button down as well no menu is asked for, which is why the log below has no
    // entry for this click.
    EXPECT_FALSE(rightClick(*adapter, 10, 10, LYRGUI::MouseButton::Right | LYRGUI::MouseButton::Left));
    host.refuse = true;
    EXPECT_FALSE(rightClick(*adapter, 10, 10)); // no menu of its own to show
    EXPECT_EQ(host.log, (std::vector<std::string>{"menu view 3", "popup 10,10", "menu view -", "popup 60,10",
                                                  "menu view 3"}));
    adapter->closeFrame();
}

TEST_F(ContextMenuTest, withoutAHostMenuTheClickReachesTheViews)
{
    // No menu host is set in the description, so the press must stay unconsumed.
    auto adapter = makeAdapter(kTagged);
    ASSERT_TRUE(adapter->openFrame(&parentWindow, LYRGUI::PlatformType::HWND));
    EXPECT_FALSE(rightClick(*adapter, 10, 10));
    adapter->closeFrame();
}

const char* const kItems = R"(<template name="T" class="TestContainer" size="200, 100">
  <view class="TestContainer" origin="100, 0" size="50, 50" sub-controller="Items"/>
</template>)";

// Adds three zoom factors and a controller with items of its own, so a menu has both a view's part
// and the editor's part.
class EditorMenuTest : public ContextMenuTest {
protected:
    std::unique_ptr<Adapter> makeMenuAdapter(EditorDescription d)
    {
        d.zoomFactors = {1., 1.5, 2.};
        // The controller is made for the one name in kItems. Null for other names leaves them to
        // the adapter.
        d.createSubControllerHook = [this](std::string_view name, const LYRGUI::IUIDescription*,
                                           LYRGUI::IController* parent) {
            return name == "Items" ? static_cast<LYRGUI::IController*>(new ItemsController(parent, log)) : nullptr;
        };
        auto adapter = makeAdapter(kItems, d);
        adapter->setPlugView(reinterpret_cast<IPlugView*>(&plugView));
        return adapter;
    }
    std::vector<std::string> log;
    int plugView = 0;
};

TEST_F(EditorMenuTest, theSubControllersItemsAndTheZoomMenuArriveInTheHostsMenuAndRunFromIt)
{
    MenuHost host;
    EditorDescription d;
    d.contextMenuHost = &host;
    auto adapter = makeMenuAdapter(d);
    ASSERT_TRUE(adapter->openFrame(&parentWindow, LYRGUI::PlatformType::HWND));
    EXPECT_TRUE(rightClick(*adapter, 110, 10));
    EXPECT_EQ(log, std::vector<std::string>{"append at 10,10"});
    // The controller's items come first, then a separator with an empty name, then the zoom
    // choices between the two "Zoom" entries that open and close the submenu. Flag 4 is a checked
    // item and flag 2 a disabled one. The popup gets the frame's coordinates 110,10, unlike the
    // controller.
    EXPECT_EQ(host.log, (std::vector<std::string>{"menu view -", "add Copy 4 target", "add Paste 2 target",
                                                  "add  1 -", "add Zoom 10 -", "add 100% 4 target",
                                                  "add 150% 0 target", "add 200% 0 target", "add Zoom 17 -",
                                                  "popup 110,10"}));

    // A zoom choice: one bracket on the zoom parameter, 10 ms after the menu closed.
    std::vector<std::string> edits;
    EditRecorder recorder(edits);
    adapter->getZoomParameter().addListener(&recorder);
    // 200% is the last of three factors, index 2, so its normalized value is 1.
    EXPECT_EQ(host.target("200%")->executeMenuItem(0), kResultOk);
    platform().advance(9);
    EXPECT_TRUE(edits.empty());
    platform().advance(1);
    EXPECT_EQ(edits, (std::vector<std::string>{"begin 2054123373", "value 2054123373 1", "end 2054123373"}));
    EXPECT_DOUBLE_EQ(adapter->getZoom(), 2.);
    adapter->getZoomParameter().removeListener(&recorder);

    // Now 200% is the checked one.
    host.log.clear();
    // The editor is now at zoom 2, so the window position 220,20 is the same template position as
    // 110,10 before.
    EXPECT_TRUE(rightClick(*adapter, 220, 20));
    // The menu has the same entries as the first time, so 5 and 7 are again 100% and 200%. The
    // check mark is worked out anew for each menu.
    EXPECT_EQ(host.log[5], "add 100% 0 target");
    EXPECT_EQ(host.log[7], "add 200% 4 target");

    EXPECT_EQ(host.target("Copy")->executeMenuItem(0), kResultOk);
    EXPECT_EQ(log.back(), "copy");
    // Targets the host kept past the editor do nothing.
    adapter->closeFrame();
    host.target("Copy")->executeMenuItem(0);
    EXPECT_EQ(log.back(), "copy");
    // The item ran once while the editor was open, and the call after closing added nothing.
    EXPECT_EQ(std::count(log.begin(), log.end(), "copy"), 1);
    adapter.reset();
    // The adapter itself is gone now, so this target must neither reach it nor start the timer for
    // the zoom.
    host.target("150%")->executeMenuItem(0);
    platform().advance(20);
    EXPECT_EQ(platform().runningTimerCount(), 0);
}

TEST_F(EditorMenuTest, withoutAHostMenuTheEditorPopsUpItsOwnUnlessTheHookRefuses)
{
    for (bool refuse : {false, true}) {
        SCOPED_TRACE(refuse);
        MenuHost host;
        // The host refuses in both runs, which leaves the menu to the editor. The hook then
        // decides whether it is shown.
        host.refuse = true;
        EditorDescription d;
        d.contextMenuHost = &host;
        d.contextMenuHook = [refuse](const LYRGUI::CPoint&, LYRGUI::COptionMenu*) { return !refuse; };
        auto adapter = makeMenuAdapter(d);
        ASSERT_TRUE(adapter->openFrame(&parentWindow, LYRGUI::PlatformType::HWND));
        // The platform's last frame is the one just opened, so it can't be fetched any earlier.
        auto* window = platform().lastFrame.get();
        window->makeOptionMenus = true;
        // The click counts as consumed only when a menu was shown.
        EXPECT_EQ(rightClick(*adapter, 110, 10), !refuse);
        if (refuse) {
            EXPECT_TRUE(window->optionMenus.empty());
        } else {
            ASSERT_EQ(window->optionMenus.size(), 1u);
            // The same entries that a host would get, in the same order. "-" is the separator, and
            // the indented lines belong to the Zoom submenu.
            EXPECT_EQ(window->optionMenus[0]->entries,
                      (std::vector<std::string>{"Copy", "Paste", "-", "Zoom", "  100%", "  150%", "  200%"}));
        }
        adapter->closeFrame();
    }
}

} // namespace
} // namespace LYR3::UI::Testing
