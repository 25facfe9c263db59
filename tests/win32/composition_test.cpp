// Composition on this system: without a composition device there is no factory, and
// frames paint through window render targets without view layers.
#include <windows.h>

#include "lyrgui/lib/platform/win32/win32directcomposition.h"
#include "tests/win32/testframe.h"
#include "tests/win32/win32test.h"

namespace LYRGUI::Win32Test {
namespace {

using CompositionTest = Win32Test;

class NoDrawing : public IPlatformViewLayerDelegate {
public:
    void drawViewLayerRects(const std::shared_ptr<IPlatformGraphicsDeviceContext>&, double,
                            const std::vector<CRect>&) override
    {
    }
};

TEST_F(CompositionTest, WithoutACompositionDeviceFramesPaintClassically)
{
    if (factory().getDirectCompositionFactory())
        GTEST_SKIP() << "this system composes windows; the fallback is not reached";
    // The same answer when asked again.
    EXPECT_FALSE(DirectComposition::createFactory(factory().getD2DFactory()));
    EXPECT_FALSE(DirectComposition::createFactory(nullptr));

    TestFrame frame;
    ASSERT_TRUE(frame.window());
    EXPECT_FALSE(frame.frame().paintsThroughComposition());
    EXPECT_EQ(GetWindowLongW(frame.window(), GWL_EXSTYLE) & WS_EX_NOREDIRECTIONBITMAP, 0);
    NoDrawing drawer;
    EXPECT_FALSE(frame.frame().createPlatformViewLayer(&drawer, nullptr));
    frame.paintNow();
    EXPECT_FALSE(frame.callback.drawnRects.empty());
}

} // namespace
} // namespace LYRGUI::Win32Test
