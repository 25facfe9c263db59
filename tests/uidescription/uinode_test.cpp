// The node tree: children lists by identity and by name, the name index through
// additions, removals and renames, sorting, and copies that share their children.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "lyrgui/uidescription/detail/uinode.h"
#include "tests/uidescription/uidtestplatform.h"

namespace LYRGUI::TestPlatform {
namespace {

using Detail::UIDescList;
using Detail::UIDescListWithFastFindAttributeNameChild;
using Detail::UINode;

// A new node named "entry" with the given "name" attribute (none for null); the
// caller holds its one reference.
UINode* entry(const char* name)
{
    auto attributes = adoptNew<UIAttributes>();
    if (name)
        attributes->storeValue("name", name);
    return new UINode("entry", attributes);
}

std::vector<std::string> names(const UIDescList& list)
{
    std::vector<std::string> result;
    for (const UINode* child : list) {
        const std::string* name = child->nameAttribute();
        // A dash stands for a child without the attribute, so that a whole order can be compared
        // as strings.
        result.push_back(name ? *name : "-");
    }
    return result;
}

TEST(UINode, SortsNamedChildrenByBytesBeforeUnnamedOnes)
{
    UIDescList list;
    // The element type is spelled out because a braced list that mixes literals and nullptr
    // deduces none.
    for (const char* n : std::vector<const char*>{"b", nullptr, "A", "a", "ab"})
        list.addChild(entry(n));
    list.sortByName();
    // By bytes, "A" (65) comes before "a" (97), and "ab" follows its own prefix "a".
    EXPECT_EQ(names(list), (std::vector<std::string>{"A", "a", "ab", "b", "-"}));

    UIDescList two;
    two.addChild(entry("ab"));
    two.addChild(entry("a"));
    two.sortByName();
    EXPECT_EQ(names(two), (std::vector<std::string>{"a", "ab"}));
}

TEST(UINode, IndexKeepsTheFirstOfEqualNamesAndDropsTheEntryOnRemoval)
{
    UIDescListWithFastFindAttributeNameChild list;
    // The list takes over the one reference entry() gives, so these pointers stay valid only while
    // the list holds the nodes.
    UINode* first = entry("x");
    UINode* second = entry("x");
    list.addChild(first);
    list.addChild(second);
    EXPECT_EQ(list.findChildByAttribute("name", "x"), first);
    // Keeps the node alive past its removal: the count goes to 2, the list drops its own
    // reference, and the 1 left is checked and then released.
    second->retain();
    list.removeChild(second);
    EXPECT_EQ(second->getReferenceCount(), 1);
    second->release();
    // Removing the second node drops the entry for "x" although it led to the first, which stays
    // in the list but is no longer found by that name.
    EXPECT_EQ(list.findChildByAttribute("name", "x"), nullptr);
    EXPECT_EQ(list.size(), 1u);
    EXPECT_EQ(*list.begin(), first);
}

TEST(UINode, IndexFollowsANotifiedRename)
{
    auto root = adoptNew<UINode>("colors", nullptr, true);
    UINode* child = entry("x");
    root->children().addChild(child);
    // The attribute set changes without the list hearing of it, so the index still files the child
    // under "x".
    child->attributes()->storeValue("name", "y");
    // The index gives only what it holds.
    EXPECT_EQ(root->children().findChildByAttribute("name", "x"), child);
    EXPECT_EQ(root->children().findChildByAttribute("name", "y"), nullptr);
    // The notice carries the old value, because the node itself already says "y" and the entry to
    // drop is the one under "x".
    root->notifyChildAttributeChange(child, "name", "x");
    EXPECT_EQ(root->children().findChildByAttribute("name", "y"), child);
    EXPECT_EQ(root->children().findChildByAttribute("name", "x"), nullptr);
    // Another attribute is found by walking.
    child->attributes()->storeValue("path", "p.png");
    EXPECT_EQ(root->children().findChildByAttribute("path", "p.png"), child);
}

TEST(UINode, RemovingAChildRenamedWithoutNoticeLeavesNoEntryToIt)
{
    UIDescListWithFastFindAttributeNameChild list;
    UINode* child = entry("old");
    list.addChild(child);
    // The index now says "old" and the node "new". The list holds the only reference, so removal
    // destroys the node, and an entry left under "old" would point to freed memory.
    child->attributes()->storeValue("name", "new");
    list.removeChild(child);
    EXPECT_EQ(list.findChildByAttribute("name", "old"), nullptr);
    EXPECT_TRUE(list.empty());
}

TEST(UINode, IndexTakesOnlyItsOwnChildrenOnRename)
{
    UIDescListWithFastFindAttributeNameChild list;
    auto stranger = SharedPointer<UINode>::adopt(entry("s"));
    // The stranger was never added; entering it under "s" would make the index give out a node the
    // list doesn't hold.
    list.onChildAttributeChange(stranger, "name", "old");
    EXPECT_EQ(list.findChildByAttribute("name", "s"), nullptr);
}

TEST(UINode, PlainListFindsByAttributeWhereverTheChildStands)
{
    UIDescList list;
    list.addChild(entry("a"));
    UINode* b = entry("b");
    list.addChild(b);
    EXPECT_EQ(list.findChildByAttribute("name", "b"), b);
    EXPECT_EQ(list.findChildByAttribute("name", "c"), nullptr);
    EXPECT_EQ(list.findChildByNodeName("entry"), *list.begin());
    // Node names match as a whole: neither a prefix of "entry" nor a longer name that starts with
    // it is found.
    EXPECT_EQ(list.findChildByNodeName("entr"), nullptr);
    EXPECT_EQ(list.findChildByNodeName("entryx"), nullptr);
}

TEST(UINode, RemovingANodeThatIsNotAChildChangesNothing)
{
    // Runs once with the plain list and once with the indexed one, since both must ignore
    // strangers and null.
    for (bool indexed : {false, true}) {
        auto parent = adoptNew<UINode>("p", nullptr, indexed);
        UINode* a = entry("a");
        parent->children().addChild(a);
        // Has the same name as the child but is another node. Removal goes by identity, so the
        // child and its index entry must survive, and this node's count must stay at 1.
        auto other = SharedPointer<UINode>::adopt(entry("a"));
        parent->children().removeChild(other);
        parent->children().removeChild(nullptr);
        EXPECT_EQ(parent->children().size(), 1u);
        EXPECT_EQ(parent->children().findChildByAttribute("name", "a"), a);
        EXPECT_EQ(other->getReferenceCount(), 1);
    }
}

TEST(UINode, NullAttributesGiveAnEmptySet)
{
    UINode node("view");
    // An ASSERT, because the next line dereferences the pointer.
    ASSERT_NE(node.attributes(), nullptr);
    EXPECT_TRUE(node.attributes()->empty());
    EXPECT_FALSE(node.hasChildren());
    EXPECT_EQ(node.flags(), 0u);
    EXPECT_EQ(node.dataText(), "");
}

TEST(UINode, CopySharesTheChildrenButNotTheList)
{
    auto original = adoptNew<UINode>("template", nullptr, true);
    original->attributes()->storeValue("name", "T");
    original->setDataText("data");
    original->setFlags(UINode::kBuiltIn);
    std::vector<UINode*> kids;
    for (const char* n : {"a", "b", "c"}) {
        kids.push_back(entry(n));
        original->children().addChild(kids.back());
    }
    auto copy = adoptNew<UINode>(*original);
    EXPECT_EQ(copy->name(), "template");
    EXPECT_EQ(copy->dataText(), "data");
    EXPECT_EQ(copy->flags(), UINode::kBuiltIn);
    // The copy has an attribute set of its own with equal values, so "T" is found in it as well.
    EXPECT_NE(copy->attributes(), original->attributes());
    EXPECT_EQ(*copy->attributes()->findValue("name"), "T");
    EXPECT_FALSE(copy->children().ownsChildren());
    EXPECT_EQ(std::vector<UINode*>(copy->children().begin(), copy->children().end()), kids);
    // One reference from each list. Removing the child from the copy brings it down to 1, and the
    // original keeps all three.
    EXPECT_EQ(kids[1]->getReferenceCount(), 2);
    copy->children().removeChild(kids[1]);
    EXPECT_EQ(kids[1]->getReferenceCount(), 1);
    EXPECT_EQ(original->children().size(), 3u);
    EXPECT_EQ(copy->children().size(), 2u);
    // The copy's list takes its own reference to what it is given.
    auto extra = SharedPointer<UINode>::adopt(entry("d"));
    copy->children().addChild(extra);
    // One reference is held by the local pointer and one by the copy's list, whereas the
    // original's list took over the caller's reference.
    EXPECT_EQ(extra->getReferenceCount(), 2);
}

TEST(UINode, SharedChildrenListAndTheNullListAssertion)
{
    auto list = adoptNew<UIDescList>(true);
    list->addChild(entry("a"));
    UINode first("x", list, nullptr);
    UINode second("y", list, nullptr);
    EXPECT_EQ(&first.children(), &second.children());
    // The local pointer and the two nodes hold one reference each.
    EXPECT_EQ(list->getReferenceCount(), 3);

    // A plain TEST has no fixture to install the recorder, so it is put in place just around the
    // constructor that is expected to assert.
    AssertionRecorder::install();
    UINode none("z", SharedPointer<UIDescList>(), nullptr);
    EXPECT_EQ(AssertionRecorder::takeConditions(), std::vector<std::string>{"children != nullptr"});
    AssertionRecorder::uninstall();
    // Despite the assertion the node ends up with a usable, empty list.
    EXPECT_TRUE(none.children().empty());
}

TEST(UINode, RemoveAllReleasesLastFirst)
{
    // Declared before the list, so that it outlives the nodes, whose destructors write to it.
    std::vector<std::string> order;
    struct Tracked : UINode {
        Tracked(const char* n, std::vector<std::string>& order) : UINode(n), order(order) {}
        // The base part is destroyed after this body has run, so name() can still be called here.
        ~Tracked() noexcept override { order.push_back(name()); }
        std::vector<std::string>& order;
    };
    auto indexed = SharedPointer<UIDescList>::adopt(new UIDescListWithFastFindAttributeNameChild);
    indexed->addChild(new Tracked("1", order));
    indexed->addChild(new Tracked("2", order));
    indexed->removeAllChildren();
    // Nothing else refers to the nodes, so each is destroyed as it is released, and the order
    // recorded is the order of release.
    EXPECT_EQ(order, (std::vector<std::string>{"2", "1"}));
    indexed->addChild(new Tracked("3", order));
    indexed->addChild(new Tracked("4", order));
    // Destroying the list must release its children in the same way, "4" before "3", behind the
    // two names recorded earlier.
    indexed.reset();
    EXPECT_EQ(order, (std::vector<std::string>{"2", "1", "4", "3"}));
}

} // namespace
} // namespace LYRGUI::TestPlatform
