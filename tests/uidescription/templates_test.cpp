// Building views from templates: order of creation and checks by a recording
// controller, sub-controllers and their ownership, raw view attributes, template
// references, and the bounds that stop hostile templates.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "lyrgui/lib/cviewcontainer.h"
#include "lyrgui/uidescription/detail/documentlimits.h"
#include "lyrgui/uidescription/uidescription.h"
#include "tests/uidescription/documentbuilder.h"
#include "tests/uidescription/recordingcreators.h"
#include "tests/uidescription/uidtestplatform.h"

namespace LYRGUI::TestPlatform {
namespace {

using namespace LYRGUI::Detail;

// Asks for the size first and then copies that many bytes, so a text of any length fits. The array
// parameter accepts only ids of four characters plus the terminator, which the compiler checks for
// literals.
std::string attributeText(const CView* view, const char (&id)[5])
{
    uint32_t size = 0;
    if (!view->getAttributeSize(makeViewAttributeID(id), size))
        return "(none)";
    std::string text(size, '\0');
    view->getAttribute(makeViewAttributeID(id), size, text.data(), size);
    // Cuts at the first zero byte, so a terminator stored with the value does not spoil a
    // comparison. Without a zero, find gives npos and substr keeps the whole text.
    return text.substr(0, text.find('\0'));
}

// Fixture whose members depend on their order. The log is declared before the creators that are
// handed it, and the scope after the creators it points to. Destruction runs backwards, so the
// scope ends while the creators still exist, and they end before the log.
class TemplateTest : public UIDescTest {
protected:
    CallLog log;
    RecordingCreator viewCreator{"TView", nullptr, log, false};
    // Names TView as its base, so a TContainer gets two apply entries in the log, its own and then
    // TView's.
    RecordingCreator containerCreator{"TContainer", "TView", log};
    CreatorScope scope{&viewCreator, &containerCreator};
    SharedPointer<UIDescription> description = adoptNew<UIDescription>(ResourceDescription("t.uidesc"));
    SharedPointer<UINode> root = makeRoot();

    // Adds a template below the root. The name is stored after the pairs, while the class falls
    // back to TContainer only when the pairs give none.
    UINode& templ(const char* name, Pairs pairs = {})
    {
        UINode& node = addNode(*root, "template", pairs);
        node.attributes()->storeValue("name", name);
        if (!node.attributes()->containsKey("class"))
            node.attributes()->storeValue("class", "TContainer");
        return node;
    }
    // Builds a template by name and takes over the reference that createView returns. The result
    // is null when the build fails.
    SharedPointer<CView> build(const char* name, IController* controller = nullptr)
    {
        // Only the first build hands the root over. The fixture keeps its own reference, so a test
        // can go on adding templates between builds.
        if (!description->hasRootNode())
            UIDescriptionTestAccess::adoptRoot(*description, root);
        return SharedPointer<CView>::adopt(description->createView(name, controller));
    }
};

// Pins the full sequence for a tree two levels below the top. For each node the controller is
// asked for a custom view before a creator runs, then attributes are applied from the derived
// class to its base, then the children follow, and verify comes last.
TEST_F(TemplateTest, orderOfCreationAndChecks)
{
    UINode& top = templ("T", {{"id", "top"}});
    UINode& a = addNode(top, "view", {{"id", "a"}, {"class", "TContainer"}});
    addNode(a, "view", {{"id", "a1"}, {"class", "TView"}});
    addNode(top, "view", {{"id", "b"}, {"class", "TView"}});
    RecordingController controller(log);
    auto view = build("T", &controller);
    ASSERT_TRUE(view);
    // Verify runs on the way back up: a1 before a, both before b is started, and top at the very
    // end. Only top logs name=T because the name sits on the template node, not on its children.
    EXPECT_EQ(log, (CallLog{"C.custom top", "create TContainer top", "apply TContainer name=T", "apply TView name=T",
                            "C.custom a", "create TContainer a", "apply TContainer", "apply TView",
                            "C.custom a1", "create TView a1", "apply TView", "C.verify a1", "C.verify a",
                            "C.custom b", "create TView b", "apply TView", "C.verify b", "C.verify top"}));
    EXPECT_EQ(attributeText(view, "uitl"), "T");
    std::string name;
    EXPECT_TRUE(description->templateNameOfView(view, name));
    EXPECT_EQ(name, "T");
    auto* container = dynamic_cast<CViewContainer*>(view.get());
    ASSERT_TRUE(container);
    EXPECT_EQ(container->getNbViews(), 2u);
    // A child made from a plain view node carries no template name, although it was built as part
    // of T.
    EXPECT_FALSE(description->templateNameOfView(container->getView(0), name));
    // The controller passed to the build is current only during it, and the earlier state, here
    // none, is back afterwards.
    EXPECT_EQ(description->controller(), nullptr);
}

// An unknown template gives no view, while an unknown class still gives a plain container. In both
// cases the controller set before the build must be in place again after it.
TEST_F(TemplateTest, missingTemplatesAndClasses)
{
    templ("Plain", {{"class", "Nobody"}});
    RecordingController outer(log);
    description->setController(&outer);
    EXPECT_FALSE(build("Missing"));
    EXPECT_EQ(description->controller(), &outer);
    auto plain = build("Plain");
    EXPECT_TRUE(dynamic_cast<CViewContainer*>(plain.get()));
    EXPECT_EQ(description->controller(), &outer);
    // The controller is a local of this test and the description belongs to the fixture, which
    // outlives it, so the pointer is cleared before the controller goes away.
    description->setController(nullptr);
}

// An id of four characters is taken as a character code, even "1234", while the longer "12345" is
// read as a number. Id 0 stores nothing, and the ids the library uses itself cannot be set from a
// document.
TEST_F(TemplateTest, rawViewAttributesAndChildrenOfViewsThatHoldNone)
{
    UINode& top = templ("T", {{"class", "TView"}});
    // TView is no container, so this child has nowhere to go. The build must still succeed.
    addNode(top, "view", {{"class", "TView"}});
    for (const auto& [id, value] : std::initializer_list<std::pair<const char*, const char*>>{
             {"abcd", "four"}, {"1234", "code"}, {"12345", "number"}, {"0", "zero"}, {"ictr", "bad"},
             {"cvcr", "bad"}, {"uitl", "bad"}, {"uicv", "bad"}, {"uisc", "bad"}, {"uilb", "bad"}})
        addNode(top, "attribute", {{"id", id}, {"value", value}});
    // An attribute node without a value must leave no attribute, not an empty one.
    addNode(top, "attribute", {{"id", "wxyz"}});
    auto view = build("T");
    ASSERT_TRUE(view);
    EXPECT_FALSE(dynamic_cast<CViewContainer*>(view.get()));
    EXPECT_EQ(attributeText(view, "abcd"), "four");
    EXPECT_EQ(attributeText(view, "1234"), "code");
    // Seven bytes are the six letters of "number" and a terminator.
    std::string number(7, '\0');
    uint32_t size = 0;
    EXPECT_TRUE(view->getAttribute(12345, 7, number.data(), size));
    EXPECT_EQ(number.substr(0, 6), "number");
    EXPECT_FALSE(view->getAttributeSize(0, size));
    EXPECT_EQ(attributeText(view, "wxyz"), "(none)");
    EXPECT_EQ(attributeText(view, "ictr"), "(none)");
    EXPECT_EQ(attributeText(view, "uitl"), "T") << "the template name, not the document's";
    // The list holds plain pointers, so the array type that attributeText needs has to be
    // restored. This works only because each literal here is four characters and a terminator.
    for (const char* id : {"uicv", "uisc", "uilb"})
        EXPECT_EQ(attributeText(view, *reinterpret_cast<const char(*)[5]>(id)), "(none)") << id;
    EXPECT_NE(UIViewFactory::creatorNameOfView(view), nullptr);
}

// S serves a and its child a1, then the outer controller is current again for b. The name "none"
// yields no sub-controller, so b is handled by C.
TEST_F(TemplateTest, subControllersAreCurrentForTheirSubtreeAndOwnedByTheView)
{
    UINode& top = templ("T", {{"id", "top"}});
    UINode& a = addNode(top, "view", {{"id", "a"}, {"class", "TContainer"}, {"sub-controller", "S"}});
    addNode(a, "view", {{"id", "a1"}, {"class", "TView"}});
    addNode(top, "view", {{"id", "b"}, {"class", "TView"}, {"sub-controller", "none"}});
    addNode(top, "view", {{"id", "drop"}, {"class", "TView"}, {"sub-controller", "D"}});
    RecordingController controller(log);
    // The id is set on the outer controller, yet the log expects D to be asked about it, since D
    // is current for that node.
    controller.dropId = "drop";
    {
        // Declared in an inner block so that the view, and S with it, is released before the last
        // check.
        auto view = build("T", &controller);
        ASSERT_TRUE(view);
        auto* container = dynamic_cast<CViewContainer*>(view.get());
        ASSERT_EQ(container->getNbViews(), 2u) << "the dropped view added nothing";
        EXPECT_NE(container->getView(0)->getViewController(), nullptr);
        // D.gone already appears during the build: its view was dropped, so nothing is left to own
        // D. S.gone must not appear yet, because view a still holds S.
        CallLog expected{"C.sub S", "S.custom a", "S.custom a1", "S.verify a1", "S.verify a",
                         "C.sub none", "C.custom b", "C.verify b", "C.sub D", "D.custom drop", "D.verify drop",
                         "D.gone"};
        CallLog seen;
        for (const std::string& entry : log)
            if (entry.find("create") == std::string::npos && entry.find("apply") == std::string::npos)
                seen.push_back(entry);
        // With the create and apply entries filtered out, the first and last entries belong to
        // top, and are removed to leave the part about sub-controllers.
        seen.erase(seen.begin());
        seen.pop_back();
        EXPECT_EQ(seen, expected);
        // Emptied while the view is still alive, so whatever is logged next comes from its
        // release.
        log.clear();
    }
    EXPECT_EQ(log, (CallLog{"S.gone"}));
}

// The referenced template is built completely, including its verify, and the attributes of the
// referring node are applied to the result afterwards. Its origin "5, 5" therefore wins over "0,
// 0".
TEST_F(TemplateTest, templateReferencesApplyTheNodesAttributesOverTheTemplate)
{
    UINode& panel = templ("Panel", {{"id", "panel"}, {"origin", "0, 0"}});
    addNode(panel, "view", {{"id", "inner"}, {"class", "TView"}});
    UINode& top = templ("T", {{"id", "top"}});
    UINode& ref = addNode(top, "view", {{"id", "ref"}, {"template", "Panel"}, {"origin", "5, 5"}});
    addNode(ref, "view", {{"id", "ignored"}, {"class", "TView"}});
    RecordingController controller(log);
    auto view = build("T", &controller);
    ASSERT_TRUE(view);
    auto* refView = dynamic_cast<CViewContainer*>(dynamic_cast<CViewContainer*>(view.get())->getView(0));
    ASSERT_TRUE(refView);
    // The one child is Panel's own inner view. A child written below the referring node is not
    // built.
    EXPECT_EQ(refView->getNbViews(), 1u);
    EXPECT_EQ(attributeText(refView, "uitl"), "Panel");
    const auto apply = std::find(log.begin(), log.end(), "C.verify panel");
    ASSERT_NE(apply, log.end());
    // The entry right after Panel's verify shows that the second round of attributes comes last,
    // with no further verify for ref.
    EXPECT_EQ(*(apply + 1), "apply TContainer template=Panel origin=5, 5");
    EXPECT_EQ(std::count(log.begin(), log.end(), "C.verify ref"), 0);
    EXPECT_EQ(std::count(log.begin(), log.end(), "C.custom ignored"), 0);
}

// Covers a direct cycle, Self in Self, and an indirect one, A to B and back to A. Both must end in
// a null view.
TEST_F(TemplateTest, aTemplateInsideItselfFails)
{
    addNode(templ("Self"), "view", {{"template", "Self"}});
    addNode(templ("A"), "view", {{"template", "B"}});
    addNode(templ("B"), "view", {{"template", "A"}});
    EXPECT_FALSE(build("Self"));
    EXPECT_FALSE(build("A"));
    // A failed build leaves nothing behind for the next one.
    UINode& fine = templ("Fine");
    EXPECT_TRUE(build("Fine"));
    EXPECT_FALSE(build("Self"));
    auto alone = SharedPointer<CView>::adopt(description->createViewFromNode(&fine));
    EXPECT_TRUE(alone) << "nor for a node built on its own";
}

// A chain of k views below template A whose last refers to B, which has m views: the
// reference and B's top are one view, one level.
TEST_F(TemplateTest, nestingStopsAfter256LevelsAReferenceCountingOnce)
{
    // Nests the given number of containers below the template's top and puts the reference on the
    // innermost one.
    const auto chain = [&](const char* name, size_t views, const char* reference) {
        UINode* parent = &templ(name);
        for (size_t i = 0; i < views; ++i) {
            const bool last = i + 1 == views && reference;
            parent = &addNode(*parent, "view", {{"class", "TContainer"}});
            if (last)
                parent->attributes()->storeValue("template", reference);
        }
    };
    chain("A", 127, "B");
    chain("B", 128, nullptr);
    chain("A2", 127, "B2");
    chain("B2", 129, nullptr);
    EXPECT_TRUE(build("A")) << "1 + 127 + 128 = 256 levels";
    // One view more than the chain above: 1 + 127 + 129 = 257 levels.
    EXPECT_FALSE(build("A2"));
}

struct ReferenceChain {
    size_t references;
    // Levels of views built; 0: none.
    size_t levels;
};

// Template Ci holds one reference to C(i+1), the last none.
TEST_F(TemplateTest, aChainOfReferencesIsAsDeepAsItsViews)
{
    // A chain of n references has n + 1 templates of one view each. So 255 references give 256
    // levels, the last depth allowed, and 256 would give 257 and fail.
    const std::vector<ReferenceChain> cases{{129, 130}, {255, 256}, {256, 0}, {400, 0}};
    // Puts the number of references into the name, as in C129_0, so that the chains of different
    // cases share no template.
    const auto prefix = [](const ReferenceChain& c) { return "C" + std::to_string(c.references) + "_"; };
    for (const ReferenceChain& c : cases)
        for (size_t i = 0; i <= c.references; ++i) {
            UINode& node = templ((prefix(c) + std::to_string(i)).c_str());
            if (i < c.references)
                addNode(node, "view", {{"template", (prefix(c) + std::to_string(i + 1)).c_str()}});
        }
    for (const ReferenceChain& c : cases) {
        SCOPED_TRACE(c.references);
        auto view = build((prefix(c) + "0").c_str());
        size_t levels = 0;
        // Follows the first child down and counts a level per view. A failed build gives a null
        // view, so the count stays 0.
        for (const CView* level = view.get(); level; ++levels) {
            const auto* container = dynamic_cast<const CViewContainer*>(level);
            level = container && container->getNbViews() ? container->getView(0) : nullptr;
        }
        EXPECT_EQ(levels, c.levels);
    }
}

// Template Fi holds two references to F(i+1): a build of F0 would make 2^(levels+1) - 1
// views.
TEST_F(TemplateTest, aFanOutOfTemplatesStopsAtTheViewBound)
{
    // Uses one template per level with two references each, so a handful of nodes describes a tree
    // that doubles at every level.
    const auto fanOut = [&](const std::string& prefix, int levels) {
        for (int i = 0; i <= levels; ++i) {
            const std::string name = prefix + std::to_string(i);
            UINode& node = templ(name.c_str(), {{"class", "CViewContainer"}});
            if (i == levels)
                continue;
            const std::string next = prefix + std::to_string(i + 1);
            addNode(node, "view", {{"template", next.c_str()}});
            addNode(node, "view", {{"template", next.c_str()}});
        }
    };
    fanOut("Small", 10);
    // Its 41 levels are far below the nesting limit of 256, so only the bound on views can stop
    // this build.
    fanOut("Huge", 40);
    // 1 + (2^16 - 1) + (2^15 - 1) = 98,303 views, each reference one of them.
    fanOut("Wide", 15);
    fanOut("Half", 14);
    UINode& both = templ("Both", {{"class", "CViewContainer"}});
    addNode(both, "view", {{"template", "Wide0"}});
    addNode(both, "view", {{"template", "Half0"}});
    // A std::function and not auto, because the lambda has to call itself by name.
    const std::function<size_t(const CView*)> count = [&](const CView* view) {
        size_t views = 1;
        if (const auto* container = dynamic_cast<const CViewContainer*>(view))
            for (uint32_t i = 0; i < container->getNbViews(); ++i)
                views += count(container->getView(i));
        return views;
    };
    auto small = build("Small0");
    ASSERT_TRUE(small);
    // Ten levels below the top give 2^11 - 1 = 2,047 views.
    EXPECT_EQ(count(small.get()), (size_t{1} << 11) - 1);
    auto wide = build("Both");
    ASSERT_TRUE(wide) << "the bound is 100,000 views";
    EXPECT_EQ(count(wide.get()), 98303u);
    wide = nullptr;

    const auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(build("Huge0"));
    // The whole tree would be 2^41 - 1 views, so finishing in time shows that the build gives up
    // at the bound and does not expand the rest.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(30));
    EXPECT_TRUE(build("Small0")) << "the next build counts from nothing";
}

} // namespace
} // namespace LYRGUI::TestPlatform
