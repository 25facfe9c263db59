// Pages of view-switch containers count with the build that made their container:
// chains of pages stop at the nesting bound, fan-outs at the view bound, and values
// met again and again at the byte budget; a page that goes gives its count back, and
// one switched out gives it back before the next is measured.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <malloc.h>

#include "lyrgui/lib/cframe.h"
#include "lyrgui/lib/controls/ccontrol.h"
#include "lyrgui/uidescription/detail/documentlimits.h"
#include "lyrgui/lib/animation/animationtimer.h"
#include "lyrgui/uidescription/uidescriptionviewswitchcontroller.h"
#include "lyrgui/uidescription/uiviewswitchcontainer.h"
#include "tests/uidescription/creatortestsupport.h"
#include "tests/uidescription/viewswitchdocuments.h"

namespace LYRGUI::TestPlatform {
namespace {

using namespace LYRGUI::Detail;

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
extern "C" size_t __sanitizer_get_current_allocated_bytes();
#endif

// Bytes the process holds on its heap now; the Windows C runtime has no cheap count,
// so there the native builds alone measure it.
#if defined(_WIN32)
constexpr bool kHeapMeasured = false;
#else
constexpr bool kHeapMeasured = true;
#endif
size_t heapBytes()
{
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    return __sanitizer_get_current_allocated_bytes();
#elif defined(_WIN32)
    return 0;
#else
    const struct mallinfo2 info = mallinfo2();
    return info.uordblks + info.hblkhd;
#endif
}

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
    // Top's knob and container, as knobAndPages makes them.
    struct Turned {
        CControl* knob{nullptr};
        UIViewSwitchContainer* pages{nullptr};
        UIDescriptionViewSwitchController* controller{nullptr};
        // The template of the one page shown, or "".
        std::string shown() const
        {
            std::string name;
            return pages->getNbViews() == 1 && UIDescription::templateNameOfView(pages->getView(0), name) ? name
                                                                                                          : "";
        }
    };
    static Turned turned(const Attached& attached)
    {
        auto* top = attached.view->asViewContainer();
        Turned t;
        t.knob = dynamic_cast<CControl*>(top->getView(0));
        t.pages = dynamic_cast<UIViewSwitchContainer*>(top->getView(1));
        t.controller = t.pages ? dynamic_cast<UIDescriptionViewSwitchController*>(t.pages->getController()) : nullptr;
        return t;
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
    // The reference to T0 is T0's view, one level.
    EXPECT_EQ(size.levels, kMaxNestingDepth) << "pages are built as deep as the bound lets them";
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
    // F0 counts 65,535 views: two at once would pass the bound.
    auto loaded = load(switchDocument(knobAndPages("Small,F0", 0) +
                                      "<template name=\"Small\" class=\"CView\" size=\"10, 10\"/>" +
                                      templateFanOut("F", 15, "class=\"CView\" size=\"1, 1\"/>")));
    ASSERT_TRUE(loaded);
    Attached attached = attach(loaded, "Top");
    ASSERT_TRUE(attached.view);
    const Turned t = turned(attached);
    ASSERT_TRUE(t.knob && t.pages);
    ASSERT_EQ(t.shown(), "F0") << "the knob starts in the middle";
    for (const float value : {0.f, 1.f, 0.f, 1.f}) {
        t.knob->setValueNormalized(value);
        t.knob->valueChanged();
        EXPECT_EQ(t.shown(), value == 0.f ? "Small" : "F0") << value;
    }
    close(attached);
}

struct PageSwitch {
    const char* what;
    // Templates P and Q, the two pages.
    std::string pages;
    size_t pageViews;
    uint32_t animationTime;
};

// Top: a knob, a container switching between P and Q by it, and 16,383 views more, so
// that the main build holds 16,386. Either page fits beside it, not both together.
TEST_F(ViewSwitchBoundsTest, aPageThatFitsIsShownWhenTheControlTurnsToIt)
{
    const std::string flat = flatTemplate("P", 42000) + flatTemplate("Q", 42000);
    const std::vector<PageSwitch> cases{
        {"pages of 32,767 views through references",
         "<template name=\"P\" template=\"F0\"/><template name=\"Q\" template=\"F0\"/>" +
             templateFanOut("F", 14, "class=\"CView\" size=\"1, 1\"/>"),
         32767, 0},
        {"flat pages of 42,000 views", flat, 42000, 0},
        {"flat pages of 42,000 views, faded", flat, 42000, 120},
    };
    for (const PageSwitch& c : cases) {
        SCOPED_TRACE(c.what);
        auto loaded = load(switchDocument(knobAndPages("P,Q", c.animationTime, "<view template=\"M0\"/>") +
                                          templateFanOut("M", 13, "class=\"CView\" size=\"1, 1\"/>") + c.pages));
        ASSERT_TRUE(loaded);
        Attached attached = attach(loaded, "Top");
        ASSERT_TRUE(attached.view);
        ASSERT_EQ(measureTree(attached.view).views, 16386 + c.pageViews);
        const Turned t = turned(attached);
        ASSERT_TRUE(t.knob && t.pages && t.controller);
        ASSERT_EQ(t.shown(), "Q") << "the knob starts in the middle";
        for (const float value : {0.f, 1.f}) {
            t.knob->setValueNormalized(value);
            t.knob->valueChanged();
            EXPECT_EQ(t.pages->getNbViews(), c.animationTime ? 2u : 1u) << "a fade shows both for its time";
            // The fade runs to its end.
            for (int tick = 0; tick < 20; ++tick)
                platform().advance(Animation::Detail::Timer::kPeriod);
            EXPECT_EQ(t.shown(), value == 0.f ? "P" : "Q") << value;
            EXPECT_EQ(t.controller->getCurrentIndex(), t.pages->getCurrentViewIndex()) << value;
        }
        close(attached);
    }
}

// A page past the bound on its own is never shown: the container keeps what it
// showed, and the controller's index is that page's.
TEST_F(ViewSwitchBoundsTest, aPageThatCannotBeBuiltLeavesThePageShownAndItsIndex)
{
    auto loaded = load(switchDocument(knobAndPages("Small,R0", 0) +
                                      "<template name=\"Small\" class=\"CView\" size=\"10, 10\"/>" +
                                      referenceChain(300, "CViewContainer", 0)));
    ASSERT_TRUE(loaded);
    Attached attached = attach(loaded, "Top");
    ASSERT_TRUE(attached.view);
    const Turned t = turned(attached);
    ASSERT_TRUE(t.knob && t.pages && t.controller);
    EXPECT_EQ(t.pages->getNbViews(), 0u);
    EXPECT_EQ(t.controller->getCurrentIndex(), -1) << "nothing is shown";
    for (const float value : {0.f, 1.f, 1.f, 0.f}) {
        t.knob->setValueNormalized(value);
        t.knob->valueChanged();
        EXPECT_EQ(t.pages->getNbViews(), 1u) << value;
        EXPECT_EQ(t.pages->getCurrentViewIndex(), 0) << value;
        EXPECT_EQ(t.controller->getCurrentIndex(), 0) << value;
    }
    close(attached);
}

// 128 containers naming one page 10,000 times each hold no list of their own.
TEST_F(ViewSwitchBoundsTest, aLongListOfPageNamesCostsItsText)
{
    std::string names = "P";
    for (int i = 1; i < 10000; ++i)
        names += ",P";
    auto loaded = load(switchDocument(
        "<template name=\"Top\" class=\"CViewContainer\" size=\"400, 400\">"
        "<view class=\"CKnob\" size=\"10, 10\" control-tag=\"Gain\"/><view template=\"N0\"/></template>"
        "<template name=\"P\" class=\"CView\" size=\"10, 10\"/>" +
        templateFanOut("N", 7,
                       "class=\"UIViewSwitchContainer\" size=\"30, 30\" animation-time=\"0\" "
                       "template-switch-control=\"Gain\" template-names=\"" + names + "\"/>")));
    ASSERT_TRUE(loaded);
    const size_t before = heapBytes();
    Attached attached = attach(loaded, "Top");
    ASSERT_TRUE(attached.view);
    draw(attached);
    const size_t held = heapBytes() - before;
    const size_t values = 128 * names.size();
    if (kHeapMeasured) {
        EXPECT_LT(held, 2 * values) << "names held: " << held << " bytes for " << values << " bytes of values";
    }
    size_t shown = 0;
    for (std::vector<const CView*> pending{attached.view}; !pending.empty();) {
        const CView* view = pending.back();
        pending.pop_back();
        if (const auto* container = dynamic_cast<const UIViewSwitchContainer*>(view)) {
            std::string name;
            shown += container->getNbViews() == 1 &&
                     UIDescription::templateNameOfView(container->getView(0), name) && name == "P";
            continue;
        }
        if (const auto* container = view->asViewContainer())
            for (const auto& child : container->getChildren())
                pending.push_back(child.get());
    }
    EXPECT_EQ(shown, 128u) << "each shows its page";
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
