// The OpenGL view: its window and pixel formats, one clear read back, swapping that
// leaves no context current, a driver whose context creation fails, the rounding of
// invalid rectangles and the shared window class.
#include <windows.h>
#include <GL/gl.h>

#include "lyrgui/lib/platform/win32/win32openglview.h"
#include "tests/win32/testframe.h"
#include "tests/win32/win32test.h"

namespace LYRGUI::Win32Test {
namespace {

using OpenGLViewTest = Win32Test;

// The tests drive an OpenGL view inside a test frame: init() makes its window, viewSizeChanged()
// places it, invalidRect() marks an area and UpdateWindow() has it painted. The callback here
// records each rectangle it is asked to draw and one pixel of its own clear, so a test can tell
// whether and what the view painted. Context creation goes through a table of functions handed to
// the view, which lets a test make it fail. The drawers are locals that die before their view, so
// remove() is called while they still exist.
class ClearingView : public OpenGLViewCallback {
public:
    void drawOpenGL(const CRect& updateRect) override
    {
        rects.push_back(updateRect);
        glClearColor(0.f, 1.f, 0.f, 1.f);
        glClear(GL_COLOR_BUFFER_BIT);
        glFinish();
        // Read inside the callback, while the context is current and before a swap, after which
        // the back buffer's content is undefined. OpenGL counts the position from the bottom left.
        glReadPixels(2, 2, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
    }
    std::vector<CRect> rects;
    unsigned char pixel[4] = {};
};

SharedPointer<Win32OpenGLView> makeView(TestFrame& frame, const WGLFunctions& wgl = WGLFunctions::system())
{
    return SharedPointer<Win32OpenGLView>::adopt(new Win32OpenGLView(&frame.frame(), wgl));
}

TEST_F(OpenGLViewTest, PixelFormatsFollowTheRecord)
{
    OpenGLPixelFormat single{24, 8, 0, 0};
    OpenGLPixelFormat doubled{16, 0, 0, OpenGLPixelFormat::kDoubleBuffered};
    // 0x24 is PFD_DRAW_TO_WINDOW with PFD_SUPPORT_OPENGL, and 0x25 adds PFD_DOUBLEBUFFER. Without
    // a record the view asks for double buffering, 32 depth bits and no stencil.
    const struct {
        const char* name;
        OpenGLPixelFormat* format;
        DWORD flags;
        BYTE depth;
        BYTE stencil;
    } cases[] = {
        {"no record", nullptr, 0x25, 32, 0},
        {"single buffered", &single, 0x24, 24, 8},
        {"double buffered", &doubled, 0x25, 16, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const PIXELFORMATDESCRIPTOR pfd = Win32OpenGLView::pixelFormatFor(c.format);
        EXPECT_EQ(pfd.nSize, 40);
        EXPECT_EQ(pfd.nVersion, 1);
        EXPECT_EQ(pfd.dwFlags, c.flags);
        EXPECT_EQ(pfd.iPixelType, PFD_TYPE_RGBA);
        EXPECT_EQ(pfd.cColorBits, 24);
        EXPECT_EQ(pfd.cDepthBits, c.depth);
        EXPECT_EQ(pfd.cStencilBits, c.stencil);

        // The format the driver chose keeps the buffering asked for.
        TestFrame frame;
        // Windows lets a window's pixel format be set only once, so each case needs a new window.
        const auto view = makeView(frame);
        ClearingView drawer;
        ASSERT_TRUE(view->init(&drawer, c.format));
        const int chosen = GetPixelFormat(view->getDeviceContext());
        ASSERT_GT(chosen, 0);
        PIXELFORMATDESCRIPTOR got = {};
        ASSERT_TRUE(DescribePixelFormat(view->getDeviceContext(), chosen, sizeof(got), &got));
        EXPECT_EQ((got.dwFlags & PFD_DOUBLEBUFFER) != 0, (c.flags & PFD_DOUBLEBUFFER) != 0);
        view->remove();
    }
}

TEST_F(OpenGLViewTest, InitMakesADisabledChildAndASecondInitKeepsIt)
{
    TestFrame frame;
    const auto view = makeView(frame);
    ClearingView drawer;
    ASSERT_TRUE(view->init(&drawer, nullptr));
    const HWND window = view->getWindow();
    ASSERT_TRUE(window);
    EXPECT_EQ(GetParent(window), frame.window());
    // A disabled child takes no input itself; mouse messages over it go to its parent.
    EXPECT_FALSE(IsWindowEnabled(window));
    // 0x50000000 is WS_CHILD with WS_VISIBLE.
    EXPECT_EQ(static_cast<DWORD>(GetWindowLongW(window, GWL_STYLE)) & 0x50000000u, 0x50000000u);
    wchar_t className[64] = {};
    GetClassNameW(window, className, 64);
    wchar_t expected[64] = {};
    // The module handle in the name keeps the classes of two modules in one process apart.
    swprintf(expected, 64, L"LYRGUI_OpenGL_%p", static_cast<void*>(GetModuleHandleW(nullptr)));
    EXPECT_STREQ(className, expected);

    EXPECT_FALSE(view->init(&drawer, nullptr));
    EXPECT_EQ(view->getWindow(), window);
    view->remove();
    EXPECT_FALSE(IsWindow(window));
    EXPECT_FALSE(view->getWindow());
}

TEST_F(OpenGLViewTest, PaintClearsAndSwappingLeavesNoContextCurrent)
{
    TestFrame frame;
    const auto view = SharedPointer<IPlatformOpenGLView>(frame.frame().createPlatformOpenGLView());
    ASSERT_TRUE(view);
    auto* native = dynamic_cast<Win32OpenGLView*>(view.get());
    ASSERT_TRUE(native);
    ClearingView drawer;
    OpenGLPixelFormat format{24, 0, 0, OpenGLPixelFormat::kDoubleBuffered};
    ASSERT_TRUE(view->init(&drawer, &format));
    // init() succeeds without a rendering context too, so the context has to be asked for
    // separately.
    if (!native->getRenderingContext())
        GTEST_SKIP() << "the driver made no OpenGL rendering context (no Mesa under this display?)";
    // The rectangle holds edges, not a size: 74 - 10 gives the width 64 and 58 - 10 the height 48.
    view->viewSizeChanged(CRect(10, 10, 74, 58));
    RECT client = {};
    GetClientRect(native->getWindow(), &client);
    EXPECT_EQ(client.right, 64);
    EXPECT_EQ(client.bottom, 48);

    // Clears what creating and sizing the window left to paint. UpdateWindow() then sends the
    // paint at once instead of waiting for the queue, so exactly one rectangle is recorded.
    ValidateRect(native->getWindow(), nullptr);
    view->invalidRect(CRect(0, 0, 64, 48));
    UpdateWindow(native->getWindow());
    ASSERT_EQ(drawer.rects.size(), 1u);
    EXPECT_EQ(drawer.rects[0], CRect(0, 0, 64, 48));
    EXPECT_EQ(drawer.pixel[0], 0);
    EXPECT_EQ(drawer.pixel[1], 255);
    EXPECT_EQ(drawer.pixel[2], 0);

    EXPECT_TRUE(view->makeContextCurrent());
    EXPECT_EQ(wglGetCurrentContext(), native->getRenderingContext());
    view->swapBuffers();
    EXPECT_EQ(wglGetCurrentContext(), nullptr);
    // From no current context as well.
    view->swapBuffers();
    EXPECT_EQ(wglGetCurrentContext(), nullptr);

    EXPECT_TRUE(view->lockContext());
    EXPECT_TRUE(view->unlockContext());
    view->remove();
}

// Has the signature and calling convention of wglCreateContext, so it fits the table's entry.
HGLRC WINAPI failingCreateContext(HDC) { return nullptr; }

TEST_F(OpenGLViewTest, AFailingContextCreationStillInitsAndNeverPaints)
{
    TestFrame frame;
    WGLFunctions wgl = WGLFunctions::system();
    // wgl is this test's own copy, so the system table stays as it is.
    wgl.createContext = &failingCreateContext;
    const auto view = makeView(frame, wgl);
    ClearingView drawer;
    // A missing context does not fail init(): the window exists, but the view can't be made
    // current and the callback is never called. swapBuffers() and remove() are still called in
    // that state.
    EXPECT_TRUE(view->init(&drawer, nullptr));
    EXPECT_TRUE(view->getWindow());
    EXPECT_FALSE(view->makeContextCurrent());
    view->viewSizeChanged(CRect(0, 0, 20, 20));
    view->invalidRect(CRect(0, 0, 20, 20));
    UpdateWindow(view->getWindow());
    EXPECT_TRUE(drawer.rects.empty());
    view->swapBuffers();
    view->remove();
}

TEST_F(OpenGLViewTest, InvalidRectsWidenToWholePixels)
{
    TestFrame frame;
    WGLFunctions wgl = WGLFunctions::system();
    wgl.createContext = &failingCreateContext;
    const auto view = makeView(frame, wgl);
    ASSERT_TRUE(view->init(nullptr, nullptr));
    view->viewSizeChanged(CRect(0, 0, 40, 40));
    ValidateRect(view->getWindow(), nullptr);
    // Left and top round down and right and bottom round up, 1.5 to 1 and 10.2 to 11, so pixels
    // covered only in part are repainted too.
    view->invalidRect(CRect(1.5, 2.5, 10.2, 20.7));
    RECT update = {};
    ASSERT_TRUE(GetUpdateRect(view->getWindow(), &update, FALSE));
    EXPECT_EQ(update.left, 1);
    EXPECT_EQ(update.top, 2);
    EXPECT_EQ(update.right, 11);
    EXPECT_EQ(update.bottom, 21);
    view->remove();
}

TEST_F(OpenGLViewTest, RemoveWithoutInitAndTheClassLivesWithItsLastView)
{
    TestFrame frame;
    auto first = makeView(frame);
    // remove() is called here on a view that never had a window. The class name is already there,
    // so constructing a view is enough to register it.
    first->remove();
    ASSERT_NE(Win32OpenGLView::getWindowClassName()[0], 0);
    const std::wstring name = Win32OpenGLView::getWindowClassName();
    auto second = makeView(frame);
    WNDCLASSW wc = {};
    // The class outlasts the first view because the second still needs it, and goes with the
    // second. The name was copied beforehand, so the last check does not rely on the view's own
    // string.
    first = nullptr;
    EXPECT_TRUE(GetClassInfoW(GetModuleHandleW(nullptr), name.c_str(), &wc));
    second = nullptr;
    EXPECT_FALSE(GetClassInfoW(GetModuleHandleW(nullptr), name.c_str(), &wc));
}

} // namespace
} // namespace LYRGUI::Win32Test
