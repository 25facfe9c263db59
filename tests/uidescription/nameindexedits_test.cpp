// Entries found by name through edits: a name stored in an entry's own attributes,
// removals among entries of one name, and edits that add, rename and remove entries,
// against the order a stable sort by name gives and the first in that order; what
// each edit costs in children looked at, at any size.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "lyrgui/lib/cfontdesc.h"
#include "lyrgui/lib/cgradient.h"
#include "lyrgui/lib/cgradientview.h"
#include "lyrgui/lib/cviewcontainer.h"
#include "lyrgui/uidescription/contentproviders.h"
#include "lyrgui/uidescription/detail/uinode.h"
#include "lyrgui/uidescription/detail/uidescriptionimpl.h"
#include "lyrgui/uidescription/detail/uigradientnode.h"
#include "lyrgui/uidescription/uidescription.h"
#include "lyrgui/uidescription/viewcreator/uiviewcreator.h"
#include "tests/uidescription/documentbuilder.h"
#include "tests/uidescription/documenttext.h"
#include "tests/uidescription/uidtestplatform.h"

namespace LYRGUI::TestPlatform {
namespace {

using Detail::UIDescList;
using Detail::UINode;

// The section has to exist, as the found node is used without a check. The call is itself a lookup
// in the root's list, so tests that count visits take the reference before their first reading.
const UIDescList& sectionList(const UIDescription& description, const char* section)
{
    return description.rootNode()->children().findChildByNodeName(section)->children();
}

class NameIndexEdits : public UIDescTest {};

TEST_F(NameIndexEdits, aCustomSetRenamedThroughItsAttributesIsFoundByItsNewName)
{
    // Several sizes, because a list keeps maps only when it has enough children; short and long
    // lists must answer alike.
    for (int count : {3, 9, 40}) {
        SCOPED_TRACE(std::to_string(count) + " sets");
        auto description = loadXml(
            "<custom>" + repeat(count, [](int i) { return "<attributes name=\"s" + std::to_string(i) + "\"/>"; }) +
            "</custom>");
        ASSERT_TRUE(description);
        // The last set, s2 of three, so that s0 stands before it in the later steps.
        const std::string old = "s" + std::to_string(count - 1);
        auto set = description->getCustomAttributes(old);
        ASSERT_TRUE(set);
        // The name goes straight into the set's attributes, with no call to the section or the
        // description. The lookups that follow have to take account of it by themselves.
        set->storeValue("name", "renamed");
        EXPECT_EQ(description->getCustomAttributes("renamed"), set);
        EXPECT_FALSE(description->getCustomAttributes(old));
        // With true, a set that is not found is made. Getting the same set back, with the size
        // unchanged, shows that the new name was really found.
        EXPECT_EQ(description->getCustomAttributes("renamed", true), set);
        EXPECT_EQ(sectionList(*description, "custom").size(), static_cast<size_t>(count));
        // Another set may take the old name; removing the name leaves the set unnamed.
        ASSERT_TRUE(description->getCustomAttributes(old, true));
        EXPECT_NE(description->getCustomAttributes(old), set);
        set->removeValue("name");
        EXPECT_FALSE(description->getCustomAttributes("renamed"));
        // Now two sets are called s0: this one and the one at the front since loading.
        set->storeValue("name", "s0");
        // The set standing first keeps the name.
        EXPECT_NE(description->getCustomAttributes("s0"), set);
        // When the front set gives up the name, the later one has to take over although nothing
        // was done to it.
        description->getCustomAttributes("s0")->storeValue("name", "first");
        EXPECT_EQ(description->getCustomAttributes("s0"), set);
        // One more than was loaded: asking for the old name with true was the one request that had
        // to make a set.
        EXPECT_EQ(sectionList(*description, "custom").size(), static_cast<size_t>(count + 1));
    }
}

// A section of count entries e0, e1, ..., where the entries at the given places are
// all named X; the entry's body says which one it is.
struct DuplicateKind {
    const char* what;
    const char* section;
    // which is written into the entry's value and read back by found, so entries of equal name can
    // still be told apart.
    std::function<std::string(const std::string& name, int which)> entry;
    // Which of the X entries the description finds, or -1 for none.
    std::function<int(UIDescription&)> found;
    // Removes one entry named X, not all of them; the test relies on this to step from one to the
    // next.
    std::function<void(UIDescription&)> removeX;
};

const std::vector<DuplicateKind> kDuplicateKinds{
    {"colours", "colors",
     [](const std::string& name, int which) {
         // Room for nine characters and the closing zero: 12 gives #00000cff. The numbers go up to
         // 40, which is 28 in hexadecimal, so two digits are enough.
         char rgba[10];
         snprintf(rgba, sizeof rgba, "#0000%02xff", which);
         return "<color name=\"" + name + "\" rgba=\"" + rgba + "\"/>";
     },
     [](UIDescription& d) {
         CColor color;
         // The blue channel is the entry's number. Numbers start at 1, so neither 0 nor -1 can be
         // mistaken for an entry.
         return d.colorByName("X", color) ? color.blue : -1;
     },
     [](UIDescription& d) { d.removeColor("X"); }},
    {"control tags", "control-tags",
     [](const std::string& name, int which) {
         return "<control-tag name=\"" + name + "\" tag=\"" + std::to_string(which) + "\"/>";
     },
     [](UIDescription& d) { return d.hasControlTag("X") ? d.controlTagByName("X") : -1; },
     [](UIDescription& d) { d.removeControlTag("X"); }},
    {"bitmaps", "bitmaps",
     [](const std::string& name, int which) {
         return "<bitmap name=\"" + name + "\" path=\"" + std::to_string(which) + ".png\"/>";
     },
     [](UIDescription& d) {
         CBitmap* bitmap = d.bitmapByName("X");
         // stoi stops at the dot, so the path 7.png gives 7.
         return bitmap ? std::stoi(bitmap->getResourceDescription().u.name) : -1;
     },
     [](UIDescription& d) { d.removeBitmap("X"); }},
};

TEST_F(NameIndexEdits, removingOneOfSeveralEntriesOfANameLeavesTheNextFound)
{
    for (const DuplicateKind& kind : kDuplicateKinds) {
        for (int count : {4, 12, 40}) {
            SCOPED_TRACE(std::string(kind.what) + ", " + std::to_string(count) + " entries");
            // For 4 entries the places are 1, 2 and 3, side by side; for 12 they are 1, 6 and 11,
            // with other names between them.
            const std::vector<int> places{1, count / 2, count - 1};
            auto description = loadXml(std::string("<") + kind.section + ">" + repeat(count, [&](int i) {
                                           const bool x = std::find(places.begin(), places.end(), i) != places.end();
                                           return kind.entry(x ? "X" : "e" + std::to_string(i), i + 1);
                                       }) + "</" + kind.section + ">");
            ASSERT_TRUE(description);
            // Each removal takes the first X, so the answers pass through the places in order:
            // with 4 entries 2, 3, 4 and then -1.
            for (int place : places) {
                EXPECT_EQ(kind.found(*description), place + 1);
                kind.removeX(*description);
            }
            EXPECT_EQ(kind.found(*description), -1);
            // The colours section holds ten entries besides the document's own, which are taken
            // off first. Of 12 entries 9 must be left, so a removal that took a second X or a
            // neighbour would show.
            EXPECT_EQ(sectionList(*description, kind.section).size() - (kind.section == std::string("colors") ? 10 : 0),
                      static_cast<size_t>(count) - places.size());
        }
    }
}

// Named children first, by name as bytes; the order among equal names kept.
std::vector<UINode*> stableSorted(std::vector<UINode*> children)
{
    // stable_sort needs a strict order: a named child goes before an unnamed one, and of two
    // unnamed ones neither goes first, so they keep their places. Strings compare by bytes, which
    // puts c10 before c2.
    std::stable_sort(children.begin(), children.end(), [](const UINode* a, const UINode* b) {
        const std::string* nameA = a->nameAttribute();
        const std::string* nameB = b->nameAttribute();
        return nameA && (!nameB || *nameA < *nameB);
    });
    return children;
}

// The plain walk that the list's own lookup is held against. Unnamed children are passed over, and
// null means that no child has the name.
UINode* firstNamed(const std::vector<UINode*>& children, const std::string& name)
{
    for (UINode* child : children)
        if (const std::string* childName = child->nameAttribute(); childName && *childName == name)
            return child;
    return nullptr;
}

// Random edits of the colours, each checked against the model: the children in the
// order a stable sort gives after the edit, and each name found as the first in it.
void editAgainstTheModel(UIDescription& description, unsigned seed, int edits)
{
    const UIDescList& colors = sectionList(description, "colors");
    // The model holds the section's own nodes, not copies. A rename made by the description is
    // therefore seen here at once, and just membership and order have to be followed.
    std::vector<UINode*> model(colors.begin(), colors.end());
    // mt19937 gives the same numbers for the same seed everywhere, and taking remainders avoids
    // the library's distributions, whose results may differ, so a failing edit can be repeated.
    std::mt19937 random(seed);
    const auto someName = [&] { return "c" + std::to_string(random() % 30); };
    for (int edit = 0; edit < edits; ++edit) {
        const std::string name = someName();
        switch (random() % 4) {
        case 0:
        case 1: {
            // Asked before the change, after which the name exists either way. A name already
            // present just gets another colour, and the order must then stay as it was, even in an
            // unsorted section.
            const bool existing = firstNamed(model, name) != nullptr;
            description.changeColor(name, CColor(1, 2, 3));
            if (!existing) {
                // The new node is the one the model does not hold yet; it is appended and then
                // sorted into its place.
                for (UINode* child : colors)
                    if (std::find(model.begin(), model.end(), child) == model.end())
                        model.push_back(child);
                model = stableSorted(model);
            }
            break;
        }
        case 2: {
            const std::string newName = someName();
            // Asked while the node still has its old name. Renaming an absent colour must not sort
            // the section, so the model is left alone in that case.
            const bool existing = firstNamed(model, name) != nullptr;
            description.changeColorName(name, newName);
            if (existing)
                model = stableSorted(model);
            break;
        }
        default:
            // The node leaves the model before the description removes it, because firstNamed
            // reads the names of the model's nodes and this one may not outlive the removal.
            if (UINode* child = firstNamed(model, name))
                model.erase(std::find(model.begin(), model.end(), child));
            description.removeColor(name);
        }
        // Nodes are compared by address and in order, so two entries of one name that changed
        // places are noticed as well.
        ASSERT_EQ(std::vector<UINode*>(colors.begin(), colors.end()), model) << "after edit " << edit;
        // Every name an edit can draw is asked for, absent ones too, for which both sides give
        // null.
        for (int i = 0; i < 30; ++i) {
            const std::string each = "c" + std::to_string(i);
            ASSERT_EQ(colors.findChildByName(each), firstNamed(model, each)) << each << " after edit " << edit;
        }
    }
}

TEST_F(NameIndexEdits, editsKeepTheOrderOfAStableSortAndFindTheFirstInIt)
{
    for (int count : {5, 40}) {
        for (bool sorted : {true, false}) {
            SCOPED_TRACE(std::to_string(count) + (sorted ? " sorted" : " unsorted") + " colours");
            // Names from c0 to c29, several entries to some, in order or not.
            std::vector<int> numbers;
            // 7 and 30 share no factor, so the first thirty numbers differ: 0, 7, 14, 21, 28, 5
            // and so on. With 40 entries the last ten repeat the first ten, which gives ten names
            // two entries each; with 5 there are no repeats.
            for (int i = 0; i < count; ++i)
                numbers.push_back((i * 7) % 30);
            // Sorted as text, to match names compared by bytes: 14 comes before 7.
            if (sorted)
                std::sort(numbers.begin(), numbers.end(),
                          [](int a, int b) { return std::to_string(a) < std::to_string(b); });
            // The three seeds work on this one description in turn, so each run starts from what
            // the one before left behind.
            auto description = loadXml("<colors>" + repeat(count, [&](int i) {
                                           return "<color name=\"c" + std::to_string(numbers[static_cast<size_t>(i)]) +
                                                  "\" rgba=\"#000000ff\"/>";
                                       }) + "</colors>");
            ASSERT_TRUE(description);
            // The built-in colours stand after the document's own, out of order.
            for (unsigned seed = 1; seed <= 3; ++seed)
                editAgainstTheModel(*description, seed, 150);
        }
    }
}

// Each add, rename and remove looks at a few children, however many the section has.
struct AddKind {
    const char* what;
    const char* section;
    std::function<std::string(int count)> body;
    // Adds an entry unless the name is already there. The test uses both cases: a0 exists in each
    // section, the b names do not.
    std::function<void(UIDescription&, const std::string& name)> add;
};

// rest holds the attributes after the name and may be empty. The entries are a0, a1 and so on, so
// the b and z names used by the edits sort behind them.
std::string named(const char* section, const char* element, int count, const char* rest)
{
    return std::string("<") + section + ">" + repeat(count, [&](int i) {
               return std::string("<") + element + " name=\"a" + std::to_string(i) + "\" " + rest + "/>";
           }) + "</" + section + ">";
}

// Custom sets are added by asking for them with true, the other kinds by a change method given an
// unknown name.
const std::vector<AddKind> kAddKinds{
    {"colours", "colors", [](int n) { return named("colors", "color", n, "rgba=\"#102030ff\""); },
     [](UIDescription& d, const std::string& name) { d.changeColor(name, CColor(1, 2, 3)); }},
    {"fonts", "fonts", [](int n) { return named("fonts", "font", n, "font-name=\"Arial\""); },
     [](UIDescription& d, const std::string& name) { d.changeFont(name, adoptNew<CFontDesc>("Arial", 12.)); }},
    {"gradients", "gradients",
     [](int n) { return named("gradients", "gradient", n, ""); },
     [](UIDescription& d, const std::string& name) {
         d.changeGradient(name, CGradient::create(0., 1., CColor(1, 2, 3), CColor(4, 5, 6)));
     }},
    {"control tags", "control-tags", [](int n) { return named("control-tags", "control-tag", n, "tag=\"1\""); },
     [](UIDescription& d, const std::string& name) { d.changeControlTag(name, "7", true); }},
    {"custom attribute sets", "custom", [](int n) { return named("custom", "attributes", n, ""); },
     [](UIDescription& d, const std::string& name) { d.getCustomAttributes(name, true); }},
};

TEST_F(NameIndexEdits, eachEditLooksAtAFewChildrenAtAnySize)
{
    constexpr int kEntries = 400;
    constexpr int kEdits = 100;
    for (const AddKind& kind : kAddKinds) {
        SCOPED_TRACE(kind.what);
        auto description = loadXml(kind.body(kEntries));
        ASSERT_TRUE(description);
        const UIDescList& section = sectionList(*description, kind.section);
        const UIDescList& root = description->rootNode()->children();
        // The built-in fonts and colours stand after the document's own.
        const size_t entries = section.size();
        // The first lookup makes the maps.
        kind.add(*description, "a0");
        uint64_t before = section.lookupVisits() + root.lookupVisits();
        // 37 and 100 share no factor, so b0, b37, b74, b11 and so on brings each of the hundred
        // names once and out of order. New entries thus have to be placed between earlier ones and
        // not just behind them.
        for (int i = 0; i < kEdits; ++i)
            kind.add(*description, "b" + std::to_string(i * 37 % kEdits));
        uint64_t looked = section.lookupVisits() + root.lookupVisits() - before;
        // The bound is 4000 for 100 adds. Looking at 400 children for each would be 40000.
        EXPECT_LE(looked, 40u * kEdits) << looked << " children looked at for " << kEdits << " adds";
        // The a0 asked for before counting already existed, so the growth comes from the hundred b
        // names alone.
        ASSERT_EQ(section.size(), entries + kEdits);
        for (int i = 0; i < kEdits; ++i)
            ASSERT_TRUE(section.findChildByName("b" + std::to_string(i))) << i;
        // Renames and removals are not tried for custom sets, so their row ends here.
        if (kind.section == std::string("custom"))
            continue;

        before = section.lookupVisits() + root.lookupVisits();
        // The z in front moves each entry behind the remaining b names: b0 becomes zb0.
        for (int i = 0; i < kEdits; ++i) {
            const std::string name = "b" + std::to_string(i);
            if (kind.section == std::string("colors"))
                description->changeColorName(name, "z" + name);
            else if (kind.section == std::string("fonts"))
                description->changeFontName(name, "z" + name);
            else if (kind.section == std::string("gradients"))
                description->changeGradientName(name, "z" + name);
            else
                description->changeControlTagName(name, "z" + name);
        }
        // Removal goes by the new names, so it succeeds only if lookups followed the renames; an
        // entry left over shows in the final size.
        for (int i = 0; i < kEdits; ++i) {
            const std::string name = "zb" + std::to_string(i);
            if (kind.section == std::string("colors"))
                description->removeColor(name);
            else if (kind.section == std::string("fonts"))
                description->removeFont(name);
            else if (kind.section == std::string("gradients"))
                description->removeGradient(name);
            else
                description->removeControlTag(name);
        }
        looked = section.lookupVisits() + root.lookupVisits() - before;
        // The bound is 8000 for 200 edits, again 40 each, where a walk through 400 children per
        // edit would be 80000.
        EXPECT_LE(looked, 80u * kEdits) << looked << " children looked at for " << 2 * kEdits << " renames and removals";
        EXPECT_EQ(section.size(), entries);
    }
}

// The template "Main" of count gradient views in the two-colour form, each with colours
// of its own.
std::string twoColourGradientViews(int count)
{
    // The gradients section starts out empty, so the entries counted later were made for the
    // views.
    return "<gradients/><template name=\"Main\" class=\"CViewContainer\" size=\"100, 100\">" +
           repeat(count, [](int i) {
               char colors[128];
               // For i = 1 the colours are #000001ff and #fffffeff. No two views have the same
               // pair, so none can share a gradient made for another. The text is 63 characters
               // long, well within the buffer.
               snprintf(colors, sizeof colors, "gradient-start-color=\"#%06xff\" gradient-end-color=\"#%06xff\"", i,
                        0xffffff - i);
               return std::string("<view class=\"CGradientView\" ") + colors +
                      " gradient-start-color-offset=\"0\" gradient-end-color-offset=\"0\"/>";
           }) +
           "</template>";
}

TEST_F(NameIndexEdits, twoColourGradientViewsLookAtAFewEntriesEach)
{
    constexpr int kViews = 300;
    auto description = loadXml(twoColourGradientViews(kViews));
    ASSERT_TRUE(description);
    const UIDescList& root = description->rootNode()->children();
    const UIDescList& gradients = sectionList(*description, "gradients");
    const auto& state = UIDescriptionTestAccess::state(*description);
    // Summed afresh at each call over both lists and both gradient indexes, so work moved from one
    // to another still counts.
    const auto looked = [&] {
        return root.lookupVisits() + gradients.lookupVisits() + state.firstGradient.visits() +
               state.gradientNames.visits();
    };
    const uint64_t before = looked();
    const auto view = SharedPointer<CView>::adopt(description->createView("Main", nullptr));
    auto* container = dynamic_cast<CViewContainer*>(view.get());
    ASSERT_TRUE(container);
    ASSERT_EQ(container->getChildren().size(), static_cast<size_t>(kViews));
    // The bound is 18000 for 300 views. The section grows as views are made, so one walk per view
    // would already be 1 + 2 + ... + 300 = 45150.
    EXPECT_LE(looked() - before, 60u * kViews) << looked() - before << " entries looked at for " << kViews << " views";
    ASSERT_EQ(gradients.size(), static_cast<size_t>(kViews));
    // Each view names its own gradient, under the next free name.
    int i = 0;
    for (const auto& child : container->getChildren()) {
        auto* gradientView = dynamic_cast<CGradientView*>(child.get());
        ASSERT_TRUE(gradientView && gradientView->getGradient());
        const char* name = description->nameOfGradient(gradientView->getGradient());
        ASSERT_TRUE(name);
        // Suffixes begin at 2, so in the template's order the views get GradientView, GradientView
        // 2, GradientView 3 and so on.
        EXPECT_EQ(std::string(name), i == 0 ? std::string("GradientView") : "GradientView " + std::to_string(i + 1));
        ++i;
    }
}

// What the walk in order gives: the first gradient entry whose gradient is this one or
// has equal stops.
const char* walkedName(const UIDescription& description, const CGradient& gradient)
{
    for (UINode* child : sectionList(description, "gradients")) {
        // The cast gives null for a child that is not a gradient node; it is skipped just like an
        // entry without a gradient.
        auto* entry = dynamic_cast<Detail::UIGradientNode*>(child);
        CGradient* own = entry ? entry->gradient() : nullptr;
        // The same object matches without a look at its stops; another object matches if its stops
        // are equal.
        if (!own || (own != &gradient && own->getColorStops() != gradient.getColorStops()))
            continue;
        // The first match settles the answer even if it has no name: null is returned then, and
        // later entries with equal stops are not tried.
        const std::string* name = entry->nameAttribute();
        return name ? name->c_str() : nullptr;
    }
    return nullptr;
}

std::string firstFreeName(const UIDescription& description, const std::string& base)
{
    // Tries the base, then the base with 2, 3 and so on, up to the first name that finds no
    // gradient. A gap left by a removal is therefore used again.
    std::string name = base;
    for (int suffix = 2; description.gradientByName(name); ++suffix)
        name = base + " " + std::to_string(suffix);
    return name;
}

TEST_F(NameIndexEdits, aGradientChangedInPlaceKeepsItsNameAndMayTakeAnEarlierOnes)
{
    // The digits 10 to 21 are read as hexadecimal, so the twelve start colours differ and no two
    // entries are equal as loaded.
    auto description = loadXml("<gradients>" + repeat(12, [](int i) {
                                   return "<gradient name=\"g " + std::to_string(i + 1) + "\"><color-stop start=\"0\" rgba=\"#0000" +
                                          std::to_string(10 + i) + "ff\"/><color-stop start=\"1\" rgba=\"#ffffffff\"/></gradient>";
                               }) + "</gradients>");
    ASSERT_TRUE(description);
    CGradient* eighth = description->gradientByName("g 8");
    CGradient* third = description->gradientByName("g 3");
    ASSERT_TRUE(eighth && third);
    // Indexed first, then changed: the name is still the entry's own.
    ASSERT_STREQ(description->nameOfGradient(eighth), "g 8");
    // The stop goes into the gradient itself, with no call to the description, so whatever was
    // indexed by its former stops is out of date.
    eighth->addColorStop(0.5, CColor(1, 2, 3));
    EXPECT_STREQ(description->nameOfGradient(eighth), "g 8");
    // The third one made equal to the eighth: the first of the two in order answers.
    third->addColorStop(0.5, CColor(1, 2, 3));
    // A separate object with the third gradient's stops: it is in no entry, so just a comparison
    // of stops can lead from it to a name.
    auto copy = CGradient::create(third->getColorStops());
    ASSERT_TRUE(copy);
    EXPECT_STREQ(description->nameOfGradient(copy), "g 3");
    EXPECT_STREQ(description->nameOfGradient(third), "g 3");
    EXPECT_STREQ(description->nameOfGradient(eighth), walkedName(*description, *eighth));
}

// Start colours repeat every four entries: GradientView, GradientView 5 and GradientView 9 share
// theirs. One gradient can thus match several entries, and the edits decide which of them stands
// first.
TEST_F(NameIndexEdits, gradientNamesFollowEveryEdit)
{
    // Entries enough for the section's maps, some of equal stops.
    auto description = loadXml("<gradients>" + repeat(12, [](int i) {
                                   return "<gradient name=\"GradientView" + (i ? " " + std::to_string(i + 1) : "") +
                                          "\"><color-stop start=\"0\" rgba=\"#0000" + std::to_string(10 + i % 4) +
                                          "ff\"/><color-stop start=\"1\" rgba=\"#ffffffff\"/></gradient>";
                               }) + "</gradients>");
    ASSERT_TRUE(description);
    // Six gradients with blue from hexadecimal 10 to 15. The first four have start colours found
    // in the document, the last two do not.
    std::vector<SharedPointer<CGradient>> palette;
    for (int i = 0; i < 6; ++i)
        palette.push_back(CGradient::create(0., 1., CColor(0, 0, static_cast<uint8_t>(0x10 + i)), CColor(255, 255, 255)));
    std::mt19937 random(7);
    const auto someName = [&] {
        // 0 gives the plain base and 1 to 15 give the suffixes 2 to 16, so GradientView 1 is not
        // drawn. Twelve of these sixteen names exist at the start.
        const int n = static_cast<int>(random() % 16);
        return n == 0 ? std::string("GradientView") : "GradientView " + std::to_string(n + 1);
    };
    for (int edit = 0; edit < 400; ++edit) {
        // Drawn from a fixed set, so the same object can be given to the description again under
        // another name.
        SharedPointer<CGradient> gradient = palette[random() % palette.size()];
        switch (random() % 7) {
        case 0: {
            // A copy of equal stops, made anew as the creators make theirs.
            auto copy = CGradient::create(gradient->getColorStops());
            UIViewCreator::ensureGradientName(description, copy, "GradientView");
            break;
        }
        case 1: description->changeGradient(someName(), gradient); break;
        case 2: description->removeGradient(someName()); break;
        case 3: description->changeGradientName(someName(), someName()); break;
        // Unlike the copy above, this passes the palette's own object, which may have been given
        // to the description before.
        case 4: UIViewCreator::ensureGradientName(description, gradient, "GradientView"); break;
        case 5:
            // A gradient the description handed out, changed in place.
            if (CGradient* own = description->gradientByName(someName()))
                own->addColorStop(0.5, CColor(0, 0, static_cast<uint8_t>(0x10 + random() % 6)));
            break;
        // About one edit in 56 frees the platform resources, after which the names must come out
        // the same.
        default:
            if (random() % 8 == 0)
                description->freePlatformResources();
        }
        // Asked about are the palette's gradients, whether or not an entry has them, and each
        // gradient found at this moment under one of the sixteen names.
        std::vector<CGradient*> asked;
        for (const auto& each : palette)
            asked.push_back(each.get());
        for (int n = 0; n < 16; ++n)
            if (CGradient* own = description->gradientByName(n == 0 ? std::string("GradientView")
                                                                      : "GradientView " + std::to_string(n + 1)))
                asked.push_back(own);
        for (CGradient* each : asked) {
            // Worked out anew from the section for each gradient, so nothing remembered from
            // earlier edits can slip into the expectation.
            const char* expected = walkedName(*description, *each);
            const char* found = description->nameOfGradient(each);
            // Null becomes "-", which no entry here is called, so that both sides can be compared
            // and printed as strings.
            ASSERT_EQ(std::string(found ? found : "-"), std::string(expected ? expected : "-")) << "after edit " << edit;
        }
        // The name offered next has to agree with counting up from the base, which also shows that
        // names freed by removals and renames are offered again.
        ASSERT_EQ(description->unusedGradientName("GradientView"), firstFreeName(*description, "GradientView"))
            << "after edit " << edit;
    }
}

} // namespace
} // namespace LYRGUI::TestPlatform
