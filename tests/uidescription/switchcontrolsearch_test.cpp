// Which control a view-switch container follows when several carry its tag: the one
// the search in order finds at the container's attach (the direct children of its
// parent and of each ancestor, then the whole tree), whatever was found for the
// containers before it and whatever changed meanwhile; and containers following a
// knob deep in a sibling container attach in proportion to their number.
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "lyrgui/lib/cframe.h"
#include "lyrgui/lib/controls/ccontrol.h"
#include "lyrgui/lib/cviewcontainer.h"
#include "lyrgui/uidescription/uidescription.h"
#include "lyrgui/uidescription/uidescriptionviewswitchcontroller.h"
#include "lyrgui/uidescription/uiviewswitchcontainer.h"
#include "tests/support/stepcost.h"
#include "tests/uidescription/creatortestsupport.h"
#include "tests/uidescription/viewswitchdocuments.h"

namespace LYRGUI::TestPlatform {
namespace {

// The tag that the P and K containers follow. The name "Gain" in the loaded document has to
// resolve to the same number, or the sliders in the K pages would not be found.
constexpr int32_t kTag = 5;
constexpr int kPages = 10;

// A control whose value names it: value (i + 0.5) / 10 shows page i of ten.
class NamedControl : public CControl {
public:
    NamedControl(int name, int32_t tag) : CControl(CRect(0, 0, 10, 10), nullptr, tag)
    {
        // The added half puts the value in the middle of its page's range. Name 3 gives 0.35, and
        // 0.35 * 10 = 3.5 is cut to 3; a value of exactly 0.3 could fall to page 2 through float
        // rounding.
        setValueNormalized((static_cast<float>(name) + 0.5f) / kPages);
    }
    CBaseObject* clone() const override { return new NamedControl(*this); }
    void draw(CDrawContext*) override {}
};

// The search the containers make, walked afresh from a container's parent: the page
// the container should show.
int expectedPage(const CView* parent, const CFrame* frame)
{
    // A std::function, because the lambda has to call itself by name.
    const std::function<const CControl*(const CViewContainer*, bool)> search = [&](const CViewContainer* level,
                                                                                   bool deep) -> const CControl* {
        for (const auto& child : level->getChildren()) {
            if (const auto* control = dynamic_cast<const CControl*>(child.get())) {
                // A control with another tag is passed over and not entered, as the container
                // branch belongs to the else. A deep search goes into each container before
                // looking at the sibling after it, so the result is the first match in tree order.
                if (control->getTag() == kTag)
                    return control;
            } else if (const CViewContainer* inner = deep ? child->asViewContainer() : nullptr) {
                if (const CControl* found = search(inner, true))
                    return found;
            }
        }
        return nullptr;
    };
    const CControl* found = nullptr;
    // Climbs from the parent and looks only at direct children on each level, so the nearest
    // ancestor with a match wins even if a box holding another match stands before it.
    for (const CView* level = parent; level && !found; level = level->getParentView())
        found = search(level->asViewContainer(), false);
    // Only when no level had a match is the whole tree walked from its root.
    if (!found && frame)
        found = search(frame, true);
    // -1 is also what a container without a page reports as its index, so both results can be
    // compared directly.
    return found ? static_cast<int>(found->getValueNormalized() * kPages) : -1;
}

// Inside a box placed just before a container: when attached it notes the page the
// container should show, from the tree as the container will find it; and it may
// change the tree first.
class Probe : public CView {
public:
    // next is taken as a reference to the pointer, so the probe sees the value it has at attach
    // time and not the one it had at construction.
    Probe(const UIViewSwitchContainer*& next, std::vector<int>& expected, std::function<void()> change)
        : CView(CRect(0, 0, 1, 1)), next(next), expected(expected), change(std::move(change))
    {
    }
    bool onAttached(CView* parent) override
    {
        // The base class runs first, so that getFrame() below can give the frame for the search of
        // the whole tree.
        const bool attached = CView::onAttached(parent);
        // The change comes before the search. The noted page then belongs to the same tree that
        // the container meets a moment later.
        if (change)
            change();
        // The parent is the small box around the probe. Its own parent is the one the container
        // sits in, where the search has to begin.
        if (next)
            expected.push_back(expectedPage(parent->getParentView(), getFrame()));
        return attached;
    }
    const UIViewSwitchContainer*& next;
    std::vector<int>& expected;
    std::function<void()> change;
};

// Builds trees of switch containers, each preceded by a probe. The probes fill expected while the
// tree attaches, and afterwards the containers are compared with it by index.
class SwitchControlSearchTest : public CreatorTest {
public:
    void SetUp() override
    {
        CreatorTest::SetUp();
        // Pi a plain page; Ki a page holding a box that holds a control named 9 - i: its
        // value 0 lies that far into a range from below 0 to 1.
        std::string templates;
        for (int i = 0; i < kPages; ++i) {
            // With max 1 and min = -n / (1 - n), the value 0 normalizes to -min / (1 - min) = n.
            // For i = 6, n is 0.35 and min about -0.538, and 0.538 / 1.538 gives 0.35 again. Page
            // K6 therefore holds a control that selects page 3.
            const double named = (kPages - 1 - i + 0.5) / kPages;
            char min[64];
            std::snprintf(min, sizeof min, "%.9f", -named / (1. - named));
            templates += "<template name=\"P" + std::to_string(i) + "\" class=\"CView\" size=\"10, 10\"/>";
            templates += "<template name=\"K" + std::to_string(i) +
                         "\" class=\"CViewContainer\" size=\"50, 50\"><view class=\"CViewContainer\" "
                         "size=\"20, 20\"><view class=\"CSlider\" size=\"10, 10\" control-tag=\"Gain\" "
                         "min-value=\"" + std::string(min) + "\" max-value=\"1\"/></view></template>";
        }
        pages = load(switchDocument(templates));
        ASSERT_TRUE(pages);
        frame = new CFrame(CRect(0, 0, 400, 400), nullptr);
        ASSERT_TRUE(frame->open(&parentWindow));
    }
    void TearDown() override
    {
        // Teardown runs in the reverse order of SetUp: the frame with its views is closed while
        // the description that its controllers use still exists, and the base class comes last.
        frame->close();
        pages = nullptr;
        CreatorTest::TearDown();
    }

    // Gives "P0,P1,...,P9" for P. The place in this list is the page index, so page i must stay at
    // place i.
    static std::string names(char prefix)
    {
        std::string text;
        for (int i = 0; i < kPages; ++i)
            text += (i ? "," : "") + std::string(1, prefix) + std::to_string(i);
        return text;
    }
    // A container of the pages of the prefix, with a probe before it in the parent.
    UIViewSwitchContainer* addSwitch(CViewContainer& parent, char prefix = 'P', std::function<void()> change = {})
    {
        auto* probe = new Probe(probed, expected, std::move(change));
        auto* container = new UIViewSwitchContainer(CRect(0, 0, 50, 50));
        // The index is read straight after the tree is attached, so no animation should delay the
        // change of page.
        container->setAnimationTime(0);
        auto* controller = new UIDescriptionViewSwitchController(container, pages, nullptr);
        controller->setTemplateNames(names(prefix).c_str());
        controller->setSwitchControlTag(kTag);
        // The probe must stand before the container, since children attach in order. Placed after
        // it, the probe would search a tree that already holds the container's page, and a K page
        // brings in a control of its own.
        parent.addView(new ProbeTarget(probed, container, probe));
        parent.addView(container);
        // expected is filled in attach order and this list in call order. The cases must therefore
        // call addSwitch in the order in which the containers stand in the tree.
        containers.push_back(container);
        return container;
    }
    static CViewContainer* box(CViewContainer& parent)
    {
        // The parent takes the new view, and the returned pointer is only for filling it. It must
        // not be used once the parent has let go of the view.
        auto* inner = new CViewContainer(CRect(0, 0, 100, 100));
        parent.addView(inner);
        return inner;
    }
    static NamedControl* control(CViewContainer& parent, int name, int32_t tag = kTag)
    {
        auto* made = new NamedControl(name, tag);
        parent.addView(made);
        return made;
    }
    // Attaches the top and compares what each container shows with what its probe found.
    void attachAndCompare(CViewContainer* top)
    {
        // The frame is already open, so adding the top attaches the whole tree at once and runs
        // the probes and their changes within this call.
        frame->addView(top);
        // A probe that did not run, or ran twice, would shift the pairs below. The assertion
        // leaves only this function; the calling test goes on.
        ASSERT_EQ(expected.size(), containers.size());
        for (size_t i = 0; i < containers.size(); ++i)
            EXPECT_EQ(containers[i]->getCurrentViewIndex(), expected[i]) << "container " << i;
    }

    // Points the probe at its container as the probe is attached.
    class ProbeTarget : public CViewContainer {
    public:
        ProbeTarget(const UIViewSwitchContainer*& slot, const UIViewSwitchContainer* target, Probe* probe)
            : CViewContainer(CRect(0, 0, 1, 1)), slot(slot), target(target)
        {
            addView(probe);
        }
        bool onAttached(CView* parent) override
        {
            // Must precede the base call, because that attaches the probe, which reads the slot.
            // Set afterwards, the first probe would find null and note nothing.
            slot = target;
            return CViewContainer::onAttached(parent);
        }
        const UIViewSwitchContainer*& slot;
        const UIViewSwitchContainer* target;
    };

    // Shared by the controllers of all containers in a test, which take their pages from it.
    SharedPointer<UIDescription> pages;
    CFrame* frame{nullptr};
    // Only its address is used, as the parent window handed to the frame.
    int parentWindow{0};
    const UIViewSwitchContainer* probed{nullptr};
    std::vector<int> expected;
    std::vector<UIViewSwitchContainer*> containers;
};

TEST_F(SwitchControlSearchTest, eachContainerFollowsTheControlTheSearchInOrderFindsAtItsAttach)
{
    struct Case {
        const char* what;
        std::function<void(SwitchControlSearchTest&, CViewContainer&)> make;
        std::vector<int> shown;
    };
    const Case cases[] = {
        {"a box before the containers wins over one after them",
         [](SwitchControlSearchTest& t, CViewContainer& top) {
             // Neither container has a matching control among the direct children above it, so
             // both fall back to the whole tree. There the box with 1 comes first, although 2 is
             // nearer to the second container.
             control(*box(top), 1);
             t.addSwitch(top);
             t.addSwitch(*box(top));
             control(*box(top), 2);
         },
         {1, 1}},
        {"a direct child of an ancestor wins over a box before it",
         [](SwitchControlSearchTest& t, CViewContainer& top) {
             // The inner box has no direct control, because 3 lies one box deeper. The next level,
             // top, has 2 and 4 as direct children; the first of them wins, and 1 is not reached
             // although it stands earliest.
             control(*box(top), 1);
             CViewContainer* inner = box(top);
             t.addSwitch(*inner);
             t.addSwitch(top);
             control(*box(*inner), 3);
             control(top, 2);
             control(top, 4);
         },
         {2, 2}},
        {"the nearest ancestor's child first, another tag passed over",
         [](SwitchControlSearchTest& t, CViewContainer& top) {
             // From the inner box, 7 has tag 6 and is skipped, so 3 is found on the nearest level.
             // The container in top does not look into that box, since its own level already
             // offers 1.
             control(top, 1);
             CViewContainer* inner = box(top);
             control(*inner, 7, 6);
             t.addSwitch(*inner);
             control(*inner, 3);
             t.addSwitch(top);
         },
         {3, 1}},
        {"no control of the tag leaves every container empty",
         [](SwitchControlSearchTest& t, CViewContainer& top) {
             // The only control has tag 6, so even the walk of the whole tree ends without a match
             // and both indices stay -1.
             control(*box(top), 1, 6);
             t.addSwitch(top);
             t.addSwitch(*box(top));
         },
         {-1, -1}},
        {"a page holding a control deep comes before the box after it",
         [](SwitchControlSearchTest& t, CViewContainer& top) {
             // The first container finds 6 in the last box and shows K6, whose slider is named 9 -
             // 6 = 3. That page is now part of the tree and stands before the last box, so the two
             // later containers find 3.
             t.addSwitch(top, 'K');
             t.addSwitch(top);
             t.addSwitch(*box(top));
             control(*box(top), 6);
         },
         {6, 3, 3}},
        {"a control given the tag while the tree attaches",
         [](SwitchControlSearchTest& t, CViewContainer& top) {
             // The change is handed over before the control exists, so it holds a shared slot that
             // is filled on the next line but one. The first container finds 8; then 4 receives
             // the tag and stands earlier, so the second must not reuse the 8.
             auto retagged = std::make_shared<NamedControl*>(nullptr);
             t.addSwitch(top);
             t.addSwitch(top, 'P', [retagged] { (*retagged)->setTag(kTag); });
             *retagged = control(*box(top), 4, 6);
             control(*box(top), 8);
         },
         {8, 4}},
        {"a control that gives up the tag while the tree attaches",
         [](SwitchControlSearchTest& t, CViewContainer& top) {
             // The first container follows 4. Before the second attaches, that control gets tag 6,
             // so a remembered result has to be checked again and the search goes on to 8.
             t.addSwitch(top);
             NamedControl* first = control(*box(top), 4);
             t.addSwitch(*box(top), 'P', [first] { first->setTag(6); });
             control(*box(top), 8);
         },
         {4, 8}},
        {"children reordered while the tree attaches",
         [](SwitchControlSearchTest& t, CViewContainer& top) {
             // The first container finds 4 in box a. Moving box b to the front puts 8 ahead of it,
             // although no control was added, removed or retagged, so the order of children
             // matters for a remembered result too.
             t.addSwitch(top);
             CViewContainer* a = box(top);
             control(*a, 4);
             CViewContainer* b = box(top);
             control(*b, 8);
             t.addSwitch(*box(top), 'P', [&top, b] { top.changeViewZOrder(b, 0); });
         },
         {4, 8}},
        {"the control found before leaves the tree while it attaches",
         [](SwitchControlSearchTest& t, CViewContainer& top) {
             // Box a attaches first and its 4 is found by the first container. It is then removed
             // while the tree is still attaching, so a kept pointer to that control would lead
             // outside the tree; the second container has to find 8.
             CViewContainer* a = box(top);
             control(*a, 4);
             t.addSwitch(top);
             t.addSwitch(top, 'P', [&top, a] { top.removeView(a, true); });
             control(*box(top), 8);
         },
         {4, 8}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // All cases run in one fixture, so what the previous tree left behind is cleared. Its
        // container pointers are no longer valid after removeAll.
        expected.clear();
        containers.clear();
        probed = nullptr;
        auto* top = new CViewContainer(CRect(0, 0, 400, 400));
        c.make(*this, *top);
        attachAndCompare(top);
        std::vector<int> shown;
        for (UIViewSwitchContainer* container : containers)
            shown.push_back(container->getCurrentViewIndex());
        // The written-out result is checked besides the probe's search. If that search and the
        // containers shared the same mistake, the comparison between them would still pass.
        EXPECT_EQ(shown, c.shown);
        frame->removeAll();
    }
}

// Containers side by side and at the leaves of a fan-out, the knob they follow in a box
// after them: each finds it without walking the containers before it.
TEST_F(SwitchControlSearchTest, containersFollowingAKnobDeepInASiblingAttachInProportionToTheirNumber)
{
    BREVANT_TIMED_NATIVELY();
    // The tag is left open so that it can be closed with "/>" here or by the fan-out. With the
    // single page P, a container that finds the knob shows index 0, and one that doesn't keeps -1.
    const std::string kSwitch = "class=\"UIViewSwitchContainer\" size=\"30, 30\" animation-time=\"0\" "
                                "template-switch-control=\"Gain\" template-names=\"P\"";
    const auto document = [&](const std::string& containers, const std::string& templates) {
        // The knob's box comes last. If each container walked the tree from the start to reach it,
        // it would pass all the containers before it, and the total would grow with the square of
        // their number.
        return switchDocument("<template name=\"Top\" class=\"CViewContainer\" size=\"400, 400\">" + containers +
                              "<view class=\"CViewContainer\" size=\"20, 20\"><view class=\"CKnob\" size=\"10, 10\" "
                              "control-tag=\"Gain\"/></view></template>"
                              "<template name=\"P\" class=\"CView\" size=\"10, 10\"/>" + templates);
    };
    const auto attachCost = [&](const std::string& text, size_t containers) {
        auto description = load(text);
        // A non-fatal check followed by a return, because ASSERT macros return without a value and
        // cannot be used in a lambda that returns a double.
        EXPECT_TRUE(description);
        if (!description)
            return 0.;
        CView* top = nullptr;
        size_t shown = 0;
        // Clearing the frame and building the views are in the first lambda, apart from the attach
        // in the second. The tree of the last run stays in the frame, so it can be counted below.
        const double seconds = bestSeconds(
            3,
            [&] {
                frame->removeAll();
                top = description->createView("Top", nullptr);
            },
            [&] { frame->addView(top); });
        const std::function<void(CView*)> count = [&](CView* view) {
            if (auto* container = dynamic_cast<UIViewSwitchContainer*>(view))
                shown += container->getCurrentViewIndex() == 0;
            if (auto* inner = view->asViewContainer())
                for (const auto& child : inner->getChildren())
                    count(child);
        };
        count(top);
        // A low cost means nothing if the knob was not found, so each container must really show
        // its page.
        EXPECT_EQ(shown, containers);
        frame->removeAll();
        return seconds;
    };
    const auto sideBySide = [&](size_t containers) {
        std::string views;
        for (size_t i = 0; i < containers; ++i)
            views += "<view " + kSwitch + "/>";
        return attachCost(document(views, ""), containers);
    };
    // Each level doubles the leaves, so 10 levels give 1024 containers and 12 give 4096, the same
    // numbers as side by side.
    const auto fanOut = [&](int levels) {
        return attachCost(document("<view template=\"N0\"/>", templateFanOut("N", levels, kSwitch + "/>")),
                          size_t{1} << levels);
    };
    const double side = sideBySide(1024), side4 = sideBySide(4096);
    // The bound is on the ratio of two runs, so the speed of the machine largely cancels out. Four
    // times the containers cost about 4 times as much in linear work, but about 16 times if each
    // one walked past the others.
    EXPECT_LE(side4, kMaxCostRatioForFourTimes * side) << side << " s, then " << side4 << " s";
    const double fan = fanOut(10), fan4 = fanOut(12);
    EXPECT_LE(fan4, kMaxCostRatioForFourTimes * fan) << fan << " s, then " << fan4 << " s";
}

} // namespace
} // namespace LYRGUI::TestPlatform
