// From built views back to their nodes, and view lists: the compact document of some
// views' nodes and the views built again from it.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "lyrgui/lib/cframe.h"
#include "lyrgui/lib/cviewcontainer.h"
#include "lyrgui/uidescription/cmemorystream.h"
#include "lyrgui/uidescription/uidescription.h"
#include "tests/support/stepcost.h"
#include "tests/uidescription/creatortestsupport.h"
#include "tests/uidescription/documentbuilder.h"
#include "tests/uidescription/documenttext.h"
#include "tests/uidescription/recordingcreators.h"
#include "tests/uidescription/uidtestplatform.h"
#include "tests/uidescription/viewswitchdocuments.h"

namespace LYRGUI::TestPlatform {
namespace {

using namespace LYRGUI::Detail;

// Builds one small template and keeps pointers to its nodes and to the view made from it, so tests
// can go from view to node and compare. The description and the node tree are declared after the
// creators and their scope, so they are destroyed while the creators still exist.
class ViewListTest : public UIDescTest {
protected:
    void SetUp() override
    {
        UIDescTest::SetUp();
        // T: top > (a > a1, b > (b1, b2 > b21))
        UINode& top = templ("T", {{"id", "top"}});
        a = &addNode(top, "view", {{"id", "a"}, {"class", "TContainer"}});
        a1 = &addNode(*a, "view", {{"id", "a1"}, {"class", "TView"}});
        b = &addNode(top, "view", {{"id", "b"}, {"class", "TContainer"}});
        addNode(*b, "view", {{"id", "b1"}, {"class", "TView"}});
        UINode& b2 = addNode(*b, "view", {{"id", "b2"}, {"class", "TContainer"}});
        b21 = &addNode(b2, "view", {{"id", "b21"}, {"class", "TView"}});
        templateNode = &top;
        UIDescriptionTestAccess::adoptRoot(*description, root);
        // createView hands over a reference, which the fixture adopts instead of adding another.
        view = SharedPointer<CView>::adopt(description->createView("T", nullptr));
        ASSERT_TRUE(view);
        // Views know their parents while attached.
        frame = new CFrame(CRect(0, 0, 100, 100), nullptr);
        ASSERT_TRUE(frame->open(&parentWindow));
        // Adding a view to the frame gives the frame one reference. This extra one is for the
        // frame, so the fixture's own stays valid after the frame lets go of its views.
        view->retain();
        frame->addView(view);
    }
    void TearDown() override
    {
        frame->close();
        UIDescTest::TearDown();
    }

    // The name and class are stored after the given pairs, so they hold even if the pairs contain
    // the same keys.
    UINode& templ(const char* name, Pairs pairs = {})
    {
        UINode& node = addNode(*root, "template", pairs);
        node.attributes()->storeValue("name", name);
        node.attributes()->storeValue("class", "TContainer");
        return node;
    }
    // Follows child indices downwards: {1, 1, 0} goes from top to b, b2 and b21. Each view passed
    // on the way must be a container that has the index, and an empty path returns the parent
    // itself.
    static CView* child(CView* parent, std::initializer_list<uint32_t> path)
    {
        for (uint32_t index : path)
            parent = parent->asViewContainer()->getView(index);
        return parent;
    }

    CallLog log;
    RecordingCreator viewCreator{"TView", nullptr, log, false};
    RecordingCreator containerCreator{"TContainer", "TView", log};
    CreatorScope scope{&viewCreator, &containerCreator};
    SharedPointer<UIDescription> description = adoptNew<UIDescription>(ResourceDescription("t.uidesc"));
    SharedPointer<UINode> root = makeRoot();
    UINode* templateNode{nullptr};
    UINode* a{nullptr};
    UINode* a1{nullptr};
    UINode* b{nullptr};
    UINode* b21{nullptr};
    SharedPointer<CView> view;
    int parentWindow{0};
    CFrame* frame{nullptr};
};

TEST_F(ViewListTest, eachBuiltViewLeadsBackToItsNode)
{
    EXPECT_EQ(description->nodeForView(view), templateNode);
    EXPECT_EQ(description->nodeForView(child(view, {0})), a);
    EXPECT_EQ(description->nodeForView(child(view, {0, 0})), a1);
    EXPECT_EQ(description->nodeForView(child(view, {1})), b);
    EXPECT_EQ(description->nodeForView(child(view, {1, 1, 0})), b21);

    // This container was made by hand, so neither it nor a child inside it can be traced up to a
    // template.
    auto loose = adoptNew<CViewContainer>(CRect());
    EXPECT_EQ(description->nodeForView(loose), nullptr) << "not from a template";
    auto* detached = new CView(CRect());
    loose->addView(detached);
    EXPECT_EQ(description->nodeForView(detached), nullptr);
    EXPECT_EQ(description->nodeForView(nullptr), nullptr);
    // A view the tree has no node for at its place.
    auto* extra = new CView(CRect());
    // The container b has nodes at places 0 and 1, and the added view is at place 2. It sits under
    // a template's view but has no counterpart in the tree.
    child(view, {1})->asViewContainer()->addView(extra);
    EXPECT_EQ(description->nodeForView(extra), nullptr);
}

TEST_F(ViewListTest, theTemplateNameAloneLeadsToTheTemplate)
{
    auto plain = adoptNew<CView>(CRect());
    // The view was not built from the template and has no parent, so the attribute is all there is
    // to go by. Its size of 2 is the letter and the closing zero.
    plain->setAttribute(templateNameAttribute, 2, "T");
    EXPECT_EQ(description->nodeForView(plain), templateNode);
    auto unknown = adoptNew<CView>(CRect());
    unknown->setAttribute(templateNameAttribute, 2, "U");
    EXPECT_EQ(description->nodeForView(unknown), nullptr) << "no such template";
}

TEST_F(ViewListTest, viewsStoredAsACompactListAndBuiltAgain)
{
    StringOutputStream out;
    // The first view brings its child a1 along, while b1 is taken from inside b without its parent
    // or its sibling.
    const UIDescription::ViewList views{child(view, {0}), child(view, {1, 0})};
    ASSERT_TRUE(description->storeViews(views, out, attributeSet({{"k", "v"}})));
    // Entries under "views" are keyed by class name and not by id, and the extra attributes go
    // into "custom" ahead of them.
    EXPECT_EQ(out.text,
              "{\"lyrgui-ui-description-view-list\":{\"custom\":{\"k\":\"v\"},\"views\":{"
              "\"TContainer\":{\"attributes\":{\"class\":\"TContainer\",\"id\":\"a\"},\"children\":{"
              "\"TView\":{\"attributes\":{\"class\":\"TView\",\"id\":\"a1\"}}}},"
              "\"TView\":{\"attributes\":{\"class\":\"TView\",\"id\":\"b1\"}}}}}");
    EXPECT_EQ(a->children().size(), 1u) << "the tree's nodes are shared, not moved";

    CMemoryStream in(out.text.data(), static_cast<uint32_t>(out.text.size()));
    UIDescription::ViewList restored;
    SharedPointer<UIAttributes> custom;
    log.clear();
    RecordingController controller(log);
    // The controller is attached just for the restore, and its calls share the log with the
    // creators. It is removed afterwards because it is local and the description isn't.
    description->setController(&controller);
    ASSERT_TRUE(description->restoreViews(in, restored, &custom));
    description->setController(nullptr);
    ASSERT_EQ(restored.size(), 2u);
    ASSERT_TRUE(restored[0]->asViewContainer());
    EXPECT_EQ(restored[0]->asViewContainer()->getNbViews(), 1u);
    ASSERT_TRUE(custom);
    ASSERT_TRUE(custom->findValue("k"));
    EXPECT_EQ(*custom->findValue("k"), "v");
    // Each entry is searched for on its own, so this asserts that the calls happened and says
    // nothing about their order.
    for (const char* entry : {"C.custom a", "create TContainer a", "C.custom a1", "C.verify a1", "C.verify a",
                              "create TView b1", "C.verify b1"})
        EXPECT_NE(std::find(log.begin(), log.end(), entry), log.end()) << entry;
}

TEST_F(ViewListTest, aTemplatesTopViewIsStoredAsTheTemplate)
{
    StringOutputStream out;
    ASSERT_TRUE(description->storeViews({view}, out));
    // A template's top view goes under "templates" with the template's name as key, where other
    // views go under "views" by class. Searching backwards from position 0 can match just at the
    // start, so this is a test for a prefix.
    EXPECT_EQ(out.text.rfind("{\"lyrgui-ui-description-view-list\":{\"templates\":{\"T\":{\"attributes\":{"
                             "\"class\":\"TContainer\",\"id\":\"top\"},\"children\":{",
                             0),
              0u)
        << out.text;
    CMemoryStream in(out.text.data(), static_cast<uint32_t>(out.text.size()));
    UIDescription::ViewList restored;
    ASSERT_TRUE(description->restoreViews(in, restored));
    ASSERT_EQ(restored.size(), 1u);
    EXPECT_EQ(restored[0]->asViewContainer()->getNbViews(), 2u);
}

TEST_F(ViewListTest, nothingToStoreOrRestore)
{
    StringOutputStream out;
    auto loose = adoptNew<CView>(CRect());
    // A list whose views have no nodes fails like an empty one, and this is decided before the
    // stream is touched, as the count of writes shows.
    EXPECT_FALSE(description->storeViews({loose}, out));
    EXPECT_FALSE(description->storeViews({}, out));
    EXPECT_EQ(out.writes, 0);

    StringOutputStream refusing(10);
    EXPECT_FALSE(description->storeViews({view}, refusing)) << "a failed write is a failure";

    // Empty input, XML in place of JSON and a document cut off halfway all fail, and the caller's
    // list stays empty.
    for (const std::string text :
         {"", "<lyrgui-ui-description-view-list/>", "{\"lyrgui-ui-description-view-list\":{\"views\":{"}) {
        CMemoryStream in(text.data(), static_cast<uint32_t>(text.size()));
        UIDescription::ViewList restored;
        EXPECT_FALSE(description->restoreViews(in, restored)) << text;
        EXPECT_TRUE(restored.empty());
    }
    // The document is well formed but holds no views. The result depends on whether the list has
    // entries at the end, so one held beforehand is enough for true. A caller that wants to know
    // whether something was restored has to pass an empty list.
    const std::string empty = "{\"lyrgui-ui-description-view-list\":{}}";
    CMemoryStream in(empty.data(), static_cast<uint32_t>(empty.size()));
    UIDescription::ViewList kept{loose};
    EXPECT_TRUE(description->restoreViews(in, kept)) << "views held before count";
    EXPECT_EQ(kept.size(), 1u);
}

// Documents of many views, attached to an open frame so that the views know their
// parents.
class StoredViewsTest : public CreatorTest {
protected:
    // The frame is created on the first successful attach, so a test that never got that far has
    // none to close.
    void TearDown() override
    {
        if (frame)
            frame->close();
        CreatorTest::TearDown();
    }
    // Loads a document, builds one template and puts it into the frame in place of the previous
    // content. The frame is made once and reused, so a test can attach several documents in turn.
    // The result is null when loading or building fails or the top view is no container; otherwise
    // it belongs to the frame and is good until the next attach or the end of the test.
    CViewContainer* attach(const std::string& document, const char* templateName)
    {
        built = load(document);
        if (!built)
            return nullptr;
        CView* top = built->createView(templateName, nullptr);
        if (!top)
            return nullptr;
        if (!frame) {
            frame = new CFrame(CRect(0, 0, 400, 400), nullptr);
            frame->open(&parentWindow);
        }
        frame->removeAll();
        // The reference from createView passes straight to the frame, so nothing is retained here.
        frame->addView(top);
        return top->asViewContainer();
    }

    SharedPointer<UIDescription> built;
    CFrame* frame{nullptr};
    int parentWindow{0};
};

// Every view of a wide tree finds the node at its place, and a view past the nodes of
// its container none, as a walk of views and nodes in step does.
TEST_F(StoredViewsTest, everyViewOfAWideTreeFindsTheNodeAtItsPlace)
{
    // 40 children of the top, every third a container of 40 views.
    std::string inner;
    // The heights run from 1 to 40, so siblings differ in their attributes and a node taken from
    // the wrong place shows in the stored text.
    for (int i = 0; i < 40; ++i)
        inner += "<view class=\"CView\" size=\"1, " + std::to_string(i + 1) + "\"/>";
    std::string children;
    for (int i = 0; i < 40; ++i)
        children += i % 3 == 1 ? "<view class=\"CViewContainer\" size=\"50, 50\">" + inner + "</view>"
                               : "<view class=\"CView\" size=\"2, " + std::to_string(i + 1) + "\"/>";
    CViewContainer* top = attach(
        documentWith("<template name=\"W\" class=\"CViewContainer\" size=\"400, 400\">" + children + "</template>"),
        "W");
    ASSERT_TRUE(top);
    Detail::UINode* templateNode = built->nodeForView(top);
    ASSERT_TRUE(templateNode);
    // Past the nodes: an extra view at the end of the top and of one inner container.
    top->addView(new CView(CRect(0, 0, 1, 1)));
    // Place 4 is a container because 4 % 3 is 1. Its 40 nodes fill places 0 to 39, so the added
    // view at place 40 has none, as with the one added to the top.
    top->getView(4)->asViewContainer()->addView(new CView(CRect(0, 0, 1, 1)));

    UIDescription::ViewList all;
    std::vector<Detail::UINode*> expected;
    // Lists the views with each parent ahead of its children and pairs them with the node at the
    // same index, or null past the last node. It is a std::function so that the lambda can call
    // itself by name.
    const std::function<void(CViewContainer*, Detail::UINode*)> walk = [&](CViewContainer* container,
                                                                            Detail::UINode* node) {
        for (uint32_t i = 0; i < container->getNbViews(); ++i) {
            CView* view = container->getView(i);
            Detail::UINode* childNode =
                node && i < node->children().size() ? *(node->children().begin() + i) : nullptr;
            all.push_back(view);
            expected.push_back(childNode);
            if (auto* inner = view->asViewContainer())
                walk(inner, childNode);
        }
    };
    walk(top, templateNode);
    // The top has 40 views and the added one. Containers stand at places 1, 4 and so on to 37,
    // which makes 13 with 40 views each, and one of them has an extra: 41 + 520 + 1 = 562.
    ASSERT_EQ(all.size(), 41u + 13u * 40u + 1u);
    // Counting the differences gives one failure with a total instead of hundreds of separate
    // ones.
    size_t mismatches = 0;
    for (size_t i = 0; i < all.size(); ++i)
        mismatches += built->nodeForView(all[i]) != expected[i];
    EXPECT_EQ(mismatches, 0u);
    EXPECT_EQ(built->nodeForView(top->getView(40)), nullptr);
    EXPECT_EQ(built->nodeForView(top->getView(4)->asViewContainer()->getView(40)), nullptr);

    // Stored together, they are the nodes found one by one, in the order asked.
    StringOutputStream together;
    // Views without a node are left out and don't make the whole call fail, as long as others in
    // the list have one.
    ASSERT_TRUE(built->storeViews(all, together));
    std::string pieces;
    for (size_t i = 0; i < all.size(); ++i) {
        if (!expected[i])
            continue;
        StringOutputStream one;
        ASSERT_TRUE(built->storeViews({all[i]}, one));
        const std::string prefix = "{\"lyrgui-ui-description-view-list\":{\"views\":{";
        ASSERT_EQ(one.text.rfind(prefix, 0), 0u);
        // Cuts the common opening and the three closing braces of "views", the list and the
        // document, leaving the bare entry. Joined by commas, these entries repeat keys such as
        // "CView" within one object, so the keys aren't unique. A container's children appear
        // inside it and again as entries of their own, since the list names both.
        pieces += (pieces.empty() ? "" : ",") + one.text.substr(prefix.size(), one.text.size() - prefix.size() - 3);
    }
    EXPECT_EQ(together.text, "{\"lyrgui-ui-description-view-list\":{\"views\":{" + pieces + "}}}");
}

// Storing the views of one container finds each view's node without a walk of the
// container's children from the front.
TEST_F(StoredViewsTest, storingManyViewsOfOneContainerCostsInProportionToTheirNumber)
{
    BREVANT_TIMED_NATIVELY();
    // Gives the time for storing all children of one container. The failure path returns 0. and
    // not 0, because both returns must deduce the same type, and it uses EXPECT since a fatal
    // assertion can't return from a lambda with a value.
    const auto measure = [&](size_t views) {
        // The count given to the template includes its top, hence one more than the views wanted.
        CViewContainer* top = attach(documentWith(flatTemplate("F", views + 1)), "F");
        EXPECT_TRUE(top);
        if (!top)
            return 0.;
        UIDescription::ViewList all(top->getChildren().begin(), top->getChildren().end());
        EXPECT_EQ(all.size(), views);
        size_t written = 0;
        const double seconds = bestSeconds(4, nullptr, [&] {
            StringOutputStream out;
            EXPECT_TRUE(built->storeViews(all, out));
            written = out.text.size();
        });
        // More than ten characters for each view shows that the timed call really wrote them, so a
        // quick failure can't pass as a fast run.
        EXPECT_GT(written, views * 10);
        return seconds;
    };
    const double small = measure(4096);
    const double large = measure(16384);
    // Four times the views should cost about four times as much. Searching the children from the
    // front for each view would make it about sixteen times, since both the number of searches and
    // their length grow fourfold.
    EXPECT_LE(large, kMaxCostRatioForFourTimes * small) << small << " s, then " << large << " s";
}

} // namespace
} // namespace LYRGUI::TestPlatform
