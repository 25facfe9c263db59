// From built views back to their nodes, and view lists: the compact document of some
// views' nodes and the views built again from it.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "lyrgui/lib/cframe.h"
#include "lyrgui/lib/cviewcontainer.h"
#include "lyrgui/uidescription/cmemorystream.h"
#include "lyrgui/uidescription/uidescription.h"
#include "tests/uidescription/documentbuilder.h"
#include "tests/uidescription/documenttext.h"
#include "tests/uidescription/recordingcreators.h"
#include "tests/uidescription/uidtestplatform.h"

namespace LYRGUI::TestPlatform {
namespace {

using namespace LYRGUI::Detail;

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
        view = SharedPointer<CView>::adopt(description->createView("T", nullptr));
        ASSERT_TRUE(view);
        // Views know their parents while attached.
        frame = new CFrame(CRect(0, 0, 100, 100), nullptr);
        ASSERT_TRUE(frame->open(&parentWindow));
        view->retain();
        frame->addView(view);
    }
    void TearDown() override
    {
        frame->close();
        UIDescTest::TearDown();
    }

    UINode& templ(const char* name, Pairs pairs = {})
    {
        UINode& node = addNode(*root, "template", pairs);
        node.attributes()->storeValue("name", name);
        node.attributes()->storeValue("class", "TContainer");
        return node;
    }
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

    auto loose = adoptNew<CViewContainer>(CRect());
    EXPECT_EQ(description->nodeForView(loose), nullptr) << "not from a template";
    auto* detached = new CView(CRect());
    loose->addView(detached);
    EXPECT_EQ(description->nodeForView(detached), nullptr);
    EXPECT_EQ(description->nodeForView(nullptr), nullptr);
    // A view the tree has no node for at its place.
    auto* extra = new CView(CRect());
    child(view, {1})->asViewContainer()->addView(extra);
    EXPECT_EQ(description->nodeForView(extra), nullptr);
}

TEST_F(ViewListTest, theTemplateNameAloneLeadsToTheTemplate)
{
    auto plain = adoptNew<CView>(CRect());
    plain->setAttribute(templateNameAttribute, 2, "T");
    EXPECT_EQ(description->nodeForView(plain), templateNode);
    auto unknown = adoptNew<CView>(CRect());
    unknown->setAttribute(templateNameAttribute, 2, "U");
    EXPECT_EQ(description->nodeForView(unknown), nullptr) << "no such template";
}

TEST_F(ViewListTest, viewsStoredAsACompactListAndBuiltAgain)
{
    StringOutputStream out;
    const UIDescription::ViewList views{child(view, {0}), child(view, {1, 0})};
    ASSERT_TRUE(description->storeViews(views, out, attributeSet({{"k", "v"}})));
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
    description->setController(&controller);
    ASSERT_TRUE(description->restoreViews(in, restored, &custom));
    description->setController(nullptr);
    ASSERT_EQ(restored.size(), 2u);
    ASSERT_TRUE(restored[0]->asViewContainer());
    EXPECT_EQ(restored[0]->asViewContainer()->getNbViews(), 1u);
    ASSERT_TRUE(custom);
    ASSERT_TRUE(custom->findValue("k"));
    EXPECT_EQ(*custom->findValue("k"), "v");
    for (const char* entry : {"C.custom a", "create TContainer a", "C.custom a1", "C.verify a1", "C.verify a",
                              "create TView b1", "C.verify b1"})
        EXPECT_NE(std::find(log.begin(), log.end(), entry), log.end()) << entry;
}

TEST_F(ViewListTest, aTemplatesTopViewIsStoredAsTheTemplate)
{
    StringOutputStream out;
    ASSERT_TRUE(description->storeViews({view}, out));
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
    EXPECT_FALSE(description->storeViews({loose}, out));
    EXPECT_FALSE(description->storeViews({}, out));
    EXPECT_EQ(out.writes, 0);

    StringOutputStream refusing(10);
    EXPECT_FALSE(description->storeViews({view}, refusing)) << "a failed write is a failure";

    for (const std::string text :
         {"", "<lyrgui-ui-description-view-list/>", "{\"lyrgui-ui-description-view-list\":{\"views\":{"}) {
        CMemoryStream in(text.data(), static_cast<uint32_t>(text.size()));
        UIDescription::ViewList restored;
        EXPECT_FALSE(description->restoreViews(in, restored)) << text;
        EXPECT_TRUE(restored.empty());
    }
    const std::string empty = "{\"lyrgui-ui-description-view-list\":{}}";
    CMemoryStream in(empty.data(), static_cast<uint32_t>(empty.size()));
    UIDescription::ViewList kept{loose};
    EXPECT_TRUE(description->restoreViews(in, kept)) << "views held before count";
    EXPECT_EQ(kept.size(), 1u);
}

} // namespace
} // namespace LYRGUI::TestPlatform
