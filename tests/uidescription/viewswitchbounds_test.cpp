// Pages of view-switch containers count with the build that made their container:
// chains of pages stop at the nesting bound, fan-outs at the view bound, and values
// met again and again at the byte budget; a page that goes gives its count back.
#include <gtest/gtest.h>

#include <string>

#include "lyrgui/lib/cframe.h"
#include "lyrgui/uidescription/detail/documentlimits.h"
#include "lyrgui/uidescription/uiviewswitchcontainer.h"
#include "tests/uidescription/creatortestsupport.h"
#include "tests/uidescription/viewswitchdocuments.h"

namespace LYRGUI::TestPlatform {
namespace {

using namespace LYRGUI::Detail;

class ViewSwitchBoundsTest : public CreatorTest {
protected:
    // A frame of 400 x 400 with the description's template attached as its one child.
    struct Attached {
        CFrame* frame{nullptr};
        CView* view{nullptr};
    };
    Attached attach(const SharedPointer<UIDescription>& in, const char* name)
    {
        Attached attached;
        attached.view = in->createView(name, nullptr);
        if (!attached.view)
            return attached;
        attached.frame = new CFrame(CRect(0, 0, 400, 400), nullptr);
        EXPECT_TRUE(attached.frame->open(&parentWindow));
        attached.frame->addView(attached.view);
        return attached;
    }
    void draw(const Attached& attached)
    {
        auto device = platform().makeDeviceContext();
        CDrawContext context(device, CRect(0, 0, 400, 400), 1.);
        attached.frame->draw(&context);
    }
    void close(Attached& attached)
    {
        if (!attached.frame)
            return;
        attached.frame->removeAll();
        attached.frame->close();
        attached.frame = nullptr;
        attached.view = nullptr;
    }
};

TEST_F(ViewSwitchBoundsTest, aChainOfPagesEndsAtTheNestingBound)
{
    auto chain = load(pageChain(3000));
    ASSERT_TRUE(chain);
    Attached attached = attach(chain, "Top");
    ASSERT_TRUE(attached.view);
    const TreeSize size = measureTree(attached.view);
    // The reference to T0 counts as a level of its own.
    EXPECT_EQ(size.levels, kMaxNestingDepth - 1) << "pages are built as deep as the bound lets them";
    draw(attached);
    close(attached);
}

} // namespace
} // namespace LYRGUI::TestPlatform
