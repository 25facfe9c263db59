// Finding entries, templates and sections by name: the children a lookup looks at
// stay the same at any size, and the answer is the one a walk in order would give,
// through additions, removals, renames and names that several children share.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "lyrgui/lib/cfontdesc.h"
#include "lyrgui/lib/cgradient.h"
#include "lyrgui/lib/cgradientview.h"
#include "lyrgui/lib/cviewcontainer.h"
#include "lyrgui/uidescription/contentproviders.h"
#include "lyrgui/uidescription/detail/uidescriptionimpl.h"
#include "lyrgui/uidescription/detail/uinode.h"
#include "lyrgui/uidescription/uidescription.h"
#include "tests/uidescription/documentbuilder.h"
#include "tests/uidescription/documenttext.h"
#include "tests/uidescription/uidtestplatform.h"

namespace LYRGUI::TestPlatform {
namespace {

using Detail::UIDescList;
using Detail::UINode;

std::string entryName(int i) { return "e" + std::to_string(i); }

// The node comes back as a raw pointer; the tests here pass it to a list's addChild and do not
// delete it themselves. Its one attribute is the name, so node name and name can be varied apart
// from each other.
UINode* named(const char* nodeName, const std::string& name)
{
    auto attributes = adoptNew<UIAttributes>();
    attributes->storeValue("name", name);
    return new UINode(nodeName, attributes);
}

// A section of count entries, each named by entryName, looked up by name.
struct LookupKind {
    // Put into SCOPED_TRACE, so that a failing check says which row of the table it belongs to.
    const char* what;
    // The document's body for count entries.
    std::function<std::string(int count)> body;
    // The section whose list is searched besides the root's; null for the root only.
    const char* section;
    // Asks for one name through the description and says whether it was found. What the question
    // cost is read from the lists' counters, not here.
    std::function<bool(const UIDescription&, const std::string& name)> finds;
};

// entry receives the finished name, not the index. For "custom" and a count of 2 the result is the
// opening custom tag, the entries for e0 and e1, and the closing tag.
std::string sectionOf(const char* section, int count, const std::function<std::string(const std::string&)>& entry)
{
    return std::string("<") + section + ">" + repeat(count, [&](int i) { return entry(entryName(i)); }) + "</" +
           section + ">";
}

// Each row pairs a document with the query that searches it. Templates are children of the root
// itself, so their row has no section. The last row puts count templates before the colours, so
// that finding the section among the root's children would itself be a long walk, which the root's
// counter shows.
const std::vector<LookupKind> kKinds{
    {"variables",
     [](int n) { return sectionOf("variables", n, [](auto& e) { return "<var name=\"" + e + "\" value=\"1\"/>"; }); },
     "variables",
     [](const UIDescription& d, const std::string& name) {
         // The text is dropped; the returned flag is what the test needs.
         std::string text;
         return d.variableText(name, text);
     }},
    {"fonts",
     [](int n) {
         return sectionOf("fonts", n,
                          [](auto& e) { return "<font name=\"" + e + "\" font-name=\"Arial\" size=\"10\"/>"; });
     },
     "fonts", [](const UIDescription& d, const std::string& name) { return d.hasFont(name); }},
    {"gradients",
     [](int n) {
         return sectionOf("gradients", n, [](auto& e) {
             return "<gradient name=\"" + e + "\"><color-stop start=\"0\" rgba=\"#000000ff\"/></gradient>";
         });
     },
     "gradients", [](const UIDescription& d, const std::string& name) { return d.hasGradient(name); }},
    {"colours",
     [](int n) { return sectionOf("colors", n, [](auto& e) { return "<color name=\"" + e + "\" rgba=\"#102030ff\"/>"; }); },
     "colors", [](const UIDescription& d, const std::string& name) { return d.hasColor(name); }},
    {"bitmaps",
     [](int n) { return sectionOf("bitmaps", n, [](auto& e) { return "<bitmap name=\"" + e + "\" path=\"p.png\"/>"; }); },
     "bitmaps", [](const UIDescription& d, const std::string& name) { return d.hasBitmap(name); }},
    {"custom attribute sets",
     [](int n) { return sectionOf("custom", n, [](auto& e) { return "<attributes name=\"" + e + "\"/>"; }); },
     "custom",
     [](const UIDescription& d, const std::string& name) { return d.getCustomAttributes(name) != nullptr; }},
    {"templates",
     [](int n) {
         return repeat(n, [](int i) { return "<template name=\"" + entryName(i) + "\" class=\"CView\"/>"; });
     },
     nullptr, [](const UIDescription& d, const std::string& name) { return d.findTemplateAttributes(name) != nullptr; }},
    {"sections after many templates",
     [](int n) {
         return repeat(n, [](int i) { return "<template name=\"t" + std::to_string(i) + "\" class=\"CView\"/>"; }) +
                sectionOf("colors", n, [](auto& e) { return "<color name=\"" + e + "\" rgba=\"#102030ff\"/>"; });
     },
     "colors", [](const UIDescription& d, const std::string& name) { return d.hasColor(name); }},
};

// Both lists count, since a query may first search the root for the section and then the section
// for the entry. A null section adds nothing.
uint64_t visits(const UIDescList& root, const UIDescList* section)
{
    return root.lookupVisits() + (section ? section->lookupVisits() : 0);
}

// Half of the queries succeed and half fail, because an absent name is the case in which a plain
// walk reads the whole list.
TEST(Lookups, eachLooksAtAFewChildrenAtAnySize)
{
    constexpr int kEntries = 400;
    for (const LookupKind& kind : kKinds) {
        SCOPED_TRACE(kind.what);
        auto description = loadXml(kind.body(kEntries));
        ASSERT_TRUE(description);
        const UIDescList& root = description->rootNode()->children();
        const UINode* sectionNode = kind.section ? root.findChildByNodeName(kind.section) : nullptr;
        // A null node is right for the templates row alone. In any other row it would make visits
        // leave out the section's share, and the bound would be met for nothing.
        ASSERT_TRUE(!kind.section || sectionNode);
        const UIDescList* section = sectionNode ? &sectionNode->children() : nullptr;
        // Read after the load and after the test's own search for the section, so neither is part
        // of the difference.
        const uint64_t before = visits(root, section);
        for (int i = 0; i < kEntries; ++i) {
            EXPECT_TRUE(kind.finds(*description, entryName(i))) << entryName(i);
            EXPECT_FALSE(kind.finds(*description, "missing" + std::to_string(i)));
        }
        // Made once, each map is a walk; every lookup after it looks at one child.
        const uint64_t looked = visits(root, section) - before;
        // The bound is 3200 for 800 lookups, four each. Walks would need 1 + 2 + ... + 400 = 80200
        // for the names found and 400 * 400 = 160000 for the absent ones, while a single walk of
        // 400 to make a map still fits.
        EXPECT_LE(looked, 8u * kEntries) << looked << " children looked at for " << 2 * kEntries << " lookups";
    }
}

// Twenty children, so that the list keeps maps; positions 3 and 12 share "dup", and
// an "other" node named "t" stands before the template "t".
class ListLookups : public ::testing::Test {
protected:
    void SetUp() override
    {
        for (int i = 0; i < 20; ++i) {
            // Position 1 is "other", 5 and 9 are "template", and the other seventeen are "entry".
            const char* nodeName = i == 1 ? "other" : i == 5 || i == 9 ? "template" : "entry";
            // Position 9 keeps its own name n9, which makes it a template that can be told from
            // the template "t" at 5. No child is called n1, n3, n5 or n12.
            const std::string name = i == 3 || i == 12 ? "dup" : i == 1 || i == 5 ? "t" : "n" + std::to_string(i);
            nodes.push_back(named(nodeName, name));
            list.addChild(nodes.back());
        }
    }

    UIDescList list;
    // nodes[i] is the child added at position i, kept to compare answers by address. Once a child
    // has been removed from the list it may be gone, so its pointer must not be read through any
    // more.
    std::vector<UINode*> nodes;
};

TEST_F(ListLookups, giveTheFirstInOrder)
{
    EXPECT_EQ(list.findChildByAttribute("name", "dup"), nodes[3]);
    // By attribute alone the node name plays no part, so the "other" node at 1 comes before the
    // template at 5.
    EXPECT_EQ(list.findChildByAttribute("name", "t"), nodes[1]);
    // With a node name given, the lookup has to pass over position 1. A map from each name to its
    // first child would not be enough to answer this.
    EXPECT_EQ(list.findChildByNodeNameAndName("template", "t"), nodes[5]);
    EXPECT_EQ(list.findChildByNodeNameAndName("template", "n9"), nodes[9]);
    // n9 exists, but as a template: both parts of the pair have to match.
    EXPECT_EQ(list.findChildByNodeNameAndName("entry", "n9"), nullptr);
    EXPECT_EQ(list.findChildByNodeName("template"), nodes[5]);
    EXPECT_EQ(list.findChildByNodeName("other"), nodes[1]);
    EXPECT_EQ(list.findChildByAttribute("name", "missing"), nullptr);
    EXPECT_EQ(list.findChildByNodeName("missing"), nullptr);
}

TEST_F(ListLookups, followRemovals)
{
    // Asked before anything is removed, so that the removals have to correct answers already given
    // once.
    ASSERT_EQ(list.findChildByAttribute("name", "dup"), nodes[3]);
    ASSERT_EQ(list.findChildByNodeName("template"), nodes[5]);
    list.removeChild(nodes[3]);
    // The first "dup" has gone and the second moves up. A map that merely dropped the name would
    // answer null here.
    EXPECT_EQ(list.findChildByAttribute("name", "dup"), nodes[12]);
    list.removeChild(nodes[5]);
    EXPECT_EQ(list.findChildByNodeName("template"), nodes[9]);
    // Position 5 was the one template named "t". Position 1 still bears the name but is an "other"
    // node, so the pair has no answer while the name alone still has one.
    EXPECT_EQ(list.findChildByNodeNameAndName("template", "t"), nullptr);
    EXPECT_EQ(list.findChildByAttribute("name", "t"), nodes[1]);
    // Emptying the list has to empty the maps too, or lookups would hand out children that have
    // left.
    list.removeAllChildren();
    EXPECT_EQ(list.findChildByAttribute("name", "dup"), nullptr);
    EXPECT_EQ(list.findChildByNodeName("other"), nullptr);
}

TEST_F(ListLookups, followAdditionsAndReportedRenames)
{
    ASSERT_EQ(list.findChildByAttribute("name", "n7"), nodes[7]);
    // A miss comes first: if the list remembers it, adding the child has to undo that.
    ASSERT_EQ(list.findChildByNodeNameAndName("template", "late"), nullptr);
    UINode* late = named("template", "late");
    list.addChild(late);
    EXPECT_EQ(list.findChildByAttribute("name", "late"), late);
    EXPECT_EQ(list.findChildByNodeNameAndName("template", "late"), late);
    // A later child under a name already given does not take it.
    list.addChild(named("entry", "n7"));
    EXPECT_EQ(list.findChildByAttribute("name", "n7"), nodes[7]);

    // The attribute is stored first and reported afterwards, together with the old name, because
    // by then the node itself knows just the new one.
    nodes[7]->attributes()->storeValue("name", "renamed");
    list.onChildAttributeChange(nodes[7], "name", "n7");
    EXPECT_EQ(list.findChildByAttribute("name", "renamed"), nodes[7]);
    // Another child named n7 stands later in the list and may answer now; the check asks merely
    // that the renamed node does not.
    EXPECT_NE(list.findChildByAttribute("name", "n7"), nodes[7]);
    // Here the new name is already taken: position 9 becomes a second template "t" behind the one
    // at 5, which therefore stays the answer.
    nodes[9]->attributes()->storeValue("name", "t");
    list.onChildAttributeChange(nodes[9], "name", "n9");
    EXPECT_EQ(list.findChildByNodeNameAndName("template", "n9"), nullptr);
    EXPECT_EQ(list.findChildByNodeNameAndName("template", "t"), nodes[5]);
}

TEST_F(ListLookups, followTheOrderASortGives)
{
    // A third "dup" besides those at 3 and 12, so the sort has three equal names to arrange.
    list.addChild(named("entry", "dup"));
    ASSERT_EQ(list.findChildByAttribute("name", "dup"), nodes[3]);
    list.sortByName();
    // The expected node is read off the list after the sort, so the test holds whichever of the
    // equal names the sort puts first.
    UINode* firstInOrder = nullptr;
    for (UINode* child : list) {
        // Dereferenced without a check, as each child in this test was made with a name.
        if (*child->nameAttribute() == "dup") {
            firstInOrder = child;
            break;
        }
    }
    EXPECT_EQ(list.findChildByAttribute("name", "dup"), firstInOrder);
}

class DescriptionLookups : public UIDescTest {};

// Fonts "f0".."f19", two of them "x" (sizes 11 and 22).
std::string fontsWithADuplicate()
{
    // The sizes tell the two fonts named "x" apart, 11 at position 4 and 22 at position 14. As
    // these two positions are renamed, there is no f4 or f14.
    return "<fonts>" + repeat(20, [](int i) {
               const std::string name = i == 4 || i == 14 ? "x" : "f" + std::to_string(i);
               return "<font name=\"" + name + "\" font-name=\"Arial\" size=\"" + std::to_string(i == 4 ? 11 : i == 14 ? 22 : 10) +
                      "\"/>";
           }) + "</fonts>";
}

TEST_F(DescriptionLookups, entriesFollowEdits)
{
    auto description = loadXml(fontsWithADuplicate());
    ASSERT_TRUE(description);
    ASSERT_TRUE(description->fontByName("x"));
    EXPECT_EQ(description->fontByName("x")->getSize(), 11.);
    // Takes away one entry, the first of that name, so the font of size 22 answers next.
    description->removeFont("x");
    ASSERT_TRUE(description->fontByName("x"));
    EXPECT_EQ(description->fontByName("x")->getSize(), 22.);
    description->changeFontName("f7", "seven");
    EXPECT_TRUE(description->hasFont("seven"));
    EXPECT_FALSE(description->hasFont("f7"));
    auto font = adoptNew<CFontDesc>("Arial", 33.);
    // No entry has this name yet, so the change adds one.
    description->changeFont("added", font);
    ASSERT_TRUE(description->fontByName("added"));
    EXPECT_EQ(description->fontByName("added")->getSize(), 33.);
    description->removeFont("added");
    EXPECT_FALSE(description->hasFont("added"));
}

TEST_F(DescriptionLookups, templatesFollowTheRootsChildren)
{
    // The last template repeats the name t3 with another class, and the class then shows which of
    // the two answered.
    auto description = loadXml(
        repeat(20, [](int i) { return "<template name=\"t" + std::to_string(i) + "\" class=\"CView\"/>"; }) +
        "<template name=\"t3\" class=\"CViewContainer\"/>");
    ASSERT_TRUE(description);
    UIDescList& root = description->rootNode()->children();
    const UIAttributes* first = description->findTemplateAttributes("t3");
    ASSERT_TRUE(first);
    EXPECT_EQ(*first->findValue("class"), "CView");
    for (UINode* child : root) {
        // Attributes are compared by address, since two templates share the name. The loop ends
        // right after the removal because the list it walks has changed, and first is not read
        // again.
        if (child->attributes() == first) {
            root.removeChild(child);
            break;
        }
    }
    const UIAttributes* second = description->findTemplateAttributes("t3");
    ASSERT_TRUE(second);
    EXPECT_EQ(*second->findValue("class"), "CViewContainer");
    // Asked while still absent, then added through the root's list and not through the
    // description, which has to find it all the same.
    EXPECT_FALSE(description->findTemplateAttributes("late"));
    root.addChild(named("template", "late"));
    EXPECT_TRUE(description->findTemplateAttributes("late"));
}

TEST_F(DescriptionLookups, sectionsFollowTheRootsChildren)
{
    auto description = loadXml(
        repeat(20, [](int i) { return "<template name=\"t" + std::to_string(i) + "\" class=\"CView\"/>"; }) +
        "<colors><color name=\"red\" rgba=\"#ff0000ff\"/></colors>");
    ASSERT_TRUE(description);
    UIDescList& root = description->rootNode()->children();
    // Puts the section to use once before it is taken out of the root.
    ASSERT_TRUE(description->hasColor("red"));
    root.removeChild(root.findChildByNodeName("colors"));
    EXPECT_FALSE(description->hasColor("red"));
    // The lookup made a new, empty section at the end.
    const UINode* made = root.findChildByNodeName("colors");
    ASSERT_TRUE(made);
    EXPECT_EQ(*(root.end() - 1), made);
    EXPECT_TRUE(made->children().empty());
}

TEST_F(DescriptionLookups, variablesFollowTheRememberedSection)
{
    // Each value repeats the name its entry was loaded with, so "e5 text" still identifies the
    // entry after the rename.
    auto description = loadXml(sectionOf("variables", 20, [](auto& e) {
        return "<var name=\"" + e + "\" value=\"" + e + " text\"/>";
    }));
    ASSERT_TRUE(description);
    UIDescList& root = description->rootNode()->children();
    // A second owner for the section, which is taken out of the root below and whose children are
    // still read after that.
    SharedPointer<UINode> variables(root.findChildByNodeName("variables"));
    ASSERT_TRUE(variables);
    std::string text;
    ASSERT_TRUE(description->variableText("e5", text));
    EXPECT_EQ(text, "e5 text");
    // Found at the first lookup, the section stays the one asked, even out of the tree.
    root.removeChild(variables.get());
    EXPECT_TRUE(description->variableText("e5", text));
    UINode* e5 = variables->children().findChildByAttribute("name", "e5");
    ASSERT_TRUE(e5);
    e5->attributes()->storeValue("name", "five");
    // The rename is reported through the section, with the old name, once the new one is stored.
    variables->notifyChildAttributeChange(e5, "name", "e5");
    EXPECT_FALSE(description->variableText("e5", text));
    ASSERT_TRUE(description->variableText("five", text));
    EXPECT_EQ(text, "e5 text");
    variables->children().removeChild(e5);
    EXPECT_FALSE(description->variableText("five", text));
}

// Bitmaps "e0", "e1", ..., each with its variant "e<i>#2x".
std::string bitmapsWithVariants(int count)
{
    // Each step writes two entries, base then variant, so a count of 200 gives 400 children.
    return sectionOf("bitmaps", count, [](auto& e) {
        return "<bitmap name=\"" + e + "\" path=\"one.png\"/><bitmap name=\"" + e + "#2x\" path=\"two#2x.png\"/>";
    });
}

TEST_F(DescriptionLookups, scaledVariantsAreFoundWithoutAWalkPerBitmap)
{
    constexpr int kBitmaps = 200;
    platform().addBitmapResource("one.png", CPoint(10, 10));
    platform().addBitmapResource("two#2x.png", CPoint(20, 20));
    auto description = loadXml(bitmapsWithVariants(kBitmaps));
    ASSERT_TRUE(description);
    const UIDescList& root = description->rootNode()->children();
    const UIDescList& bitmaps = root.findChildByNodeName("bitmaps")->children();
    const uint64_t before = bitmaps.lookupVisits();
    for (int i = 0; i < kBitmaps; ++i) {
        CBitmap* bitmap = description->bitmapByName(entryName(i));
        ASSERT_TRUE(bitmap);
        // A factor of 2 proves that the variant was attached; with the base alone the best match
        // would have factor 1.
        const auto best = bitmap->getBestPlatformBitmapForScaleFactor(2.);
        ASSERT_TRUE(best);
        EXPECT_EQ(best->getScaleFactor(), 2.);
    }
    // The index of scaled variants has a counter of its own, added here so that work moved from
    // the list into that index still counts.
    const uint64_t looked = bitmaps.lookupVisits() - before +
                            UIDescriptionTestAccess::state(*description).scaledVariants.visits();
    // The bound is 1600 for 200 bitmaps. One walk through the 400 entries for each bitmap would
    // come to 80000.
    EXPECT_LE(looked, 8u * kBitmaps) << looked << " entries looked at for " << kBitmaps << " bitmaps";
}

TEST_F(DescriptionLookups, scaledVariantsFollowEdits)
{
    platform().addBitmapResource("one.png", CPoint(10, 10));
    platform().addBitmapResource("two#2x.png", CPoint(20, 20));
    auto description = loadXml(bitmapsWithVariants(10));
    ASSERT_TRUE(description);
    // Using one bitmap first means that the edits below meet whatever is already remembered about
    // variants.
    ASSERT_TRUE(description->bitmapByName("e0"));
    // Base and variant are both added before the base is first used, so that first use has to find
    // the new variant.
    description->changeBitmap("late", "one.png", std::nullopt);
    description->changeBitmap("late#2x", "two#2x.png", std::nullopt);
    CBitmap* late = description->bitmapByName("late");
    ASSERT_TRUE(late);
    ASSERT_TRUE(late->getBestPlatformBitmapForScaleFactor(2.));
    EXPECT_EQ(late->getBestPlatformBitmapForScaleFactor(2.)->getScaleFactor(), 2.);
    // A variant renamed away before its base is first used is no longer one.
    description->changeBitmapName("e1#2x", "other#2x");
    CBitmap* e1 = description->bitmapByName("e1");
    ASSERT_TRUE(e1);
    EXPECT_EQ(e1->getBestPlatformBitmapForScaleFactor(2.)->getScaleFactor(), 1.);
}

// Counts the names its gradient lists hand out: the entries such a list looked at.
class GradientListCounting : public UIDescription {
public:
    using UIDescription::UIDescription;

    // The list may already hold names when it is passed in, so its growth is counted and not its
    // size.
    void collectGradientNames(UIDescriptionNameList& names) const override
    {
        const size_t before = names.size();
        UIDescription::collectGradientNames(names);
        listed += names.size() - before;
    }

    // Raised from a const method, hence mutable.
    mutable uint64_t listed{0};
};

std::string gradientEntries(int count)
{
    // The entries have the same two stops throughout, so their gradients differ by address and
    // name but not by content.
    return sectionOf("gradients", count, [](auto& e) {
        return "<gradient name=\"" + e +
               "\"><color-stop start=\"0\" rgba=\"#000000ff\"/><color-stop start=\"1\" rgba=\"#ffffffff\"/></gradient>";
    });
}

// The template "Main" of count gradient views that name no gradient of their own.
std::string gradientViews(int count)
{
    return "<template name=\"Main\" class=\"CViewContainer\" size=\"100, 100\">" +
           repeat(count, [](int) { return std::string("<view class=\"CGradientView\"/>"); }) + "</template>";
}

CGradient* firstListedGradient(const UIDescription& description)
{
    UIDescriptionNameList names;
    // The qualified call goes past an override, so this listing is not added to the count of
    // GradientListCounting.
    description.UIDescription::collectGradientNames(names);
    return names.empty() ? nullptr : description.gradientByName(*names.front());
}

// The view is released on return, so the result is a borrowed pointer that the tests merely
// compare. Null stands for no container, no child, a first child of another type, or a gradient
// view without a gradient.
CGradient* gradientOfANewView(const UIDescription& description)
{
    const auto view = SharedPointer<CView>::adopt(description.createView("Main", nullptr));
    auto* container = dynamic_cast<CViewContainer*>(view.get());
    if (!container || container->getChildren().empty())
        return nullptr;
    auto* first = dynamic_cast<CGradientView*>(container->getChildren().front().get());
    return first ? first->getGradient() : nullptr;
}

TEST_F(DescriptionLookups, gradientViewsTakeTheFirstGradientWithoutAWalkEach)
{
    constexpr int kCount = 400;
    auto description = loadXml<GradientListCounting>(gradientEntries(kCount) + gradientViews(kCount));
    ASSERT_TRUE(description);
    const UIDescList& root = description->rootNode()->children();
    const UIDescList& gradients = root.findChildByNodeName("gradients")->children();
    // The sum covers lookups in the section, names listed through the override and visits of the
    // first-gradient index, so a walk by any of these routes shows.
    const uint64_t before = gradients.lookupVisits() + description->listed +
                            UIDescriptionTestAccess::state(*description).firstGradient.visits();
    const auto view = SharedPointer<CView>::adopt(description->createView("Main", nullptr));
    auto* container = dynamic_cast<CViewContainer*>(view.get());
    ASSERT_TRUE(container);
    // Checked first, because a template that made too few views would meet the bound for nothing.
    ASSERT_EQ(container->getChildren().size(), static_cast<size_t>(kCount));
    CGradient* first = description->gradientByName(entryName(0));
    ASSERT_TRUE(first);
    for (const auto& child : container->getChildren()) {
        auto* gradientView = dynamic_cast<CGradientView*>(child.get());
        ASSERT_TRUE(gradientView);
        // Compared by address, since the stops are equal in every entry and would prove nothing.
        EXPECT_EQ(gradientView->getGradient(), first);
    }
    const uint64_t looked = gradients.lookupVisits() + description->listed +
                            UIDescriptionTestAccess::state(*description).firstGradient.visits() - before;
    // The bound is 3200 for 400 views; listing the 400 names once for each view would be 160000.
    EXPECT_LE(looked, 8u * kCount) << looked << " entries looked at for " << kCount << " gradient views";
}

// gradientEntries brings its own opening tag, which is cut off so that the twenty named gradients
// follow the unnamed one in the same section.
TEST_F(DescriptionLookups, theFirstGradientFollowsEdits)
{
    // An unnamed gradient stands before the first named one.
    auto description = loadXml("<gradients><gradient><color-stop start=\"0\" rgba=\"#000000ff\"/>"
                               "<color-stop start=\"1\" rgba=\"#ffffffff\"/></gradient>" +
                               gradientEntries(20).substr(std::string("<gradients>").size()) + gradientViews(1));
    ASSERT_TRUE(description);
    // The edits build on each other, and the first does nothing, so the loaded state is checked
    // too. With names in byte order the front one goes e0, a, e0, e1, 0, e10: digits sort before
    // letters, and e10 before e2.
    const std::vector<std::function<void(UIDescription&)>> edits{
        [](UIDescription&) {},
        // Kept in name order: "a" goes before "e0".
        [](UIDescription& d) {
            const auto gradient = CGradient::create(0., 1., CColor(1, 2, 3), CColor(4, 5, 6));
            d.changeGradient("a", gradient.get());
        },
        [](UIDescription& d) { d.removeGradient("a"); },
        [](UIDescription& d) { d.changeGradientName("e0", "z"); },
        [](UIDescription& d) { d.changeGradientName("e1", "0"); },
        [](UIDescription& d) { d.removeGradient("0"); },
    };
    for (size_t i = 0; i < edits.size(); ++i) {
        edits[i](*description);
        SCOPED_TRACE("after edit " + std::to_string(i));
        UIDescriptionNameList names;
        description->collectGradientNames(names);
        ASSERT_FALSE(names.empty());
        // Pointers are compared, so both have to lead to the same stored string and not just to
        // equal text.
        EXPECT_EQ(description->firstGradientName(), names.front()) << *names.front();
        CGradient* expected = firstListedGradient(*description);
        ASSERT_TRUE(expected);
        EXPECT_EQ(gradientOfANewView(*description), expected);
    }
    // Some of these names are already gone: e0 and e1 through the edits, z after the first round.
    // Removing an absent name must change nothing.
    for (int i = 0; i < 20; ++i) {
        description->removeGradient(entryName(i));
        description->removeGradient("z");
    }
    // The unnamed gradient does not count as the first. Without named ones there is no first name,
    // and a view that names no gradient gets none.
    EXPECT_EQ(firstListedGradient(*description), nullptr);
    EXPECT_EQ(description->firstGradientName(), nullptr);
    EXPECT_EQ(gradientOfANewView(*description), nullptr);
}

} // namespace
} // namespace LYRGUI::TestPlatform
