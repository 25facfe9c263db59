// Pages of view-switch containers count with the build that made their container:
// chains of pages stop at the nesting bound, fan-outs at the view bound, and values
// met again and again at the byte budget; a page that goes gives its count back.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "lyrgui/lib/cframe.h"
#include "lyrgui/lib/controls/ccontrol.h"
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

TEST_F(ViewSwitchBoundsTest, aFanOutOfPagesEndsAtTheViewBound)
{
    // Unbounded: 233,332 views.
    auto fanOut = load(switchFanOut(5));
    ASSERT_TRUE(fanOut);
    Attached attached = attach(fanOut, "T0");
    ASSERT_TRUE(attached.view);
    const size_t views = measureTree(attached.view).views;
    EXPECT_LE(views, kMaxViewsPerBuild);
    EXPECT_GT(views, kMaxViewsPerBuild - 12) << "pages are built until the next would pass the bound";

    close(attached);
}

TEST_F(ViewSwitchBoundsTest, aPageSwitchedOutGivesItsCountBack)
{
    // F0 counts 65,535 views, a reference as one more: two at once would pass the bound.
    auto loaded = load(switchDocument(
        "<template name=\"Top\" class=\"CViewContainer\" size=\"400, 400\">"
        "<view class=\"CKnob\" size=\"10, 10\" control-tag=\"Gain\"/>"
        "<view class=\"UIViewSwitchContainer\" size=\"300, 300\" animation-time=\"0\" "
        "template-switch-control=\"Gain\" template-names=\"Small,F0\"/></template>"
        "<template name=\"Small\" class=\"CView\" size=\"10, 10\"/>" +
        templateFanOut("F", 14, "class=\"CView\" size=\"1, 1\"/>")));
    ASSERT_TRUE(loaded);
    Attached attached = attach(loaded, "Top");
    ASSERT_TRUE(attached.view);
    auto* top = attached.view->asViewContainer();
    auto* knob = dynamic_cast<CControl*>(top->getView(0));
    auto* pages = dynamic_cast<UIViewSwitchContainer*>(top->getView(1));
    ASSERT_TRUE(knob && pages);
    const auto shown = [&] {
        std::string name;
        return pages->getNbViews() == 1 && UIDescription::templateNameOfView(pages->getView(0), name) ? name : "";
    };
    ASSERT_EQ(shown(), "F0") << "the knob starts in the middle";
    for (const float value : {0.f, 1.f, 0.f, 1.f}) {
        knob->setValueNormalized(value);
        knob->valueChanged();
        EXPECT_EQ(shown(), value == 0.f ? "Small" : "F0") << value;
    }
    close(attached);
}

struct ValueFanOut {
    const char* what;
    std::string document;
};

// 100 KB are nothing for one view, but 2^14 or 2^15 copies are gigabytes.
TEST_F(ViewSwitchBoundsTest, aLargeValueMetAgainAndAgainStopsTheBuildAtTheByteBudget)
{
    const std::string large(100 * 1024, 'x');
    const std::string huge(1024 * 1024, 'x');
    const std::string variables = "<variables><var name=\"large\" value=\"" + large +
                                  "\"/><var name=\"huge\" value=\"" + huge + "\"/></variables>";
    const std::vector<ValueFanOut> cases{
        {"a title of a 100 KB variable, 2^14 labels",
         variables + templateFanOut("F", 14, "class=\"CTextLabel\" size=\"10, 10\" title=\"large\"/>")},
        {"a title of a 1 MB variable, 2^14 labels",
         variables + templateFanOut("F", 14, "class=\"CTextLabel\" size=\"10, 10\" title=\"huge\"/>")},
        {"a 100 KB attribute value, 2^15 views",
         templateFanOut("F", 15, "class=\"CView\" size=\"1, 1\"><attribute id=\"abcd\" value=\"" + large +
                                     "\"/></template>")},
    };
    for (const ValueFanOut& c : cases) {
        SCOPED_TRACE(c.what);
        auto loaded = load(switchDocument(c.document));
        ASSERT_TRUE(loaded);
        auto view = SharedPointer<CView>::adopt(loaded->createView("F0", nullptr));
        EXPECT_FALSE(view) << "the values come to more than the budget";
    }
    // One of each builds.
    auto one = load(switchDocument(variables + templateFanOut("F", 0, "class=\"CTextLabel\" title=\"huge\"/>")));
    ASSERT_TRUE(one);
    EXPECT_TRUE(SharedPointer<CView>::adopt(one->createView("F0", nullptr)));
}

} // namespace
} // namespace LYRGUI::TestPlatform
