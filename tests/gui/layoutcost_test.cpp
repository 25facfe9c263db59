// What a resize, a split view's sizing, a Tab and a removal cost as the views grow:
// the views told or the children retained per step, and a step's time at two sizes.
#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "lyrgui/lib/crowcolumnview.h"
#include "lyrgui/lib/csplitview.h"
#include "tests/gui/support/viewtestsupport.h"
#include "tests/support/stepcost.h"

namespace LYRGUI::TestPlatform {
namespace {

// What the views of one test saw, summed.
struct Tally {
    // This is a sum over every view that shares the tally. The count for one view is in
    // Counting::told, which a test needs to tell "each once" from "one twice and one never".
    int told{0};
    int retains{0};
};

// Wraps a view class and counts two of its virtual calls, then passes each on to Base so that the
// view behaves as it would without the counting. The tally is a plain pointer that is written on
// every counted call, so it must outlive the view.
template <class Base>
class Counting : public Base {
public:
    // The tally comes first and the remaining arguments go to Base unchanged, so one template
    // serves views with different constructors.
    template <class... Args>
    explicit Counting(Tally* tally, Args&&... args) : Base(std::forward<Args>(args)...), tally(tally)
    {
    }
    // Retains alone are counted. They stand for the work of a walk, on the footing that code which
    // takes up a child retains it.
    void retain() override
    {
        ++tally->retains;
        Base::retain();
    }
    void onParentSizeChanged() override
    {
        ++told;
        ++tally->told;
        Base::onParentSizeChanged();
    }
    int told{0};
    Tally* tally;
};

using CountingView = Counting<CView>;
using CountingContainer = Counting<CViewContainer>;

// The best of a few runs of a step, each on a fresh setup, in seconds: the machine is shared.
double bestSeconds(const std::function<std::function<void()>()>& setUp, int runs = 3)
{
    // A start value far above the time of a step, so that the first run replaces it.
    double best = 1e9;
    for (int i = 0; i < runs; ++i) {
        // The setup runs before the clock is read. Only the returned step is timed, so the cost of
        // building the views stays out of the result.
        std::function<void()> step = setUp();
        const auto start = std::chrono::steady_clock::now();
        step();
        best = std::min(best, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    return best;
}

// --- A resize over a deep tree ---

struct ChainCase {
    // Doubles as the name of the test instance, so it has to be unique within the suite and made
    // of letters, digits or underscores.
    const char* name;
    int levels;
    int viewsPerLevel;
    bool attached;
    bool autosizing;
};

class ResizeChainTest : public FrameTest, public ::testing::WithParamInterface<ChainCase> {};

// Each level holds its views and then the next level, all following every edge.
TEST_P(ResizeChainTest, aResizeTellsEveryViewOnceWhateverItsDepth)
{
    const ChainCase c = GetParam();
    // Declared before the views and the pointer that keeps the root, so it is destroyed after them
    // and the counting calls still have a target.
    Tally tally;
    std::vector<Counting<CView>*> views;
    std::vector<CountingContainer*> containers;
    auto* root = new CountingContainer(&tally, CRect(0, 0, 400, 400));
    CViewContainer* level = root;
    // Builds a chain in which each container is the last child of the one above. With 40 levels of
    // 3 views there are 120 views and 40 containers below the root, so 161 tellings are expected
    // in all.
    for (int l = 0; l < c.levels; ++l) {
        level->enableChildAutosizing(c.autosizing);
        for (int i = 0; i < c.viewsPerLevel; ++i) {
            auto* view = new CountingView(&tally, CRect(0, 0, 10, 10));
            view->setAutosizeFlags(CView::kAutosizeAll);
            level->addView(view);
            views.push_back(view);
        }
        // Each container starts at the root's size, so the 10 units by which the root grows are
        // passed down unchanged from level to level.
        auto* next = new CountingContainer(&tally, CRect(0, 0, 400, 400));
        next->setAutosizeFlags(CView::kAutosizeAll);
        level->addView(next);
        containers.push_back(next);
        level = next;
    }
    SharedPointer<CView> keep(root);
    if (c.attached)
        frame->addView(root);
    root->setViewRect(CRect(0, 0, 410, 410));
    // The root tells itself when it tells its children.
    const auto expected = static_cast<int>(views.size() + containers.size()) + 1;
    EXPECT_EQ(tally.told, expected);
    EXPECT_EQ(root->told, 1);
    // The total alone could hide one view told twice and another left out, so each list is also
    // searched for a count other than one.
    const auto toldOtherThanOnce = [](const auto& list) {
        return std::count_if(list.begin(), list.end(), [](const auto* v) { return v->told != 1; });
    };
    EXPECT_EQ(toldOtherThanOnce(views), 0);
    EXPECT_EQ(toldOtherThanOnce(containers), 0);
    EXPECT_EQ(containers.back()->told, 1) << "the deepest container";
    // With autosizing the 10 by 10 leaf gains 10 in each direction, at any depth. Without it the
    // leaf keeps its size, yet it must still be told.
    const CRect leaf = c.autosizing ? CRect(0, 0, 20, 20) : CRect(0, 0, 10, 10);
    EXPECT_EQ(views.back()->getViewRect(), leaf);
    EXPECT_EQ(root->getViewRect(), CRect(0, 0, 410, 410));
    if (c.attached)
        frame->removeView(root, false);
    root->release();
}

// The three deep cases share one shape and change one switch at a time, attachment or autosizing,
// so a failure points to that switch.
INSTANTIATE_TEST_SUITE_P(
    Chains, ResizeChainTest,
    ::testing::Values(ChainCase{"oneLevel", 1, 4, true, true}, ChainCase{"deepAttached", 40, 3, true, true},
                      ChainCase{"deepDetached", 40, 3, false, true},
                      ChainCase{"deepWithoutAutosizing", 40, 3, true, false}),
    [](const auto& info) { return std::string(info.param.name); });

// A child resizing a sibling while its container resizes it: the sibling is told by the
// container's pass, once, like the others.
class ResizingSibling : public CView {
public:
    ResizingSibling(const CRect& size, CView* sibling) : CView(size), sibling(sibling) {}
    // Its own rect is set first. Then the sibling is widened by one from whatever rect it has at
    // that moment, so every call adds another unit.
    void setViewRect(const CRect& rect, bool invalidate) override
    {
        CView::setViewRect(rect, invalidate);
        CRect r = sibling->getViewRect();
        r.right += 1;
        sibling->setViewRect(r, true);
    }
    CView* sibling;
};

// The resizer is added before the other container, so its handler runs while the outer pass has
// yet to finish. The other container goes from 50 to 51 wide through the handler and follows no
// edge of its own, which leaves its height at 50.
TEST_F(FrameTest, aContainerResizedByASiblingsHandlerDuringAResizeIsToldOnce)
{
    Tally tally;
    auto* outer = add<CViewContainer>(frame, CRect(0, 0, 100, 100));
    auto* other = new CountingContainer(&tally, CRect(0, 0, 50, 50));
    auto* inner = new CountingView(&tally, CRect(0, 0, 10, 10));
    other->addView(inner);
    auto* resizer = new ResizingSibling(CRect(0, 0, 10, 10), other);
    resizer->setAutosizeFlags(CView::kAutosizeAll);
    outer->addView(resizer);
    outer->addView(other);
    outer->setViewRect(CRect(0, 0, 110, 110));
    EXPECT_EQ(other->getViewRect(), CRect(0, 0, 51, 50));
    EXPECT_EQ(other->told, 1);
    EXPECT_EQ(inner->told, 1);
    // Resized alone, it tells itself and its children.
    other->setViewRect(CRect(0, 0, 60, 60));
    EXPECT_EQ(other->told, 2);
    EXPECT_EQ(inner->told, 2);
    frame->removeView(outer, true);
}

// A view that resizes another view the first time it hears of a resize.
class ResizingWhenTold : public CountingView {
public:
    ResizingWhenTold(Tally* tally, const CRect& size, CView* other) : CountingView(tally, size), other(other) {}
    void onParentSizeChanged() override
    {
        CountingView::onParentSizeChanged();
        // The pointer is cleared before the resize starts. Resizing the outer view tells this view
        // again, and the null then ends the chain instead of widening the outer view without end.
        if (std::exchange(other, nullptr)) {
            CRect r = outer->getViewRect();
            r.right += 5;
            outer->setViewRect(r, true);
        }
    }
    CView* other;
    // The view that is actually resized. It is used without a null check, so the test sets it
    // before the first resize.
    CView* outer{nullptr};
};

TEST_F(FrameTest, aContainerResizedAfterItsChildToldItsOwnHearsOfItAgain)
{
    Tally tally;
    auto* outer = add<CViewContainer>(frame, CRect(0, 0, 100, 100));
    auto* inner = new CountingContainer(&tally, CRect(0, 0, 50, 50));
    outer->addView(inner);
    auto* leaf = new ResizingWhenTold(&tally, CRect(0, 0, 10, 10), outer);
    leaf->outer = outer;
    inner->addView(leaf);
    // This tells the inner container and its leaf once. The leaf then widens the outer container
    // from 100 to 105, which tells both a second time. That second telling must not be dropped as
    // a repeat, because the parent's size really changed after the first.
    inner->setViewRect(CRect(0, 0, 60, 60));
    EXPECT_EQ(outer->getViewRect(), CRect(0, 0, 105, 100));
    EXPECT_EQ(inner->told, 2) << "its own resize, then its parent's";
    EXPECT_EQ(leaf->told, 2);
    frame->removeView(outer, true);
}

// --- A split view sized after its children exist ---

enum class SplitTrigger { Resize, SeparatorWidth, RowColumn };

struct SplitCase {
    const char* name;
    SplitTrigger trigger;
    int32_t resizeMethod;
};

class SplitSizingTest : public FrameTest, public ::testing::WithParamInterface<SplitCase> {
protected:
    // The retains of the split view's views in one sizing, per view.
    double retainsPerView(int views)
    {
        const SplitCase c = GetParam();
        Tally tally;
        // The column is put in the frame for every trigger, although only RowColumn places the
        // split view inside it, so the teardown is the same for all cases.
        auto* column = add<CRowColumnView>(frame, CRect(0, 0, 200, 200), CRowColumnView::kRowStyle,
                                            CRowColumnView::kStretchEqualy, 0.);
        auto* split = new CSplitView(CRect(0, 0, 100, 100), CSplitView::kVertical, 2.);
        split->setResizeMethod(c.resizeMethod);
        for (int i = 0; i < views; ++i)
            split->addView(new CountingView(&tally, CRect(0, 0, 10, 5)));
        CViewContainer* parent = c.trigger == SplitTrigger::RowColumn ? static_cast<CViewContainer*>(column) : frame;
        parent->addView(split);
        // Drops the retains made by adding the views and attaching the split view, which leaves
        // those of the one sizing below.
        tally = Tally();
        switch (c.trigger) {
        case SplitTrigger::Resize:
            split->setViewRect(CRect(0, 0, 120, 120));
            break;
        case SplitTrigger::SeparatorWidth:
            split->setSeparatorWidth(3.);
            break;
        case SplitTrigger::RowColumn:
            // The split view is sized indirectly here, by the column stretching its child.
            column->setViewRect(CRect(0, 0, 240, 240));
            break;
        }
        // Read before the removals below, so that retains made in the teardown are not counted.
        const int retains = tally.retains;
        // Shows that the split view is wider than it was made, so a low count cannot come from a
        // sizing that never reached it. A new separator width need not change the outer size,
        // hence the exception.
        if (c.trigger != SplitTrigger::SeparatorWidth) {
            EXPECT_GT(split->getViewRect().getWidth(), 100.);
        }
        // The views go before the tally does.
        parent->removeView(split, true);
        frame->removeView(column, true);
        return static_cast<double>(retains) / views;
    }
};

// The same limit per view holds at both sizes, so the total may grow only with the number of
// views: 800 retains for 100 views and 3,200 for 400. If each view were taken up once for every
// other, 400 views would cost about 400 each.
TEST_P(SplitSizingTest, eachViewIsTakenUpAFewTimesWhateverTheNumberOfViews)
{
    const double small = retainsPerView(100);
    const double large = retainsPerView(400);
    EXPECT_LE(small, 8.) << "per view, 100 views";
    EXPECT_LE(large, 8.) << "per view, 400 views";
}

INSTANTIATE_TEST_SUITE_P(
    Triggers, SplitSizingTest,
    ::testing::Values(SplitCase{"resizeLast", SplitTrigger::Resize, CSplitView::kResizeLastView},
                      SplitCase{"resizeAll", SplitTrigger::Resize, CSplitView::kResizeAllViews},
                      SplitCase{"separatorWidth", SplitTrigger::SeparatorWidth, CSplitView::kResizeLastView},
                      SplitCase{"rowColumnStretch", SplitTrigger::RowColumn, CSplitView::kResizeFirstView}),
    [](const auto& info) { return std::string(info.param.name); });

// --- Steps that walk their container ---

TEST_F(FrameTest, aTabTakesUpAFewChildrenWhateverTheNumberOfChildren)
{
    for (const int n : {256, 1024}) {
        Tally tally;
        auto* container = add<CViewContainer>(frame, CRect(0, 0, 200, 200));
        std::vector<CView*> controls;
        for (int i = 0; i < n; ++i) {
            auto* view = new CountingView(&tally, CRect(0, 0, 10, 10));
            view->setWantsFocus(true);
            container->addView(view);
            controls.push_back(view);
        }
        // Focus starts in the middle, at child 128 or 512, so a walk from either end to the
        // focused child would exceed the limit by far.
        frame->setFocusView(controls[n / 2]);
        for (const bool reverse : {false, true}) {
            tally = Tally();
            EXPECT_TRUE(frame->focusNextView(nullptr, reverse));
            // The limit is for the whole step and not per child, so it is the same for 256 and
            // 1,024 children.
            EXPECT_LE(tally.retains, 8) << n << " children, reverse " << reverse;
        }
        // One step forward and one back must end where they began, which shows that both moved by
        // exactly one control.
        EXPECT_EQ(frame->getFocusView(), controls[n / 2]);
        frame->setFocusView(nullptr);
        frame->removeView(container, true);
    }
}

TEST_F(FrameTest, removingEveryChildFromTheEndCostsInProportionToTheChildren)
{
    BREVANT_TIMED_NATIVELY();
    const auto cost = [&](int n) {
        return bestSeconds([&, n]() -> std::function<void()> {
            auto* container = add<CViewContainer>(frame, CRect(0, 0, 200, 200));
            for (int i = 0; i < n; ++i)
                container->addView(new CView(CRect(0, 0, 10, 10)));
            // The step runs after the setup has returned, so the container and the count are
            // captured by value.
            return [this, container, n] {
                // Going down from the last index keeps the remaining indexes valid while children
                // disappear.
                for (int i = n - 1; i >= 0; --i)
                    container->removeView(container->getView(static_cast<uint32_t>(i)), true);
                frame->removeView(container, true);
            };
        });
    };
    const double small = cost(4096);
    const double large = cost(16384);
    // Four times the children should cost about 4 times as much, while a search or shift over all
    // children on each removal would approach 16 times. The factor 6 leaves room for noise.
    EXPECT_LT(large, 6. * small) << "4,096 children " << small << " s, 16,384 " << large << " s";
}

// Its autosizing children tell a row-column view of their new sizes one by one; it
// lays them out once for the resize, not once for each (a layout takes up every child).
TEST_F(FrameTest, aRowColumnViewResizedLaysOutItsAutosizingChildrenOnce)
{
    for (bool animated : {false, true}) {
        auto* rows = add<CRowColumnView>(frame, CRect(0, 0, 100, 400), CRowColumnView::kRowStyle,
                                         CRowColumnView::kStretchEqualy, 0.);
        rows->setAnimateViewResizing(animated);
        Tally tally;
        for (int i = 0; i < 200; ++i)
            add<CountingView>(rows, &tally, CRect(0, 0, 10, 2))->setAutosizeFlags(CView::kAutosizeLeft | CView::kAutosizeRight);
        // Time is advanced before the tally is cleared and again after the resize, so the animated
        // case has had time to settle at both points.
        platform().advance(300);
        tally = {};
        rows->setViewRect(CRect(0, 0, 150, 400));
        platform().advance(300);
        // The limit is 1,600 retains. One layout for each of the 200 children, each taking up all
        // 200, would need 40,000.
        EXPECT_LE(tally.retains, 200 * 8) << (animated ? "animated" : "set");
        // Every child must end as wide as the resized view. This rules out a low count that comes
        // from skipping the layout.
        for (uint32_t i = 0; i < rows->getNbViews(); ++i)
            EXPECT_EQ(rows->getView(i)->getViewRect().getWidth(), 150.) << i;
        frame->removeView(rows);
    }
}

} // namespace
} // namespace LYRGUI::TestPlatform
