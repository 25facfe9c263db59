/*
 * Drives the plug-in view through the calls a host makes and checks what reaches the adapter, the
 * host frame and the platform frame. The first group puts a recording adapter behind the view, so
 * answers, scales and the order of open and close can be read back. The second builds the real
 * editor from a small document and lets the host, a parameter listener or a context menu close it
 * in the middle of a call. In those tests the view may lose its last reference while its own code
 * is still running, and has to last until that call is done.
 */
#include "framework/editor/plugview.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

#include "framework/base/implementsimpl.h"
#include "framework/base/interfaceids.h"
#include "framework/editor/lyrguiinterface.h"
#include "framework/interfaces/icontextmenu.h"
#include "lyrgui/lib/cframe.h"
#include "tests/editor/editortest.h"
#include "tests/editor/editortestsupport.h"

namespace LYR3::UI::Testing {
namespace {

using Adapter = LYRGUIAdapter::Detail::LYRGUIInterface;

// An adapter that writes down what the view asks of it and answers as told.
class RecordingAdapter : public Adapter {
public:
    // The log is held by reference and belongs to the fixture, so it can still be read after the
    // view has been released.
    explicit RecordingAdapter(std::vector<std::string>& log) : log(log) {}
    bool openFrame(void*, LYRGUI::PlatformType) override
    {
        log.push_back("open");
        return opens;
    }
    void closeFrame() override { log.push_back("close"); }
    void setSize(const Rect& r) override
    {
        log.push_back("size " + std::to_string(r.x) + " " + std::to_string(r.y) + " " + std::to_string(r.width) +
                      " " + std::to_string(r.height));
    }
    bool canResize() const override { return resizable; }
    void constrainSize(int64_t& width, int64_t& height) const override
    {
        // Each side is capped on its own: 400 by 300 becomes 300 by 200, while 100 by 300 would
        // become 100 by 200.
        width = std::min<int64_t>(width, 300);
        height = std::min<int64_t>(height, 200);
    }
    bool findParameter(int64_t x, int64_t, ParamID& id) const override
    {
        // The answer depends on x alone, and the ID is written only on a hit.
        if (x != 5)
            return false;
        id = 42;
        return true;
    }
    bool onKeyDown(const LYRGUIAdapter::Detail::KeyRecord& key) override { return key.character == u'k'; }

    std::vector<std::string>& log;
    bool opens = true;
    bool resizable = false;
};

// A reference-counted host frame that notes each requested rectangle. The count starts with the
// test's own reference, which the test must release at the end.
class HostFrame : public QIM::ImplementsImpl<QIM::Detail::QueryInterfaceEnd<QIM::Detail::RefCounted>,
                                             QIM::Directly<IHostViewFrame>> {
public:
    int32_t resizeView(IPlugView* view, ViewRect* rect) override
    {
        // Copied before the callback runs, because the callback may detach or release the view
        // that made the request.
        sizes.push_back(*rect);
        if (during)
            during(view);
        return accept ? kResultOk : kResultFalse;
    }
    // Reads the count without changing it: release returns what is left after taking back the
    // reference just added.
    uint32_t count()
    {
        addRef();
        return release();
    }
    std::vector<ViewRect> sizes;
    bool accept = true;
    // Runs inside resizeView, which lets a test call back into the view while the view is still
    // waiting for the host's answer.
    std::function<void(IPlugView*)> during;
};

bool sameRect(const ViewRect& a, const ViewRect& b)
{
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

class PlugViewTest : public EditorTest {
protected:
    // The adapter's pointer is kept beside the view so that a test can change its answers and read
    // its scale later. A further call replaces the pointer.
    PlugView* makeView()
    {
        adapter = new RecordingAdapter(log);
        return new PlugView(adapter);
    }
    std::vector<std::string> log;
    RecordingAdapter* adapter = nullptr;
};

TEST_F(PlugViewTest, answersEveryOperationAsTheAdapterDoes)
{
    PlugView* view = makeView();
    // Platform names are matched by exact case, and a null name is refused like an unknown one.
    EXPECT_EQ(view->supportsPlatformType("HWND"), kResultOk);
    EXPECT_EQ(view->supportsPlatformType("hwnd"), kResultFalse);
    EXPECT_EQ(view->supportsPlatformType(nullptr), kResultFalse);
    // An unsupported platform type fails before the view counts as attached.
    EXPECT_EQ(view->attachToParent(&parentWindow, "NSView"), kResultFalse);
    EXPECT_FALSE(view->isAttached());
    EXPECT_EQ(view->onWheel(1.f), kNotImplemented);
    EXPECT_EQ(view->onFocus(true), kNotImplemented);
    EXPECT_EQ(view->handleKeyDown(u'k', 0, 0), kResultOk);
    EXPECT_EQ(view->handleKeyDown(u'j', 0, 0), kResultFalse);
    EXPECT_EQ(view->handleKeyUp(u'k', 0, 0), kResultFalse);
    EXPECT_EQ(view->canBeResized(), kResultFalse);
    // The view asks the adapter anew on each call, so a changed answer shows at once.
    adapter->resizable = true;
    EXPECT_EQ(view->canBeResized(), kResultOk);
    uint32_t id = 0;
    EXPECT_EQ(view->findParameterAt(5, 0, &id), kResultOk);
    EXPECT_EQ(id, 42u);
    EXPECT_EQ(view->findParameterAt(6, 0, &id), kResultFalse);
    EXPECT_EQ(view->querySize(nullptr), kInvalidArgument);
    EXPECT_EQ(view->applySize(nullptr), kInvalidArgument);
    EXPECT_EQ(view->constrainSize(nullptr), kInvalidArgument);
    // Values are matched by exact case too: "Linear" is taken, "linear" is not.
    EXPECT_EQ(view->setBehavior("KnobMode", "Linear"), kResultOk);
    EXPECT_EQ(view->setBehavior("KnobMode", "linear"), kResultFalse);
    EXPECT_EQ(view->setBehavior(nullptr, "Linear"), kResultFalse);
    view->setBehavior("KnobMode", "Circular");

    ViewRect r{10, 20, 410, 320};
    // Only the size is constrained, the origin stays: 400 by 300 is cut to 300 by 200, so right is
    // 10 + 300 = 310 and bottom is 20 + 200 = 220.
    EXPECT_EQ(view->constrainSize(&r), kResultOk);
    EXPECT_TRUE(sameRect(r, {10, 20, 310, 220}));
    // Hostile rectangles: the differences need 64 bits.
    ViewRect wide{INT32_MIN, 0, INT32_MAX, 10};
    EXPECT_EQ(view->applySize(&wide), kResultOk);
    // The width is 2147483647 - (-2147483648) = 4294967295, which a 32-bit subtraction could not
    // hold.
    EXPECT_EQ(log.back(), "size -2147483648 0 4294967295 10");
    view->release();
}

TEST(RectConversion, hostRectanglesConvertIn64BitsAndComeBackCutTo32)
{
    struct Case {
        ViewRect host;
        Rect adapter;
    };
    // The last case has its right edge left of its left edge. The negative width is kept as it is,
    // so that adding it to x gives the host's rectangle back.
    const Case cases[] = {
        {{10, 20, 410, 320}, {10, 20, 400, 300}},
        {{INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX}, {INT32_MIN, INT32_MIN, 4294967295LL, 4294967295LL}},
        {{INT32_MAX, 0, INT32_MIN, 0}, {INT32_MAX, 0, -4294967295LL, 0}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(toAdapterRect(c.host), c.adapter);
        EXPECT_TRUE(sameRect(toHostRect(c.adapter), c.host));
    }
    // Sizes past the 32-bit range stop at its ends.
    EXPECT_TRUE(sameRect(toHostRect({0, 0, INT64_MAX / 2, -(INT64_MAX / 2)}), {0, 0, INT32_MAX, INT32_MIN}));
}

TEST_F(PlugViewTest, interfacesShareOneCount)
{
    PlugView* view = makeView();
    // Each successful query adds a reference, which is given back through the very pointer it
    // returned.
    for (const FUID* iid : {&FUnknown::iid, &IPlugView::iid, &IParameterFinder::iid, &IPlugViewContentScaleSupport::iid,
                            &IUIBehavior::iid, &IPlugViewRenderScaleSupport::iid}) {
        void* obj = nullptr;
        ASSERT_EQ(view->queryInterface(iid->data(), &obj), kResultOk);
        static_cast<FUnknown*>(obj)->release();
    }
    void* obj = nullptr;
    EXPECT_EQ(view->queryInterface(IHostViewFrame::iid.data(), &obj), kNoInterface);
    // An answer of 2 shows that the six queries and the refused one left the count at 1. The
    // release through another interface then brings the same count down to 1 again.
    EXPECT_EQ(view->addRef(), 2u);
    EXPECT_EQ(static_cast<IUIBehavior*>(view)->release(), 1u);
    view->release();
}

TEST_F(PlugViewTest, scalesReachTheAdapterOnlyWhileAttached)
{
    PlugView* view = makeView();
    EXPECT_EQ(view->setContentScale(1.5f), kResultOk);
    // Not attached yet: the view has stored 1.5, but the adapter still has its initial scale.
    EXPECT_DOUBLE_EQ(adapter->getHostScale(), 1.);
    // Zero, negative, NaN and infinite scales are dropped by both setters. They differ in the
    // answer: the render scale reports an invalid argument, the content scale says OK and keeps
    // 1.5.
    for (double bad : {0., -1., std::nan(""), std::numeric_limits<double>::infinity()}) {
        EXPECT_EQ(view->setRenderScale(bad), kInvalidArgument) << bad;
        EXPECT_EQ(view->setContentScale(float(bad)), kResultOk) << bad;
    }
    EXPECT_DOUBLE_EQ(view->contentScale(), 1.5);
    EXPECT_DOUBLE_EQ(view->renderScale(), 1.);
    EXPECT_EQ(view->setRenderScale(2.), kResultOk);
    EXPECT_EQ(view->attachToParent(&parentWindow, "HWND"), kResultOk);
    // The adapter gets the product of both scales: 1.5 * 2 = 3, and after the next change 1 * 2 =
    // 2.
    EXPECT_DOUBLE_EQ(adapter->getHostScale(), 3.);
    view->setContentScale(1.f);
    EXPECT_DOUBLE_EQ(adapter->getHostScale(), 2.);
    view->detach();
    // After the detach the new scale stays in the view, so the adapter keeps its 2 instead of
    // going to 4.
    view->setRenderScale(4.);
    EXPECT_DOUBLE_EQ(adapter->getHostScale(), 2.);

    adapter->opens = false;
    // An opening that the adapter refuses still leaves the view attached. It therefore needs its
    // detach, and the log below shows a close for this opening as well.
    EXPECT_EQ(view->attachToParent(&parentWindow, "HWND"), kResultFalse);
    EXPECT_TRUE(view->isAttached());
    view->detach();
    EXPECT_EQ(log, (std::vector<std::string>{"open", "close", "open", "close"}));
    view->release();
}

TEST_F(PlugViewTest, theHostFrameIsHeldOnceAndReleasedWithTheView)
{
    auto* host = new HostFrame;
    PlugView* view = makeView();
    EXPECT_EQ(view->setHostFrame(host), kResultOk);
    EXPECT_EQ(view->setHostFrame(host), kResultOk);
    // One reference is the test's and one the view's: setting the same frame a second time must
    // not add another.
    EXPECT_EQ(host->count(), 2u);
    view->detach();
    view->release();
    // The view has given its reference back, so the test's is the last one.
    EXPECT_EQ(host->count(), 1u);
    host->release();
}

// The real adapter over a small document.
class EditorViewTest : public EditorTest {
protected:
    // The document is a container of 400 by 300 with a knob of tag 3 in its corner. The tag ties
    // the knob to parameter 3 when a parameter container is passed in.
    IPlugView* makeView(std::shared_ptr<Controller::ParameterContainer> parameters = nullptr)
    {
        EditorDescription d;
        d.uiDescription = describe(document(
            R"(<template name="T" class="TestContainer" size="400, 300"><view class="TestKnob" origin="0, 0" size="40, 40" control-tag="3"/></template>)"));
        d.templateName = "T";
        d.parameters = std::move(parameters);
        return createPlugView(d);
    }
};

TEST_F(EditorViewTest, aResizeRequestWithoutHostFrameIsRefused)
{
    IPlugView* view = makeView();
    ASSERT_EQ(view->attachToParent(&parentWindow, "HWND"), kResultOk);
    ViewRect r{};
    view->querySize(&r);
    EXPECT_TRUE(sameRect(r, {0, 0, 400, 300}));
    // With no host frame there is nobody to ask for more room, so the size stays at 400 by 300
    // although the scale is now 2.
    static_cast<PlugView*>(view)->setContentScale(2.f);
    view->querySize(&r);
    EXPECT_TRUE(sameRect(r, {0, 0, 400, 300}));

    auto* host = new HostFrame;
    view->setHostFrame(host);
    // The refused content scale was not forgotten: the request covers 400 * 2 * 1.5 = 1200 by 300
    // * 2 * 1.5 = 900, and the view takes that size once the host accepts.
    static_cast<PlugView*>(view)->setRenderScale(1.5);
    ASSERT_EQ(host->sizes.size(), 1u);
    EXPECT_TRUE(sameRect(host->sizes[0], {0, 0, 1200, 900}));
    view->querySize(&r);
    EXPECT_TRUE(sameRect(r, {0, 0, 1200, 900}));
    view->detach();
    view->release();
    host->release();
}

TEST_F(EditorViewTest, releasedWhileAttachedTheFrameGoesFirst)
{
    IPlugView* view = makeView();
    ASSERT_EQ(view->attachToParent(&parentWindow, "HWND"), kResultOk);
    // Fetched before the release, so that the platform frame can still be asked afterwards whether
    // its callback is gone.
    auto platformFrame = platform().lastFrame;
    ASSERT_TRUE(platformFrame);
    view->release(); // no detach
    EXPECT_EQ(platformFrame->getCallback(), nullptr);
}

TEST_F(EditorViewTest, aHostThatClosesTheEditorInsideResizeViewFindsItWhole)
{
    // First the host just detaches the view, then it also drops the last reference.
    for (bool release : {false, true}) {
        SCOPED_TRACE(release);
        IPlugView* view = makeView();
        auto* host = new HostFrame;
        view->setHostFrame(host);
        ASSERT_EQ(view->attachToParent(&parentWindow, "HWND"), kResultOk);
        // Called from within setContentScale by way of resizeView, so the view's own code is still
        // on the stack when it is closed.
        host->during = [&](IPlugView* v) {
            host->during = nullptr;
            v->detach();
            if (release)
                v->release();
        };
        static_cast<PlugView*>(view)->setContentScale(2.f); // asks resizeView
        // Only in this round is the view still there to be asked. It reports the accepted size,
        // 400 * 2 by 300 * 2, even though it was detached during the request.
        if (!release) {
            ViewRect r{};
            view->querySize(&r);
            EXPECT_TRUE(sameRect(r, {0, 0, 800, 600}));
            view->release();
        }
        host->release();
    }
}

TEST_F(EditorViewTest, aHostThatReleasesTheViewWhileItOpensFindsItWhole)
{
    IPlugView* view = makeView();
    auto* host = new HostFrame;
    view->setHostFrame(host);
    static_cast<PlugView*>(view)->setContentScale(2.f); // applied after the opening: a resize
    // The view asks for its new size during attachToParent, so that is the call in which the last
    // reference goes. It must still return its result.
    host->during = [&](IPlugView* v) {
        host->during = nullptr;
        v->release();
    };
    EXPECT_EQ(view->attachToParent(&parentWindow, "HWND"), kResultOk);
    EXPECT_EQ(host->sizes.size(), 1u);
    EXPECT_EQ(platform().lastFrame->getCallback(), nullptr); // the view went, and its frame
    host->release();
}

TEST_F(EditorViewTest, aHostThatClosesTheEditorInsidePerformEditFindsItWhole)
{
    for (bool release : {false, true}) {
        SCOPED_TRACE(release);
        auto parameters = std::make_shared<Controller::ParameterContainer>();
        // Parameter 3 is the one the knob's tag names. The test keeps its own share of the
        // container, which therefore outlives a released view.
        parameters->addParameter(linearParameter(3, 0., 10.));
        IPlugView* view = makeView(parameters);
        ASSERT_EQ(view->attachToParent(&parentWindow, "HWND"), kResultOk);
        LYRGUI::CFrame* frame = static_cast<PlugView*>(view)->adapter().getFrame();
        // The frame's first view is the template's container, and the knob is that container's
        // first child.
        auto* knob = dynamic_cast<LYRGUI::CControl*>(frame->getView(0)->asViewContainer()->getView(0));
        ASSERT_NE(knob, nullptr);

        // What the container sends to the host as a perform edit.
        struct Closer : Controller::ParameterListenerAdapter {
            void onValueChanged(const Controller::Parameter&) override
            {
                // The pointer is cleared before the view is closed, so a further value change,
                // nested or later, finds null and does not detach or release a second time.
                if (!view)
                    return;
                IPlugView* v = std::exchange(view, nullptr);
                v->detach();
                if (release)
                    v->release();
            }
            IPlugView* view;
            bool release;
        } closer;
        closer.view = view;
        closer.release = release;
        Controller::Parameter* p = parameters->parameterById(3);
        p->addListener(&closer);
        {
            // The listener closes the view during the calls in this block, yet the knob is used up
            // to finishEdit and the frame until the scope ends. Both must last that long, even in
            // the round that drops the last reference.
            LYRGUI::CFrame::EventHandlingScope event(*frame); // as a mouse drag runs
            knob->startEdit();
            knob->setValue(5.f);
            knob->valueChanged();
            knob->finishEdit();
        }
        p->removeListener(&closer);
        // 5 on a range of 0 to 10 is 0.5: the edit arrived although the editor closed on the way.
        EXPECT_DOUBLE_EQ(p->normalizedValue(), 0.5);
        if (!release)
            view->release();
    }
}

// A host whose context menu closes the editor while it is being shown. The host object itself
// lives on the test's stack and is not destroyed by its reference count, whereas its menus are.
class ClosingMenuHost : public QIM::ImplementsImpl<QIM::Detail::QueryInterfaceEnd<QIM::Detail::NonDestroyable>,
                                                   QIM::Directly<IContextMenuHost>> {
public:
    class Menu : public QIM::ImplementsImpl<QIM::Detail::QueryInterfaceEnd<QIM::Detail::RefCounted>,
                                           QIM::Directly<IHostContextMenu>> {
    public:
        explicit Menu(IPlugView* view) : view(view) {}
        int32_t addItem(const HostContextMenuItem*, IContextMenuTarget*) override { return kResultOk; }
        // Drops the test's only reference to the view, which is why the test does not release it
        // again.
        int32_t popup(int32_t, int32_t) override
        {
            // The user picked an entry of the host's that closes the editor.
            view->detach();
            view->release();
            return kResultOk;
        }
        IPlugView* view;
    };
    IHostContextMenu* createContextMenu(IPlugView* view, const ParamID*) override { return new Menu(view); }
};

TEST_F(EditorViewTest, aHostMenuThatClosesTheEditorFindsItWhole)
{
    ClosingMenuHost host;
    EditorDescription d;
    d.uiDescription = describe(document(R"(<template name="T" class="TestContainer" size="400, 300"/>)"));
    d.templateName = "T";
    d.contextMenuHost = &host;
    IPlugView* view = createPlugView(d);
    ASSERT_EQ(view->attachToParent(&parentWindow, "HWND"), kResultOk);
    LYRGUI::CFrame* frame = static_cast<PlugView*>(view)->adapter().getFrame();
    // Has to be fetched before the click, since the view must not be touched after it.
    auto platformFrame = platform().lastFrame;
    LYRGUI::MouseButtonEvent event;
    LYRGUI::Event::init(event);
    event.type = LYRGUI::EventType::MouseDown;
    event.mousePosition = LYRGUI::CPoint(5, 5);
    event.buttonState = LYRGUI::MouseButton::Right;
    // A right click on the empty container leads to createContextMenu and popup, so the view is
    // detached and released while the frame is still handling this event.
    frame->platformOnEvent(event);
    EXPECT_TRUE(event.isConsumed());
    EXPECT_EQ(platformFrame->getCallback(), nullptr); // closed once the click was handled
}

} // namespace
} // namespace LYR3::UI::Testing
