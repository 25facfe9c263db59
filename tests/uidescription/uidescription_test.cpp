// The description: sections made on lookup, entries both ways, built-in fonts and
// colours, scaled variants, bitmap filters, shared resources, custom attribute sets
// and focus drawing.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "lyrgui/lib/cfontdesc.h"
#include "lyrgui/lib/cview.h"
#include "lyrgui/lib/cgradient.h"
#include "lyrgui/uidescription/detail/uibitmapnode.h"
#include "lyrgui/uidescription/detail/uicolornode.h"
#include "lyrgui/uidescription/detail/uicontroltagnode.h"
#include "lyrgui/uidescription/detail/uifontnode.h"
#include "lyrgui/uidescription/detail/uigradientnode.h"
#include "lyrgui/uidescription/uibitmapfilters.h"
#include "lyrgui/uidescription/uidescription.h"
#include "tests/gui/support/testbitmap.h"
#include "tests/uidescription/documentbuilder.h"
#include "tests/uidescription/uidtestplatform.h"

namespace LYRGUI::TestPlatform {
namespace {

using namespace LYRGUI::Detail;

// Gives every test a fresh description and a separate, still unadopted root. Tests put their
// entries into the root first and call adopt() afterwards, because adoption is the step that adds
// the built-in entries and makes lookups answer.
class DescriptionTest : public UIDescTest {
protected:
    SharedPointer<UIDescription> description = adoptNew<UIDescription>(ResourceDescription("test.uidesc"));
    // The fixture keeps its own reference, so a test can go on inspecting and extending the tree
    // after the description has adopted it.
    SharedPointer<UINode> root = makeRoot();

    // ASSERT_TRUE leaves just this helper when it fails, not the calling test, which would carry
    // on with a description that has no root.
    void adopt() { ASSERT_TRUE(UIDescriptionTestAccess::adoptRoot(*description, root)); }
    // Lists the names in child order, so a comparison with it checks both which sections exist and
    // the order in which they were made.
    std::vector<std::string> sectionNames() const
    {
        std::vector<std::string> names;
        for (const UINode* child : root->children())
            names.push_back(child->name());
        return names;
    }
};

// Before a root is adopted, lookups answer with their "not found" value instead of failing: false,
// null or -1, and name lists stay empty. Built-in names are no exception, since their entries do
// not exist yet.
TEST_F(DescriptionTest, NothingBeforeARootAndOneRootOnly)
{
    UIDescriptionNameList names;
    description->collectFontNames(names);
    description->collectTemplateNames(names);
    EXPECT_TRUE(names.empty());
    CColor color(1, 2, 3, 4);
    EXPECT_FALSE(description->colorByName("~ RedCColor", color));
    // A failed colour lookup leaves the output argument as the caller set it.
    EXPECT_EQ(color, CColor(1, 2, 3, 4));
    EXPECT_EQ(description->bitmapByName("x"), nullptr);
    EXPECT_EQ(description->controlTagByName("x"), -1);
    EXPECT_FALSE(description->hasRootNode());
    EXPECT_EQ(description->rootNode(), nullptr);
    EXPECT_EQ(description->filePath(), "test.uidesc");
    EXPECT_STREQ(description->resourceDescription().u.name, description->filePath().c_str());
    adopt();
    // A second root is refused, and the check below makes sure that the first one is still in
    // place afterwards.
    EXPECT_FALSE(UIDescriptionTestAccess::adoptRoot(*description, makeRoot()));
    EXPECT_EQ(description->rootNode(), root);
}

// Asking for an entry in a section that does not exist adds an empty section to the document,
// although the lookup itself finds nothing.
TEST_F(DescriptionTest, LookupsMakeMissingSections)
{
    adopt();
    // These two are there before any lookup, because adoption creates them to hold the built-in
    // fonts and colours.
    EXPECT_EQ(sectionNames(), (std::vector<std::string>{"fonts", "colors"}));
    EXPECT_EQ(description->bitmapByName("knob"), nullptr);
    EXPECT_EQ(description->gradientByName("g"), nullptr);
    // The two failed lookups above appended their sections in the order of the calls.
    EXPECT_EQ(sectionNames(), (std::vector<std::string>{"fonts", "colors", "bitmaps", "gradients"}));
    EXPECT_TRUE(root->children().findChildByNodeName("bitmaps")->attributes()->empty());
}

// Adoption appends the built-ins after the entries already in the document, so name lists start
// with the document's own entries.
TEST_F(DescriptionTest, BuiltInsFollowTheDocumentsOwnEntries)
{
    addNode<UIFontNode>(section(*root, "fonts"), "font", {{"name", "Title"}, {"font-name", "Arial"}});
    addNode<UIColorNode>(section(*root, "colors"), "color", {{"name", "Ink"}, {"rgba", "#010203ff"}});
    adopt();
    UIDescriptionNameList fonts;
    description->collectFontNames(fonts);
    EXPECT_EQ(texts(fonts), (std::vector<std::string>{"Title", "~ SystemFont", "~ NormalFontVeryBig",
                                                      "~ NormalFontBig", "~ NormalFont", "~ NormalFontSmall",
                                                      "~ NormalFontSmaller", "~ NormalFontVerySmall",
                                                      "~ SymbolFont"}));
    UIDescriptionNameList colors;
    description->collectColorNames(colors);
    // One entry of the document plus ten built-in colours.
    EXPECT_EQ(colors.size(), 11u);
    EXPECT_EQ(*colors.front(), "Ink");
    EXPECT_EQ(*colors.back(), "~ TransparentCColor");
    // The comparison is by pointer: a built-in font entry hands out the shared standard font
    // object itself, not an equal copy.
    EXPECT_EQ(description->fontByName("~ SymbolFont"), getStandardFont(StandardFont::Symbol));
    // Looks at the first character of the font's name and no further.
    EXPECT_EQ(*description->fontByName("~ NormalFontBig")->getName().data(), 'A');
    // A built-in is an ordinary child node of its section, found by its name attribute like others
    // and told apart by isBuiltIn().
    UINode* builtin = section(*root, "fonts").children().findChildByAttribute("name", "~ NormalFontBig");
    EXPECT_TRUE(builtin->isBuiltIn());
    EXPECT_EQ(*builtin->attributes()->findValue("size"), "14");
    // The reverse lookup reaches built-in entries as well, and answers null for a null font.
    EXPECT_STREQ(description->nameOfFont(getStandardFont(StandardFont::Normal)), "~ NormalFont");
    EXPECT_EQ(description->nameOfFont(nullptr), nullptr);
}

// With shared resources set before the root arrives, adoption adds no built-ins and therefore no
// "fonts" or "colors" section. Setting them after adoption would be too late for this test, as the
// sections would already be there.
TEST_F(DescriptionTest, SharedResourcesSetBeforeLoadingAddNoBuiltIns)
{
    auto shared = adoptNew<UIDescription>(ResourceDescription("shared.uidesc"));
    ASSERT_TRUE(description->setSharedResources(shared));
    adopt();
    EXPECT_TRUE(root->children().empty());
}

// A name is looked up among the entries, and text of the form #rrggbb or #rrggbbaa is read
// directly as a colour. Anything else, such as a plain "red" or five digits, is refused.
TEST_F(DescriptionTest, ColoursByNameAndByText)
{
    addNode<UIColorNode>(section(*root, "colors"), "color", {{"name", "First"}, {"rgba", "#10203040"}});
    addNode<UIColorNode>(section(*root, "colors"), "color", {{"name", "Second"}, {"rgba", "#10203040"}});
    adopt();
    // The expected colour counts when ok is true; for a refused name the test expects the preset
    // value instead.
    struct Case {
        const char* name;
        bool ok;
        CColor color;
    };
    // In "#ff000080" the last pair is the alpha, 0x80 = 128, while "#00ff00" has none and comes
    // out opaque with 255. The built-in transparent colour is white with alpha 0, not black.
    const Case cases[] = {
        {"~ RedCColor", true, CColor(255, 0, 0, 255)},
        {"~ TransparentCColor", true, CColor(255, 255, 255, 0)},
        {"#ff000080", true, CColor(255, 0, 0, 128)},
        {"#00ff00", true, CColor(0, 255, 0, 255)},
        {"red", false, {}},
        {"#12345", false, {}},
        {"First", true, CColor(0x10, 0x20, 0x30, 0x40)},
    };
    for (const Case& c : cases) {
        // A preset that none of the cases yields, so that a write made by a failed lookup would
        // show.
        CColor color(9, 9, 9, 9);
        EXPECT_EQ(description->colorByName(c.name, color), c.ok) << c.name;
        EXPECT_EQ(color, c.ok ? c.color : CColor(9, 9, 9, 9)) << c.name;
    }
    // First and Second have the same value, and the reverse lookup answers the one that stands
    // earlier in the section.
    EXPECT_STREQ(description->nameOfColor(CColor(0x10, 0x20, 0x30, 0x40)), "First");
    EXPECT_STREQ(description->nameOfColor(CColor(0, 0, 255, 255)), "~ BlueCColor");
    EXPECT_EQ(description->nameOfColor(CColor(1, 1, 1, 1)), nullptr);
    EXPECT_TRUE(description->hasColor("Second"));
    EXPECT_FALSE(description->hasColor("Third"));
}

// The reverse lookup stops at the first entry with the right colour. That entry has no name here,
// so the answer is null, and the named entry behind it with the same colour is not considered.
TEST_F(DescriptionTest, ReverseLookupOfANamelessMatchEndsWithNull)
{
    addNode<UIColorNode>(section(*root, "colors"), "color", {{"rgba", "#10203040"}});
    addNode<UIColorNode>(section(*root, "colors"), "color", {{"name", "Named"}, {"rgba", "#10203040"}});
    adopt();
    EXPECT_EQ(description->nameOfColor(CColor(0x10, 0x20, 0x30, 0x40)), nullptr);
}

TEST_F(DescriptionTest, EntriesOfAnotherKindCountAsMissing)
{
    // Without a type argument addNode makes a plain node. Its tag and attributes are those of a
    // font, but the lookup goes by the node's type and treats it as absent, without an error.
    addNode(section(*root, "fonts"), "font", {{"name", "Plain"}, {"font-name", "Arial"}});
    adopt();
    EXPECT_EQ(description->fontByName("Plain"), nullptr);
    EXPECT_FALSE(description->hasFont("Plain"));
}

// Follows bitmaps and gradients from name to object and back, then checks that freeing the
// platform resources makes the next lookup build a new object.
TEST_F(DescriptionTest, BitmapsGradientsAndTheirNames)
{
    platform().addBitmapResource("knob.png", CPoint(20, 20));
    addNode<UIBitmapNode>(section(*root, "bitmaps"), "bitmap", {{"name", "knob"}, {"path", "knob.png"}});
    // An entry without a path is still listed by name, though looking it up yields no bitmap.
    addNode<UIBitmapNode>(section(*root, "bitmaps"), "bitmap", {{"name", "nopath"}});
    auto& g = addNode<UIGradientNode>(section(*root, "gradients"), "gradient", {{"name", "g"}});
    addNode(g, "color-stop", {{"start", "0"}, {"rgba", "#000000ff"}});
    addNode(g, "color-stop", {{"start", "1"}, {"rgba", "#ffffffff"}});
    adopt();
    CBitmap* knob = description->bitmapByName("knob");
    ASSERT_NE(knob, nullptr);
    // The same pointer comes back, so the entry keeps its bitmap between lookups. Code that
    // compares bitmaps by address, as the test does, relies on this.
    EXPECT_EQ(description->bitmapByName("knob"), knob);
    EXPECT_EQ(description->bitmapByName("nopath"), nullptr);
    EXPECT_STREQ(description->nameOfBitmap(knob), "knob");
    EXPECT_EQ(description->nameOfBitmap(nullptr), nullptr);
    // A bitmap that belongs to no entry has no name.
    auto stranger = adoptNew<CBitmap>();
    EXPECT_EQ(description->nameOfBitmap(stranger), nullptr);

    CGradient* gradient = description->gradientByName("g");
    ASSERT_NE(gradient, nullptr);
    EXPECT_STREQ(description->nameOfGradient(gradient), "g");
    // Gradients are matched by content: this object was made separately, but its stops at 0 and 1
    // and their colours equal those of entry "g".
    auto equal = CGradient::create(0., 1., CColor(0, 0, 0, 255), CColor(255, 255, 255, 255));
    EXPECT_STREQ(description->nameOfGradient(equal), "g");
    // The colours are the same but the second stop lies at 0.5 instead of 1, which is enough to
    // make it a different gradient.
    auto other = CGradient::create(0., 0.5, CColor(0, 0, 0, 255), CColor(255, 255, 255, 255));
    EXPECT_EQ(description->nameOfGradient(other), nullptr);
    UIDescriptionNameList names;
    description->collectBitmapNames(names);
    description->collectGradientNames(names);
    // The collect functions append to the list they are given, so the gradient's name follows the
    // two bitmap names.
    EXPECT_EQ(texts(names), (std::vector<std::string>{"knob", "nopath", "g"}));

    // Held, the freed gradient's memory cannot come back as the new one.
    const SharedPointer<CGradient> freed(gradient);
    description->freePlatformResources();
    EXPECT_NE(description->gradientByName("g"), freed.get());
}

// Looking up a bitmap also gathers the entries that are the same image at another scale factor, so
// that one CBitmap can serve several display scales. The variants stay reachable under their own
// names.
TEST_F(DescriptionTest, ScaledVariantsJoinTheirBaseBitmapOnce)
{
    platform().addBitmapResource("knob.png", CPoint(20, 20));
    platform().addBitmapResource("knob#2x.png", CPoint(40, 40));
    platform().addBitmapResource("dial#1x.png", CPoint(10, 10));
    platform().addBitmapResource("dial#3x.png", CPoint(30, 30));
    auto& bitmaps = section(*root, "bitmaps");
    addNode<UIBitmapNode>(bitmaps, "bitmap", {{"name", "knob"}, {"path", "knob.png"}});
    auto& knob2x =
        addNode<UIBitmapNode>(bitmaps, "bitmap", {{"name", "knob#2x"}, {"path", "knob#2x.png"}});
    addNode<UIBitmapNode>(bitmaps, "bitmap", {{"name", "dial#1x"}, {"path", "dial#1x.png"}});
    // Here the name spells the factor with an underscore and only the path has the # form; the
    // last check of this test shows that the entry still joins its base.
    addNode<UIBitmapNode>(bitmaps, "bitmap", {{"name", "dial_3x"}, {"path", "dial#3x.png"}});
    adopt();
    CBitmap* knob = description->bitmapByName("knob");
    ASSERT_NE(knob, nullptr);
    auto best = knob->getBestPlatformBitmapForScaleFactor(2.);
    ASSERT_NE(best, nullptr);
    // The 2x image came from the entry "knob#2x", as "knob" itself names only the plain file.
    EXPECT_EQ(best->getScaleFactor(), 2.);
    // The variant's node is marked as merged once its image has been added to the base bitmap; the
    // mark lets the merge happen a single time.
    EXPECT_TRUE(knob2x.isMerged());
    CBitmap* variant = description->bitmapByName("knob#2x");
    ASSERT_NE(variant, nullptr);
    // Looked up by its own name, the variant does not pull in the base image. Even a request for
    // scale 1 is answered with the 2x image.
    EXPECT_EQ(variant->getBestPlatformBitmapForScaleFactor(1.)->getScaleFactor(), 2.);

    // A path with the factor 1 merges the variants of the name's base.
    CBitmap* dial = description->bitmapByName("dial#1x");
    ASSERT_NE(dial, nullptr);
    EXPECT_EQ(dial->getBestPlatformBitmapForScaleFactor(3.)->getScaleFactor(), 3.);
}

// A filter that records what it was given and answers a bitmap of its own.
struct FilterLog {
    std::vector<std::string> calls;
};

// Turns each typed setter call into a line of text, so that one vector comparison covers the
// filters' order, the converted property values and the input width of each run.
class TestFilter : public IUIBitmapFilter {
public:
    TestFilter(std::string name, FilterLog& log) : name(std::move(name)), log(log) {}
    // The description asks for the type first and then converts the attribute's text to match.
    // "object" has a type here but no setter in this class, and a name outside the table is
    // Unknown; neither leaves a line in the log.
    PropertyType propertyType(const std::string& property) const override
    {
        static const std::map<std::string, PropertyType> types{
            {"amount", PropertyType::Integer}, {"gain", PropertyType::Float},
            {"area", PropertyType::Rect},      {"offset", PropertyType::Point},
            {"color", PropertyType::Color},    {"object", PropertyType::Object}};
        const auto it = types.find(property);
        return it == types.end() ? PropertyType::Unknown : it->second;
    }
    bool setIntegerProperty(const std::string& p, int32_t v) override { return record(p, std::to_string(v)); }
    bool setFloatProperty(const std::string& p, double v) override
    {
        return record(p, UIAttributes::doubleToText(v, 6));
    }
    bool setRectProperty(const std::string& p, const CRect& v) override
    {
        return record(p, UIAttributes::rectToText(v));
    }
    bool setPointProperty(const std::string& p, const CPoint& v) override
    {
        return record(p, UIAttributes::pointToText(v));
    }
    bool setColorProperty(const std::string& p, const CColor& v) override { return record(p, colorToString(v)); }
    SharedPointer<CBitmap> run(CBitmap* input) override
    {
        // Logs the width of the input, which shows whether a filter received the original image or
        // the result of the filter before it.
        log.calls.push_back(name + " run " + std::to_string(static_cast<int>(input->getWidth())));
        // Stands for a filter that was found and run but produced nothing.
        if (name == "failing")
            return nullptr;
        // One pixel wider than the input, so the final width counts the successful runs: two of
        // them turn 10 into 12.
        return adoptNew<CBitmap>(makeSolidBitmap(static_cast<uint32_t>(input->getWidth()) + 1,
                                                 static_cast<uint32_t>(input->getHeight()), CColor()));
    }

private:
    bool record(const std::string& property, const std::string& value)
    {
        log.calls.push_back(name + " " + property + "=" + value);
        return true;
    }
    std::string name;
    FilterLog& log;
};

// Knows two names and answers null for others, which is how an unknown filter name in a document
// appears to the description.
class TestFilterFactory : public IUIBitmapFilterFactory {
public:
    explicit TestFilterFactory(FilterLog& log) : log(log) {}
    std::unique_ptr<IUIBitmapFilter> create(const std::string& name) const override
    {
        if (name != "grow" && name != "failing")
            return nullptr;
        return std::make_unique<TestFilter>(name, log);
    }

private:
    FilterLog& log;
};

// Installs the recording factory for the length of a test and puts the former one back afterwards.
class FilterTest : public DescriptionTest {
protected:
    void SetUp() override
    {
        DescriptionTest::SetUp();
        // The installed factory is a global setting kept as a plain pointer, and the setter
        // returns the one it replaces.
        previous = setUIBitmapFilterFactory(&factory);
    }
    void TearDown() override
    {
        // Must happen before the fixture is destroyed, because the global pointer refers to a
        // member of it and would otherwise dangle for later tests.
        setUIBitmapFilterFactory(previous);
        DescriptionTest::TearDown();
    }
    // Declared before the factory, which holds a reference to it, so the log is also destroyed
    // after the factory.
    FilterLog log;
    TestFilterFactory factory{log};
    const IUIBitmapFilterFactory* previous{nullptr};
};

// With no factory installed the GUI library's own filters serve.
TEST_F(DescriptionTest, TheLibrarysScalerResizesABitmapEntry)
{
    // The returned null proves that no earlier test left a factory installed; otherwise the
    // library's filters would not be the ones under test.
    ASSERT_EQ(setUIBitmapFilterFactory(nullptr), nullptr);
    platform().addBitmapResource("s.png", CPoint(10, 10));
    auto& entry = addNode<UIBitmapNode>(section(*root, "bitmaps"), "bitmap", {{"name", "s"}, {"path", "s.png"}});
    auto& scale = addNode(entry, "filter", {{"name", "Scale Linear"}});
    // The rectangle is given as left, top, right, bottom, so the result is 20 - 0 wide and 5 - 0
    // high.
    addNode(scale, "property", {{"name", "OutputRect"}, {"value", "0, 0, 20, 5"}});
    // An unknown filter behind a working one is passed over and does not undo the scaled result.
    addNode(entry, "filter", {{"name", "No Such Filter"}});
    adopt();
    CBitmap* bitmap = description->bitmapByName("s");
    ASSERT_NE(bitmap, nullptr);
    EXPECT_EQ(bitmap->getWidth(), 20.);
    EXPECT_EQ(bitmap->getHeight(), 5.);
}

// Runs a chain of good, unknown, nameless and failing filters, then replaces the chain. It fixes
// what is skipped, what the next filter receives as input, and when the filters run again.
TEST_F(FilterTest, FiltersRunOnceInOrderWithTheirTypedProperties)
{
    platform().addBitmapResource("k.png", CPoint(10, 10));
    auto& entry = addNode<UIBitmapNode>(section(*root, "bitmaps"), "bitmap", {{"name", "k"}, {"path", "k.png"}});
    auto& grow = addNode(entry, "filter", {{"name", "grow"}});
    addNode(grow, "property", {{"name", "amount"}, {"value", "3"}});
    addNode(grow, "property", {{"name", "gain"}, {"value", "0.5"}});
    addNode(grow, "property", {{"name", "area"}, {"value", "1, 2, 3, 4"}});
    addNode(grow, "property", {{"name", "offset"}, {"value", "5, 6"}});
    addNode(grow, "property", {{"name", "color"}, {"value", "~ RedCColor"}});
    addNode(grow, "property", {{"name", "object"}, {"value", "x"}});
    addNode(grow, "property", {{"name", "unknown"}, {"value", "1"}});
    // "many" cannot be read as an integer, so the setter is not called for it and the filter keeps
    // the 3 it was given before.
    addNode(grow, "property", {{"name", "amount"}, {"value", "many"}});
    // A property without a name, and below it a filter without a name, are ignored.
    addNode(grow, "property", {{"value", "7"}});
    addNode(entry, "filter", {{"name", "unknown filter"}});
    addNode(entry, "filter", {});
    addNode(entry, "filter", {{"name", "failing"}});
    addNode(entry, "filter", {{"name", "grow"}});
    adopt();
    CBitmap* bitmap = description->bitmapByName("k");
    ASSERT_NE(bitmap, nullptr);
    // The properties arrive in document order before the run, and the colour name has been
    // resolved to its value. The failing filter sees width 11, and so does the last one, because a
    // null result leaves the previous bitmap in use.
    EXPECT_EQ(log.calls, (std::vector<std::string>{"grow amount=3", "grow gain=0.5", "grow area=1, 2, 3, 4",
                                                   "grow offset=5, 6", "grow color=#ff0000ff", "grow run 10",
                                                   "failing run 11", "grow run 11"}));
    // 10 from the file, 11 after the first "grow", unchanged by "failing", 12 after the second
    // "grow".
    EXPECT_EQ(bitmap->getWidth(), 12.);
    log.calls.clear();
    // The entry keeps the filtered bitmap, so a repeated lookup must not run the chain on its own
    // output.
    description->bitmapByName("k");
    EXPECT_TRUE(log.calls.empty());

    UIDescription::BitmapFilterList filters;
    description->collectBitmapFilters("k", filters);
    // Five filter nodes were written and the nameless one is left out. The unknown filter is
    // listed, since collecting reads the document and does not ask the factory.
    ASSERT_EQ(filters.size(), 4u);
    EXPECT_EQ(*filters[0]->findValue("name"), "grow");
    // Properties are flattened into one attribute set, where the later "amount" replaces the
    // earlier 3, readable or not.
    EXPECT_EQ(*filters[0]->findValue("amount"), "many");
    // The filter's name plus seven distinct property names; the repeated "amount" counts once and
    // the nameless property is dropped.
    EXPECT_EQ(filters[0]->size(), 8u);

    // New filters are applied at the next lookup, to a bitmap made again.
    UIDescription::BitmapFilterList replacement{attributeSet({{"name", "grow"}, {"amount", "1"}}),
                                               attributeSet({{"amount", "2"}})};
    description->changeBitmapFilters("k", replacement);
    // The second set in the replacement has no "name", so it makes no filter node.
    EXPECT_EQ(entry.children().size(), 1u);
    CBitmap* again = description->bitmapByName("k");
    // An input width of 10 shows that the filter worked on the image loaded afresh and not on the
    // 12 wide result of the old chain.
    EXPECT_EQ(log.calls, (std::vector<std::string>{"grow amount=1", "grow run 10"}));
    EXPECT_EQ(again->getWidth(), 11.);
}

// "grow" is known just to the test's factory, which this fixture does not install, so the bitmap
// comes out at its original size.
TEST_F(DescriptionTest, WithoutAFilterFactoryFiltersArePassedOver)
{
    platform().addBitmapResource("k.png", CPoint(10, 10));
    auto& entry = addNode<UIBitmapNode>(section(*root, "bitmaps"), "bitmap", {{"name", "k"}, {"path", "k.png"}});
    addNode(entry, "filter", {{"name", "grow"}});
    adopt();
    ASSERT_NE(description->bitmapByName("k"), nullptr);
    EXPECT_EQ(description->bitmapByName("k")->getWidth(), 10.);
    // The entry counts as filtered even though no filter ran, so later lookups do not try the
    // chain again.
    EXPECT_TRUE(entry.isFiltered());
}

// Notes the path of each request, which shows how often and for which entries the description
// asks. It needs entries that have a path, as it dereferences the value unchecked.
class CountingPlatformBitmapCreator : public UIDescription::PlatformBitmapCreator {
public:
    SharedPointer<IPlatformBitmap> createBitmap(const UIAttributes& attributes) override
    {
        seen.push_back(*attributes.findValue("path"));
        return makeSolidBitmap(8, 8, CColor());
    }
    std::vector<std::string> seen;
};

// Answers a bitmap with two images of the same logical size: 6 x 6 at factor 1, and 12 x 12 pixels
// at factor 2.
class SubstituteBitmapCreator : public UIDescription::BitmapCreator {
public:
    SharedPointer<CBitmap> createBitmap(const UIAttributes&, const IUIDescription* description) override
    {
        asked = description;
        auto bitmap = adoptNew<CBitmap>(makeSolidBitmap(6, 6, CColor()));
        auto finer = makeSolidBitmap(12, 12, CColor());
        // Set before addBitmap, so that the image joins the bitmap as its 2x version and not as a
        // second one at factor 1.
        finer->setScaleFactor(2.);
        bitmap->addBitmap(finer);
        return bitmap;
    }
    const IUIDescription* asked{nullptr};
};

// Neither path exists as a resource, so the images have to come from the creators. The first half
// uses the creator of platform images, the second the creator of whole bitmaps.
TEST_F(DescriptionTest, BitmapCreatorsGiveImagesFoundNowhereElse)
{
    addNode<UIBitmapNode>(section(*root, "bitmaps"), "bitmap", {{"name", "a#2x.png"}, {"path", "missing.png"}});
    addNode<UIBitmapNode>(section(*root, "bitmaps"), "bitmap", {{"name", "b"}, {"path", "other.png"}});
    adopt();
    CountingPlatformBitmapCreator platformCreator;
    description->setPlatformBitmapCreator(&platformCreator);
    CBitmap* a = description->bitmapByName("a#2x.png");
    ASSERT_NE(a->getPlatformBitmap(), nullptr);
    // Neither the path nor the creator mentions a factor; the 2 is taken from the "#2x" in the
    // entry's name.
    EXPECT_EQ(a->getPlatformBitmap()->getScaleFactor(), 2.);
    EXPECT_EQ(platformCreator.seen, std::vector<std::string>{"missing.png"});

    // Taken out so that entry "b" is not served by it before the other creator is asked.
    description->setPlatformBitmapCreator(nullptr);
    SubstituteBitmapCreator creator;
    description->setBitmapCreator(&creator);
    CBitmap* b = description->bitmapByName("b");
    ASSERT_NE(b->getPlatformBitmap(), nullptr);
    EXPECT_EQ(b->getWidth(), 6.);
    EXPECT_EQ(b->getBestPlatformBitmapForScaleFactor(2.)->getScaleFactor(), 2.) << "its finer version too";
    EXPECT_EQ(creator.asked, description.get());
}

// Colours and fonts come from the shared description, control tags do not. The second half checks
// that descriptions cannot end up sharing from each other in a circle, which would make lookups
// endless.
TEST_F(DescriptionTest, SharedResourcesAndTheRefusedCycle)
{
    auto shared = adoptNew<UIDescription>(ResourceDescription("shared.uidesc"));
    auto sharedRoot = makeRoot();
    addNode<UIColorNode>(section(*sharedRoot, "colors"), "color", {{"name", "Ink"}, {"rgba", "#010203ff"}});
    addNode<UIControlTagNode>(section(*sharedRoot, "control-tags"), "control-tag", {{"name", "T"}, {"tag", "5"}});
    ASSERT_TRUE(UIDescriptionTestAccess::adoptRoot(*shared, sharedRoot));
    addNode<UIControlTagNode>(section(*root, "control-tags"), "control-tag", {{"name", "Own"}, {"tag", "9"}});
    EXPECT_TRUE(description->setSharedResources(shared));
    adopt();

    CColor color;
    EXPECT_TRUE(description->colorByName("Ink", color));
    EXPECT_EQ(color, CColor(1, 2, 3, 255));
    EXPECT_TRUE(description->colorByName("~ RedCColor", color));
    // This description has no built-ins of its own, since sharing was set before adoption; they
    // are found in the shared one.
    EXPECT_EQ(description->fontByName("~ NormalFont"), getStandardFont(StandardFont::Normal));
    // The shared document does define "T" as 5, but tags are looked up in the description's own
    // document alone.
    EXPECT_EQ(description->controlTagByName("T"), -1);
    EXPECT_EQ(description->controlTagByName("Own"), 9);

    // Refuses itself, then the direct circle of two. The longer one is tried below, where shared
    // would point to third, third to description, and description back to shared.
    EXPECT_FALSE(description->setSharedResources(description));
    EXPECT_FALSE(shared->setSharedResources(description));
    auto third = adoptNew<UIDescription>(ResourceDescription("third"));
    EXPECT_TRUE(third->setSharedResources(description));
    EXPECT_FALSE(shared->setSharedResources(third));
    // A refused call leaves the former setting alone, which was none.
    EXPECT_EQ(shared->sharedResources(), nullptr);
    EXPECT_TRUE(description->setSharedResources(shared));
    EXPECT_EQ(description->sharedResources(), shared);
    // One reference held by this test and one by the description. Setting the same object again
    // must not add a third.
    EXPECT_EQ(shared->getReferenceCount(), 2);
}

// Covers named attribute sets in the "custom" section and the focus drawing settings, which are
// stored as one such set.
TEST_F(DescriptionTest, CustomAttributeSetsAndFocusDrawing)
{
    EXPECT_FALSE(description->addCustomAttributes("X", adoptNew<UIAttributes>()));
    // Without a root there is no node to add to. The call fails and raises a debug assertion,
    // which the test platform records and which has to be taken here.
    EXPECT_EQ(takeAssertions(), std::vector<std::string>{"parent != nullptr"});
    EXPECT_EQ(description->getCustomAttributes("X", true), nullptr);
    // Discards the assertion raised by the lookup that was asked to create the set.
    takeAssertions();

    addNode(section(*root, "custom"), "attributes", {{"name", "FocusDrawing"}, {"enabled", "true"},
                                                     {"width", "2.5"}, {"color", "~ RedCColor"}});
    adopt();
    const auto settings = description->focusDrawingSettings();
    EXPECT_TRUE(settings.enabled);
    EXPECT_EQ(settings.width, 2.5);
    EXPECT_EQ(settings.colorName, "~ RedCColor");

    auto set = adoptNew<UIAttributes>();
    EXPECT_FALSE(description->addCustomAttributes("FocusDrawing", set));
    // The name is already in use, so the set is refused, and it must not have been given a name on
    // the way.
    EXPECT_FALSE(set->containsKey("name"));
    EXPECT_TRUE(description->addCustomAttributes("Mine", set));
    // On success the description writes the name into the caller's own object and keeps that
    // object, not a copy.
    EXPECT_EQ(*set->findValue("name"), "Mine");
    EXPECT_EQ(description->getCustomAttributes("Mine"), set);
    EXPECT_EQ(description->getCustomAttributes("Other"), nullptr);
    // With true as the second argument a missing set is created, and the next plain lookup finds
    // the same object.
    auto made = description->getCustomAttributes("Other", true);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(description->getCustomAttributes("Other"), made);

    UIDescription::FocusDrawingSettings changed;
    changed.enabled = false;
    changed.width = 3.;
    changed.colorName = "#102030ff";
    description->setFocusDrawingSettings(changed);
    const auto back = description->focusDrawingSettings();
    EXPECT_FALSE(back.enabled);
    EXPECT_EQ(back.width, 3.);
    EXPECT_EQ(back.colorName, "#102030ff");
}

// "yes" does not count as true and "w" is not a number, so both fall back to the defaults, false
// and a width of 1. The missing colour gives an empty name.
TEST_F(DescriptionTest, FocusDrawingDefaultsAndUnreadableValues)
{
    addNode(section(*root, "custom"), "attributes", {{"name", "FocusDrawing"}, {"enabled", "yes"}, {"width", "w"}});
    adopt();
    const auto settings = description->focusDrawingSettings();
    EXPECT_FALSE(settings.enabled);
    EXPECT_EQ(settings.width, 1.);
    EXPECT_TRUE(settings.colorName.empty());
}

// Template names need not be unique: both are listed, while a lookup takes the first one, here the
// one of size 300, 200. The template without a name is not listed.
TEST_F(DescriptionTest, TemplatesByName)
{
    addNode(*root, "template", {{"name", "Editor"}, {"size", "300, 200"}});
    addNode(*root, "template", {{"name", "Editor"}, {"size", "1, 1"}});
    addNode(*root, "template", {});
    adopt();
    UIDescriptionNameList names;
    description->collectTemplateNames(names);
    EXPECT_EQ(texts(names), (std::vector<std::string>{"Editor", "Editor"}));
    const UIAttributes* attributes = description->findTemplateAttributes("Editor");
    ASSERT_NE(attributes, nullptr);
    EXPECT_EQ(*attributes->findValue("size"), "300, 200");
    EXPECT_EQ(description->findTemplateAttributes("Missing"), nullptr);
    EXPECT_EQ(description->createView("Missing", nullptr), nullptr);
    // The caller owns the reference that createView returns, so it is adopted rather than
    // retained; otherwise the view would leak.
    auto view = SharedPointer<CView>::adopt(description->createView("Editor", nullptr));
    std::string name;
    // The view remembers which template it was made from, so the name can be read back from the
    // view alone.
    EXPECT_TRUE(description->templateNameOfView(view, name));
    EXPECT_EQ(name, "Editor");
}

// The chain is 50000 nodes deep. A walk that used a stack frame or more for each level would risk
// exhausting the stack.
TEST_F(DescriptionTest, FreeingResourcesWalksADeepTreeWithoutRecursion)
{
    UINode* parent = &section(*root, "deep");
    for (int i = 0; i < 50000; ++i)
        parent = &addNode(*parent, "view", {});
    adopt();
    description->freePlatformResources();
}

} // namespace
} // namespace LYRGUI::TestPlatform
