// Every effect's editor through the built bundle as a host opens it: createView("editor"),
// attachToParent on a real window, zoom and size changes, detach and release, with the
// document from the bundle's Resources folder.
#include <windows.h>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "framework/base/implementsimpl.h"
#include "framework/base/interfaceptr.h"
#include "framework/interfaces/ieditcontroller.h"
#include "framework/interfaces/iplugview.h"
#include "tests/wine/loadedbundle.h"
#include "tools/hostobjects/hostcontext.h"

namespace {

// A host frame that accepts each resize request without resizing anything; it only counts the
// request and copies the rectangle, so the caller's pointer is not kept.
class HostFrame : public LYR3::QIM::ImplementsImpl<LYR3::QIM::Detail::QueryInterfaceEnd<LYR3::QIM::Detail::RefCounted>,
                                                   LYR3::QIM::Directly<LYR3::IHostViewFrame>> {
public:
    int32_t resizeView(LYR3::IPlugView*, LYR3::ViewRect* rect) override
    {
        ++requests;
        last = *rect;
        return LYR3::kResultOk;
    }
    int requests = 0;
    LYR3::ViewRect last{};
};

void pumpMessages()
{
    MSG msg;
    // Stops when the queue is empty or after 50 messages, so a window that keeps posting or
    // repainting cannot hang the test. The null window takes in every window of this thread.
    for (int i = 0; i < 50 && PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE); ++i) {
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
}

// EnumChildWindows also visits children of children, so a result of 1 means the editor made a
// single window with nothing nested in it. The callback gets the counter through the LPARAM and
// returns TRUE to keep the enumeration going.
int childWindows(HWND parent)
{
    int count = 0;
    EnumChildWindows(
        parent, [](HWND, LPARAM p) { return ++*reinterpret_cast<int*>(p), TRUE; }, reinterpret_cast<LPARAM>(&count));
    return count;
}

struct ControllerClass {
    std::string name;
    uint8_t classId[16];
};

// Lists the classes in factory order. A record that cannot be read is skipped before its category
// is looked at, and the category must match exactly, case included.
std::vector<ControllerClass> controllerClasses(LYR3::IPluginFactory* factory)
{
    std::vector<ControllerClass> classes;
    for (int32_t i = 0; i < factory->classCount(); ++i) {
        LYR3::ClassInfo info{};
        if (factory->readClassInfo(i, &info) != LYR3::kResultOk ||
            std::strcmp(info.category, "Component Controller Class") != 0)
            continue;
        ControllerClass c{info.name, {}};
        std::memcpy(c.classId, info.classId, 16);
        classes.push_back(c);
    }
    return classes;
}

// The bundle loaded and started as a host does, its nine controller classes, a host
// window for the editors and a host context; the window goes and the module stops after
// each test.
class EditorWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(bundle.loaded());
        // The assignment inside the assertion is intended: TearDown calls exitDll only if this
        // start succeeded.
        ASSERT_TRUE(started = bundle.initDll());
        factory = bundle.getPluginFactory();
        ASSERT_NE(factory, nullptr);
        classes = controllerClasses(factory);
        ASSERT_EQ(classes.size(), 9u);
        // STATIC is a window class Windows itself provides, so none has to be registered.
        parent = CreateWindowExW(0, L"STATIC", L"host", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 900, 700, nullptr,
                                 nullptr, GetModuleHandleW(nullptr), nullptr);
        ASSERT_NE(parent, nullptr);
        pumpMessages();
    }
    // Runs even when SetUp stopped early, hence the two checks. The window goes first: destroying
    // it also destroys an editor window left by a failed test, while the module is still running.
    void TearDown() override
    {
        if (parent)
            DestroyWindow(parent);
        if (started) {
            EXPECT_TRUE(bundle.exitDll());
        }
    }

    // A controller of class c, initialized; null (with a failure) when either step fails.
    LYR3::InterfacePtr<LYR3::IEditController> controller(const ControllerClass& c)
    {
        void* object = nullptr;
        if (factory->createClassObject(c.classId, LYR3::IEditController::iid.data(), &object) != LYR3::kResultOk) {
            ADD_FAILURE() << "no controller of class " << c.name;
            return {};
        }
        // The pointer takes over the reference that createClassObject returned, so the early
        // return below gives it back as well.
        auto edit = LYR3::InterfacePtr<LYR3::IEditController>::adopt(static_cast<LYR3::IEditController*>(object));
        if (edit->initialize(context.get()) != LYR3::kResultOk) {
            ADD_FAILURE() << c.name << " refused to initialize";
            return {};
        }
        return edit;
    }

    // Declared first and so destroyed last: the other members, the host context among them, are
    // gone before the bundle is.
    LoadedBundle bundle;
    bool started = false;
    LYR3::IPluginFactory* factory = nullptr;
    std::vector<ControllerClass> classes;
    HWND parent = nullptr;
    LYR3::InterfacePtr<LYR3::Host::HostContext> context = LYR3::Host::HostContext::make();
};

TEST_F(EditorWindow, everyEffectOpensResizesAndClosesInARealWindowTwentyTimes)
{
    // Taken after SetUp, so the host window is already counted. Anything an editor keeps after
    // closing raises the final count above this one.
    const DWORD gdiAtStart = GetGuiResources(GetCurrentProcess(), GR_GDIOBJECTS);
    const DWORD userAtStart = GetGuiResources(GetCurrentProcess(), GR_USEROBJECTS);

    for (const ControllerClass& c : classes) {
        SCOPED_TRACE(c.name);
        auto edit = controller(c);
        ASSERT_TRUE(edit);
        // View names are case-sensitive: only the lower-case "editor" gives a view.
        EXPECT_EQ(edit->createView("Editor"), nullptr);
        for (int cycle = 0; cycle < 20; ++cycle) {
            LYR3::IPlugView* view = edit->createView("editor");
            ASSERT_NE(view, nullptr);
            // The test keeps its own reference to the frame and releases it after the view, so the
            // frame is there for as long as the view may call it.
            auto* host = new HostFrame;
            view->setHostFrame(host);
            LYR3::ViewRect size{};
            view->querySize(&size);
            // The template's size from the document in Resources; each effect has its own.
            EXPECT_GT(size.right - size.left, 0);
            EXPECT_GT(size.bottom - size.top, 0);
            ASSERT_EQ(view->attachToParent(parent, "HWND"), LYR3::kResultOk);
            EXPECT_EQ(childWindows(parent), 1);
            pumpMessages();

            // A successful query adds a reference, which must be released below; otherwise the
            // view would outlive its own release at the end of the cycle.
            void* scaleObject = nullptr;
            ASSERT_EQ(view->queryInterface(LYR3::IPlugViewContentScaleSupport::iid.data(), &scaleObject),
                      LYR3::kResultOk);
            auto* scale = static_cast<LYR3::IPlugViewContentScaleSupport*>(scaleObject);
            scale->setContentScale(1.5f);
            pumpMessages();
            // Back to 1 before applySize, because the size was read at the start, before any scale
            // was set.
            scale->setContentScale(1.f);
            scale->release();
            LYR3::ViewRect applied{0, 0, size.right - size.left, size.bottom - size.top};
            EXPECT_EQ(view->applySize(&applied), LYR3::kResultOk);
            pumpMessages();

            // The window must disappear through detach itself, so the children are counted before
            // the view is released.
            EXPECT_EQ(view->detach(), LYR3::kResultOk);
            EXPECT_EQ(childWindows(parent), 0);
            view->release();
            host->release();
        }
        edit->terminate();
    }
    pumpMessages();
    EXPECT_EQ(childWindows(parent), 0);
    EXPECT_LE(GetGuiResources(GetCurrentProcess(), GR_GDIOBJECTS), gdiAtStart);
    EXPECT_LE(GetGuiResources(GetCurrentProcess(), GR_USEROBJECTS), userAtStart);
}

// A host that sends any size and any scale, and paints in between: the editor stays whole
// and leaves no window behind.
TEST_F(EditorWindow, hostileSizesAndScalesLeaveEveryEditorWhole)
{
    // Zero, negative, not-a-number, infinite, tiny and huge factors. The list ends with 1, so the
    // sizes that follow are tried after an ordinary scale has been set.
    const float scales[] = {0.f, -1.f, NAN, INFINITY, 1e-30f, 1e30f, 64.f, 0.25f, 1.f};
    // Empty, inverted and extreme rectangles. In the third, right minus left is 4294967295, which
    // does not fit in an int32_t; the last is just 10 by 2 units, far to the left of the origin.
    const LYR3::ViewRect sizes[] = {{0, 0, 0, 0},
                                    {0, 0, -500, -500},
                                    {INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX},
                                    {INT32_MAX, INT32_MAX, INT32_MIN, INT32_MIN},
                                    {0, 0, 30000, 30000},
                                    {-100000, 5, -99990, 7}};
    for (const ControllerClass& c : classes) {
        SCOPED_TRACE(c.name);
        auto edit = controller(c);
        ASSERT_TRUE(edit);
        LYR3::IPlugView* view = edit->createView("editor");
        ASSERT_NE(view, nullptr);
        auto* host = new HostFrame;
        view->setHostFrame(host);
        // Sizes before the window exists, then twice attached.
        for (LYR3::ViewRect r : sizes) {
            view->constrainSize(&r);
            view->applySize(&r);
        }
        ASSERT_EQ(view->attachToParent(parent, "HWND"), LYR3::kResultOk);
        // The result of the second attach is left open; what counts is that no second window
        // remains after detach.
        view->attachToParent(parent, "HWND");
        void* scaleObject = nullptr;
        ASSERT_EQ(view->queryInterface(LYR3::IPlugViewContentScaleSupport::iid.data(), &scaleObject), LYR3::kResultOk);
        auto* scale = static_cast<LYR3::IPlugViewContentScaleSupport*>(scaleObject);
        for (float f : scales) {
            scale->setContentScale(f);
            // RDW_UPDATENOW paints before the call returns and RDW_ALLCHILDREN includes the
            // editor, so each value is really drawn and not merged into one later paint.
            RedrawWindow(parent, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
            pumpMessages();
        }
        for (LYR3::ViewRect r : sizes) {
            view->constrainSize(&r);
            view->applySize(&r);
            RedrawWindow(parent, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
            pumpMessages();
        }
        scale->release();
        view->onWheel(1e30f);
        view->onWheel(NAN);
        view->onFocus(true);
        view->handleKeyDown(0xffff, -1, -1);
        view->handleKeyUp(0, INT16_MIN, INT16_MAX);
        void* finderObject = nullptr;
        // Unlike the scale interface, the parameter finder is optional here: a view without it
        // passes.
        if (view->queryInterface(LYR3::IParameterFinder::iid.data(), &finderObject) == LYR3::kResultOk) {
            auto* finder = static_cast<LYR3::IParameterFinder*>(finderObject);
            uint32_t id = 0;
            finder->findParameterAt(INT32_MIN, INT32_MAX, &id);
            // A null result pointer must be tolerated as well.
            finder->findParameterAt(0, 0, nullptr);
            finder->release();
        }
        pumpMessages();
        LYR3::ViewRect now{};
        // After all of this the view must still answer and detach normally; the second detach has
        // to do no harm.
        EXPECT_EQ(view->querySize(&now), LYR3::kResultOk);
        EXPECT_EQ(view->detach(), LYR3::kResultOk);
        view->detach();
        EXPECT_EQ(childWindows(parent), 0);
        view->release();
        host->release();
        edit->terminate();
    }
}

TEST_F(EditorWindow, aViewReleasedWhileAttachedLeavesNoWindow)
{
    auto edit = controller(classes[0]);
    ASSERT_TRUE(edit);
    LYR3::IPlugView* view = edit->createView("editor");
    ASSERT_EQ(view->attachToParent(parent, "HWND"), LYR3::kResultOk);
    pumpMessages();
    // This is the test's only reference, so the release has to take the window down by itself.
    view->release(); // no detach
    // Messages still queued are handled now, with the view already gone, so a window that outlived
    // it would be called here.
    pumpMessages();
    EXPECT_EQ(childWindows(parent), 0);
    edit->terminate();
}

} // namespace
