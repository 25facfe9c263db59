// What shadow containers render and keep together, and how often a scrolled one
// renders again.
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "lyrgui/lib/cdrawcontext.h"
#include "lyrgui/lib/cscrollview.h"
#include "lyrgui/lib/cshadowviewcontainer.h"
#include "tests/gui/support/viewtestsupport.h"

namespace LYRGUI::TestPlatform {
namespace {

constexpr double kBound = CShadowViewContainer::kMaxShadowPixels;

class ShadowsTogetherTest : public FrameTest {
protected:
    void SetUp() override
    {
        FrameTest::SetUp();
        keptBefore = CShadowViewContainer::keptShadowPixels();
    }
    // `count` containers of 1024 x 1024 over one another, each a child that draws.
    void stack(int count)
    {
        frame->setViewRect(CRect(0, 0, 1024, 1024));
        for (int i = 0; i < count; ++i) {
            auto* shadow = add<CShadowViewContainer>(frame, CRect(0, 0, 1024, 1024));
            shadow->setShadowBlurSize(1.);
            add<CViewContainer>(shadow, CRect(10, 10, 60, 60))->setBackgroundColor(CColor(0, 0, 0, 255));
            shadows.push_back(shadow);
        }
    }
    void drawFrame()
    {
        auto device = platform().makeDeviceContext();
        CDrawContext context(device, frame->getViewRect(), 1.);
        frame->draw(&context);
    }
    // The pixels of the offscreen bitmaps asked for since the last call.
    double renderedPixels()
    {
        double pixels = 0.;
        for (const std::string& request : platform().bitmapRequests) {
            const size_t x = request.find('x');
            if (x != std::string::npos)
                pixels += std::stod(request.substr(0, x)) * std::stod(request.substr(x + 1));
        }
        platform().bitmapRequests.clear();
        return pixels;
    }
    int withShadow() const
    {
        int count = 0;
        for (const CShadowViewContainer* shadow : shadows)
            count += shadow->getBackground() != nullptr;
        return count;
    }
    std::vector<CShadowViewContainer*> shadows;
    uint64_t keptBefore{0};
};

TEST_F(ShadowsTogetherTest, theShadowsOfOneDrawRenderAtMostTheBoundTogether)
{
    stack(24);
    platform().bitmapRequests.clear();
    drawFrame();
    EXPECT_LE(renderedPixels(), kBound);
    EXPECT_EQ(withShadow(), 16) << "the first sixteen in the order drawn";
    EXPECT_TRUE(shadows[15]->getBackground());
    EXPECT_FALSE(shadows[16]->getBackground());
    drawFrame();
    EXPECT_EQ(renderedPixels(), 0.) << "the kept ones leave no room for more";
    EXPECT_EQ(withShadow(), 16);
}

TEST_F(ShadowsTogetherTest, theShadowsKeptAreBoundedTogetherAndGiveTheirPixelsBack)
{
    stack(24);
    // A draw of its own for each: only one shows at a time.
    for (CShadowViewContainer* shadow : shadows)
        shadow->setVisible(false);
    for (CShadowViewContainer* shadow : shadows) {
        shadow->setVisible(true);
        drawFrame();
        shadow->setVisible(false);
    }
    EXPECT_EQ(withShadow(), 16);
    EXPECT_EQ(CShadowViewContainer::keptShadowPixels() - keptBefore, 16u * 1024u * 1024u);
    // One taken away gives its pixels back; a shadow past the bound is not tried again
    // until it changes.
    frame->removeView(shadows[0]);
    shadows.erase(shadows.begin());
    EXPECT_EQ(CShadowViewContainer::keptShadowPixels() - keptBefore, 15u * 1024u * 1024u);
    CShadowViewContainer* last = shadows.back();
    last->setVisible(true);
    drawFrame();
    EXPECT_FALSE(last->getBackground());
    last->setShadowOffset(CPoint(1, 1));
    drawFrame();
    EXPECT_TRUE(last->getBackground());
    EXPECT_EQ(CShadowViewContainer::keptShadowPixels() - keptBefore, 16u * 1024u * 1024u);
    frame->removeAll();
    shadows.clear();
    EXPECT_EQ(CShadowViewContainer::keptShadowPixels(), keptBefore);
}

// A 1,000 x 5,000 container scrolled through a 200 x 200 scroll view by steps of an
// eighth of the view.
TEST_F(ShadowsTogetherTest, aScrolledShadowRendersAgainOnlyOnceEveryFewSteps)
{
    auto* scrollView = add<CScrollView>(frame, CRect(0, 0, 200, 200), CRect(0, 0, 1000, 5000),
                                        CScrollView::kDontDrawFrame, 16.);
    auto* shadow = add<CShadowViewContainer>(scrollView, CRect(0, 0, 1000, 5000));
    for (int y = 0; y < 5000; y += 100)
        add<CViewContainer>(shadow, CRect(y % 700, y, y % 700 + 250, y + 60))->setBackgroundColor(CColor(0, 0, 0, 255));
    drawFrame();
    ASSERT_TRUE(shadow->getBackground());
    const int before = platform().testDevice().bitmapContextsCreated;
    for (int step = 1; step <= 200; ++step) {
        scrollView->getScrollContainer()->setScrollOffset(CPoint(0, 25. * step));
        drawFrame();
    }
    const int renders = platform().testDevice().bitmapContextsCreated - before;
    std::printf("200 steps of 25 pixels: %d renders\n", renders);
    EXPECT_LE(renders, 50);
    EXPECT_GE(renders, 10) << "it is rendered where it is seen";
    EXPECT_TRUE(shadow->getBackground());
}

} // namespace
} // namespace LYRGUI::TestPlatform
