// An effect's editor on the Windows layer: opened through its plug-in view in a real
// window from a document in a resource folder, zoomed, resized and closed again and
// again; windows, GDI objects and Direct2D devices come back to their start.
#include <windows.h>

#include <gtest/gtest.h>

#include "framework/base/implementsimpl.h"
#include "framework/base/interfaceptr.h"
#include "framework/editor/plugview.h"
#include "framework/editor/shareduidescription.h"
#include "framework/interfaces/ieditcontroller.h"
#include "lyrgui/lib/platform/win32/direct2d/d2dgraphicsdevice.h"
#include "source/classlist.h"
#include "tests/editor/editortest.h"
#include "tests/win32/win32test.h"
#include "tools/hostobjects/hostcontext.h"

namespace LYRGUI::Win32Test {
namespace {

// Stands in for the host's side of a view. The test creates it with new and drops its own
// reference with release() after the view has been detached and released.
class HostFrame : public LYR3::QIM::ImplementsImpl<LYR3::QIM::Detail::QueryInterfaceEnd<LYR3::QIM::Detail::RefCounted>,
                                                   LYR3::QIM::Directly<LYR3::IHostViewFrame>> {
public:
    // Notes the rectangle and accepts it, but neither moves the parent window nor calls applySize
    // back, so last shows what the view asked for and nothing more.
    int32_t resizeView(LYR3::IPlugView*, LYR3::ViewRect* rect) override
    {
        last = *rect;
        return LYR3::kResultOk;
    }
    LYR3::ViewRect last{};
};

// EnumChildWindows walks grandchildren too, so an answer of 1 also says that the editor's window
// holds no nested window. The count travels as a pointer in the LPARAM, which works because the
// enumeration ends before the call returns; the lambda's TRUE keeps it going.
int childWindows(HWND parent)
{
    int count = 0;
    EnumChildWindows(
        parent, [](HWND, LPARAM p) { return ++*reinterpret_cast<int*>(p), TRUE; }, reinterpret_cast<LPARAM>(&count));
    return count;
}

class EditorTest : public Win32Test {
protected:
    void SetUp() override
    {
        Win32Test::SetUp();
        UIViewFactory::registerCreator(containerCreator);
        UIViewFactory::registerCreator(knobCreator);
    }
    void TearDown() override
    {
        // Comes before the creators are unregistered and keeps the next test from finding a
        // description that was read from this test's folder.
        LYR3::UI::releaseSharedUIDescription();
        UIViewFactory::unregisterCreator(containerCreator);
        UIViewFactory::unregisterCreator(knobCreator);
        Win32Test::TearDown();
    }
    LYR3::UI::Testing::TestContainerCreator containerCreator;
    LYR3::UI::Testing::TestKnobCreator knobCreator;
};

TEST_F(EditorTest, TwentyOpenZoomResizeAndCloseCyclesLeaveNothingBehind)
{
    TempFolder folder(L"brevant-editor");
    // The template's size is the source of the numbers checked below: 400 by 240 at scale 1, and a
    // width of 400 * 1.5 = 600 at scale 1.5.
    folder.write(L"brevant-plugins.uidesc",
                 R"(<lyrgui-ui-description version="1"><template name="Pemmet" class="TestContainer" size="400, 240">)"
                 R"(<view class="TestKnob" origin="20, 20" size="60, 60" control-tag="0"/></template>)"
                 "</lyrgui-ui-description>");
    factory().setResourceBasePath(folder.utf8Path());
    LYR3::UI::releaseSharedUIDescription(); // read from the folder above

    HWND parent = CreateWindowExW(0, L"STATIC", L"host", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 900, 700, nullptr,
                                  nullptr, GetModuleHandleW(nullptr), nullptr);
    ASSERT_NE(parent, nullptr);
    pumpMessages();
    auto context = LYR3::Host::HostContext::make();
    auto object = LYR3::InterfacePtr<LYR3::FUnknown>::adopt(Corvane::Lyr::Pemmet::createControllerObject(nullptr));
    auto edit = LYR3::InterfacePtr<LYR3::IEditController>::query(object.get());
    ASSERT_TRUE(edit);
    ASSERT_EQ(edit->initialize(context.get()), LYR3::kResultOk);

    // Both baselines are taken at the end of cycle 0, so the comparison after the loop covers what
    // the other 19 cycles leave.
    size_t devicesAtStart = 0;
    DWORD gdiAtStart = 0;
    for (int cycle = 0; cycle < 20; ++cycle) {
        SCOPED_TRACE(cycle);
        LYR3::IPlugView* view = edit->createView("editor");
        ASSERT_NE(view, nullptr);
        auto* host = new HostFrame;
        view->setHostFrame(host);
        ASSERT_EQ(view->attachToParent(parent, "HWND"), LYR3::kResultOk);
        EXPECT_EQ(childWindows(parent), 1);
        LYR3::ViewRect size{};
        view->querySize(&size);
        EXPECT_EQ(size.right, 400);
        EXPECT_EQ(size.bottom, 240);
        pumpFor(20);
        // setContentScale is reached through the concrete class; the cast is unchecked and relies
        // on createView returning a LYR3::UI::PlugView.
        static_cast<LYR3::UI::PlugView*>(view)->setContentScale(1.5f);
        EXPECT_EQ(host->last.right, 600);
        view->querySize(&size);
        EXPECT_EQ(size.right, 600);
        pumpFor(20);
        static_cast<LYR3::UI::PlugView*>(view)->setContentScale(1.f);
        LYR3::ViewRect applied{0, 0, 400, 240};
        // HostFrame never applies a size on its own, so the test hands the view its rectangle
        // here, as a host would after a resize.
        view->applySize(&applied);
        pumpFor(20);
        EXPECT_EQ(view->detach(), LYR3::kResultOk);
        // The child window has to go with detach() already, while the view itself still holds a
        // reference.
        EXPECT_EQ(childWindows(parent), 0);
        view->release();
        host->release();
        pumpMessages();
        // The first cycle may make what the library keeps for good (fonts, brushes).
        if (cycle == 0) {
            gdiAtStart = GetGuiResources(GetCurrentProcess(), GR_GDIOBJECTS);
            devicesAtStart = factory().getD2DGraphicsDeviceFactory().deviceCount();
        }
    }
    // GDI objects may drop below the baseline, as the process can free some of its own; the device
    // count has to match exactly.
    EXPECT_LE(GetGuiResources(GetCurrentProcess(), GR_GDIOBJECTS), gdiAtStart);
    EXPECT_EQ(factory().getD2DGraphicsDeviceFactory().deviceCount(), devicesAtStart);
    edit->terminate();
    DestroyWindow(parent);
    pumpMessages();
}

} // namespace
} // namespace LYRGUI::Win32Test
