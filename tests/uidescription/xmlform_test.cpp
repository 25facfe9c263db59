// The XML form: the reader's rules for roots, sections and entries, character data,
// bounds and hostile texts; the writer's exact layout, its escaping and what it
// refuses to write.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "lyrgui/uidescription/detail/documentlimits.h"
#include "lyrgui/uidescription/detail/uibitmapnode.h"
#include "lyrgui/uidescription/detail/uicolornode.h"
#include "lyrgui/uidescription/detail/uicommentnode.h"
#include "lyrgui/uidescription/detail/uicontroltagnode.h"
#include "lyrgui/uidescription/detail/uifontnode.h"
#include "lyrgui/uidescription/detail/uigradientnode.h"
#include "lyrgui/uidescription/detail/uivariablenode.h"
#include "lyrgui/uidescription/detail/uixmlparser.h"
#include "lyrgui/uidescription/detail/uixmlwriter.h"
#include "tests/uidescription/documentbuilder.h"
#include "tests/uidescription/documenttext.h"
#include "tests/uidescription/uidtestplatform.h"

namespace LYRGUI::TestPlatform {
namespace {

using namespace LYRGUI::Detail;

// Each call builds its own provider and parser, so no state passes from one text to the next. The
// provider gets a bare pointer and a 32-bit size; the text outlives it here because both end with
// this call. A refused text comes back as a null pointer, which the tests check as false or as the
// dump "(none)".
SharedPointer<UINode> readXml(const std::string& text)
{
    MemoryContentProvider provider(text.data(), static_cast<uint32_t>(text.size()));
    return UIXMLParser().readDocument(&provider);
}

// Writes to a stream without a capacity limit and returns what arrived, which may be a part when
// the tree is refused. The outcome goes to ok if the caller passes one, overwriting its earlier
// value, so one variable can serve several calls in a row.
std::string writeXml(const UINode* root, bool* ok = nullptr)
{
    StringOutputStream out;
    // Starts at a value that cannot be right, so the check for 0 below shows that the writer sets
    // the level itself. The refusal tests come through here too, so the level must be 0 after a
    // failed write as well.
    int32_t level = 7;
    const bool written = writeDescriptionXml(level, out, root);
    EXPECT_EQ(level, 0);
    if (ok)
        *ok = written;
    return out.text;
}

struct ReadCase {
    // Becomes the last part of the test's name, so it must be unique in the list and made of
    // letters, digits and underscores.
    const char* label;
    std::string text;
    // The dump of the tree, or "(none)".
    std::string tree;
};

class XmlReadTest : public UIDescTest, public ::testing::WithParamInterface<ReadCase> {};

// A single comparison covers both outcomes, since dumpTree turns a null tree into "(none)".
TEST_P(XmlReadTest, givesTheTreeOrNone) { EXPECT_EQ(dumpTree(readXml(GetParam().text)), GetParam().tree); }

const std::string kR = "lyrgui-ui-description";

// Errors inside the root lose the whole tree, while a second root or text after the first root
// leaves the tree already read. Entry rules go by the section's name at any depth: a view inside
// colors is refused even below a template, yet custom takes any element. Character data loses its
// blanks and its non-ASCII bytes, attribute values keep both. A declared ISO-8859-1 is overruled:
// the bytes C3 A9 stay one UTF-8 character instead of becoming two. In billionLaughs five entities
// each repeat the one before, so the text multiplies at every step and must be refused.
INSTANTIATE_TEST_SUITE_P(
    Documents, XmlReadTest,
    ::testing::Values(
        ReadCase{"root", "<" + kR + " version=\"1\"/>", kR + " version=1\n"},
        ReadCase{"declarationNotNeeded", "<?xml version=\"1.0\"?>\n<" + kR + "/>", kR + "\n"},
        ReadCase{"sections",
                 "<" + kR + "><bitmaps><bitmap name=\"b\" path=\"b.png\"/></bitmaps><fonts/><colors>" +
                     "<color name=\"c\" rgba=\"#01020304\"/></colors><control-tags/><variables/>" +
                     "<gradients/><custom><anything x=\"1\"/></custom><template name=\"t\"><view>" +
                     "<colors><color/></colors></view></template></" + kR + ">",
                 kR + "\n  bitmaps\n    bitmap name=b path=b.png\n  fonts\n  colors\n    color name=c "
                      "rgba=#01020304\n  control-tags\n  variables\n  gradients\n  custom\n    "
                      "anything x=1\n  template name=t\n    view\n      colors\n        color\n"},
        ReadCase{"viewBelowRoot", "<" + kR + "><view/></" + kR + ">", "(none)"},
        ReadCase{"fontInBitmaps", "<" + kR + "><bitmaps><font/></bitmaps></" + kR + ">", "(none)"},
        ReadCase{"entryRuleAtAnyDepth",
                 "<" + kR + "><template><colors><view/></colors></template></" + kR + ">", "(none)"},
        ReadCase{"viewList",
                 "<lyrgui-ui-description-view-list><view a=\"1\"><custom/></view></"
                 "lyrgui-ui-description-view-list>",
                 "lyrgui-ui-description-view-list\n  view a=1\n    custom\n"},
        ReadCase{"templateInViewList",
                 "<lyrgui-ui-description-view-list><view><template/></view></"
                 "lyrgui-ui-description-view-list>",
                 "(none)"},
        ReadCase{"twoRoots", "<" + kR + " a=\"1\"/><" + kR + " a=\"2\"/>", kR + " a=1\n"},
        ReadCase{"textAfterTheRoot", "<" + kR + "/>trailing", kR + "\n"},
        ReadCase{"characterData", "<" + kR + ">AB CD\n\tEF\xc3\xa9G</" + kR + ">", kR + " [ABCDEFG]\n"},
        ReadCase{"entitiesResolved", "<" + kR + " a=\"&lt;&amp;&quot;&#9;\">&lt;x&gt;</" + kR + ">",
                 kR + " a=<&\"\t [<x>]\n"},
        ReadCase{"noRoot", "<other><x/></other>", "(none)"},
        ReadCase{"ignoredBeforeTheRoot",
                 "<wrap><junk><deeper/></junk><" + kR + "><fonts/></" + kR + "><after><x/></after></wrap>",
                 kR + "\n  fonts\n"},
        ReadCase{"notWellFormed", "<" + kR + "><fonts></" + kR + ">", "(none)"},
        ReadCase{"truncated", "<" + kR + "><fonts>", "(none)"},
        ReadCase{"empty", "", "(none)"},
        ReadCase{"otherEncodingDeclared",
                 "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><" + kR + " a=\"\xc3\xa9\"/>",
                 kR + " a=\xc3\xa9\n"},
        ReadCase{"externalEntityNotResolved",
                 "<!DOCTYPE x [<!ENTITY e SYSTEM \"/etc/hostname\">]><" + kR + ">&e;</" + kR + ">",
                 kR + "\n"},
        ReadCase{"billionLaughs",
                 "<!DOCTYPE x [<!ENTITY a \"aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa\">"
                 "<!ENTITY b \"&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;\">"
                 "<!ENTITY c \"&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;\">"
                 "<!ENTITY d \"&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;\">"
                 "<!ENTITY e \"&d;&d;&d;&d;&d;&d;&d;&d;&d;&d;&d;&d;&d;&d;&d;&d;&d;&d;&d;&d;\">"
                 "<!ENTITY f \"&e;&e;&e;&e;&e;&e;&e;&e;&e;&e;&e;&e;&e;&e;&e;&e;&e;&e;&e;&e;\">]><" +
                     kR + " v=\"&f;\"/>",
                 "(none)"}),
    [](const auto& info) { return std::string(info.param.label); });

// A dump shows names and attributes but not classes, so the node kinds are checked by casts. The
// sections hold one entry each, in the order that the numbered checks below rely on.
TEST_F(UIDescTest, xmlEntriesGetTheirNodeKinds)
{
    auto root = readXml("<" + kR + "><bitmaps><bitmap/></bitmaps><fonts><font/></fonts><colors><color/>" +
                        "</colors><control-tags><control-tag/></control-tags><variables><var/>" +
                        "</variables><gradients><gradient/></gradients></" + kR + ">");
    ASSERT_TRUE(root);
    // Plain pointers into the tree, good only while root holds it.
    std::vector<const UINode*> entries;
    std::vector<bool> indexed;
    for (const UINode* section : root->children()) {
        entries.push_back(*section->children().begin());
        // Asks for the type of the section's child list, not of the entry: some sections must get
        // the list with the fast lookup by attribute.
        indexed.push_back(dynamic_cast<UIDescListWithFastFindAttributeNameChild*>(&section->children()) !=
                          nullptr);
    }
    // Must stop the test on failure, because the lines below index up to 5 without another check.
    ASSERT_EQ(entries.size(), 6u);
    EXPECT_TRUE(dynamic_cast<const UIBitmapNode*>(entries[0]));
    EXPECT_TRUE(dynamic_cast<const UIFontNode*>(entries[1]));
    EXPECT_TRUE(dynamic_cast<const UIColorNode*>(entries[2]));
    EXPECT_TRUE(dynamic_cast<const UIControlTagNode*>(entries[3]));
    EXPECT_TRUE(dynamic_cast<const UIVariableNode*>(entries[4]));
    EXPECT_TRUE(dynamic_cast<const UIGradientNode*>(entries[5]));
    // In document order: bitmaps, colors and control-tags have the indexed list; fonts, variables
    // and gradients have the plain one.
    EXPECT_EQ(indexed, (std::vector<bool>{true, false, true, true, false, false}));
}

// The root and a template are two levels; views fill the rest.
std::string nestedXml(size_t levels)
{
    std::string text = "<" + kR + "><template>";
    // With levels = 5, i runs over 2, 3 and 4 and opens three views, which together with the root
    // and the template makes five. The second loop closes the same number.
    for (size_t i = 2; i < levels; ++i)
        text += "<view>";
    for (size_t i = 2; i < levels; ++i)
        text += "</view>";
    return text + "</template></" + kR + ">";
}

TEST_F(UIDescTest, xmlNestingStopsAfter256Levels)
{
    // Tests both sides of the limit: the deepest allowed text is read and one level more gives no
    // tree. The number comes from kMaxNestingDepth; 256 stands only in the test's name.
    EXPECT_TRUE(readXml(nestedXml(kMaxNestingDepth)));
    EXPECT_FALSE(readXml(nestedXml(kMaxNestingDepth + 1)));
}

TEST_F(UIDescTest, xmlNodeCountIsBounded)
{
    // Builds siblings instead of nested nodes, so the depth stays at three and the depth limit
    // cannot be what refuses the text. The root and the template count as nodes: flat(5) has three
    // v elements. The short name keeps the text small, as the first check passes only if the size
    // limit is not reached either.
    const auto flat = [](size_t nodes) {
        std::string text = "<" + kR + "><template>";
        for (size_t i = 2; i < nodes; ++i)
            text += "<v/>";
        return text + "</template></" + kR + ">";
    };
    EXPECT_TRUE(readXml(flat(kMaxDocumentNodes)));
    EXPECT_FALSE(readXml(flat(kMaxDocumentNodes + 1)));
}

TEST_F(UIDescTest, xmlTextSizeIsBounded)
{
    std::string big = "<" + kR + ">";
    const std::string end = "</" + kR + ">";
    // Fills up with blanks, which the reader drops from character data, so the size grows without
    // adding nodes or text. The two tags take 23 and 24 bytes, so the padding is the limit less
    // 47.
    big.append(kMaxDocumentBytes - big.size() - end.size(), ' ');
    big += end;
    ASSERT_EQ(big.size(), kMaxDocumentBytes);
    EXPECT_TRUE(readXml(big));
    // The extra blank goes in just before the end tag. The text stays well formed, so its size
    // alone can be the reason for the refusal.
    big.insert(big.size() - end.size(), " ");
    EXPECT_FALSE(readXml(big));
}

// The reader takes its text in pieces: a value spread over many of them is read in time
// in proportion to it, not read again from its start at every piece.
TEST_F(UIDescTest, xmlAValueOverManyPiecesCostsInProportionToIt)
{
    // Takes the best of three rounds, because other work on the machine can only make a round
    // slower. The text is built before the clock starts; freeing the tree falls inside the
    // measured time.
    const auto fastest = [](size_t valueBytes) {
        const std::string text = "<" + kR + "><template name=\"t\" v=\"" + std::string(valueBytes, 'a') + "\"/></" + kR + ">";
        auto best = std::chrono::steady_clock::duration::max();
        for (int round = 0; round < 3; ++round) {
            const auto start = std::chrono::steady_clock::now();
            EXPECT_TRUE(readXml(text));
            best = std::min(best, std::chrono::steady_clock::now() - start);
        }
        return std::chrono::duration<double>(best).count();
    };
    // The two sizes are 524,288 and 8,388,608 bytes, a ratio of 16. The factor 40 below lies
    // between the expected 16 and the quadratic 256, leaving room for noise without letting the
    // quadratic case pass.
    const double small = fastest(size_t{512} << 10);
    const double large = fastest(size_t{8} << 20);
    // Sixteen times the value: sixteen times the time, 256 times were it read again each piece.
    EXPECT_LT(large, 40. * small) << "512 KB: " << small * 1e3 << " ms, 8 MB: " << large * 1e3 << " ms";
}

// The description of the writer's layout: a bitmap by path, one with data, a template.
SharedPointer<UINode> layoutTree()
{
    auto root = makeRoot();
    root->attributes()->storeValue("version", "1");
    UINode& bitmaps = section(*root, "bitmaps");
    // Path is stored before name on purpose: the writer must put out the attributes sorted by
    // name.
    addNode<UIBitmapNode>(bitmaps, "bitmap", {{"path", "a.png"}, {"name", "a"}});
    auto& withData = addNode<UIBitmapNode>(bitmaps, "bitmap", {{"name", "b"}});
    auto& data = addNode(withData, "data", {{"encoding", "base64"}});
    // 85 characters, three more than the writer puts on a line, so the data breaks once.
    data.setDataText(std::string(82, 'A') + "BBB");
    auto& templ = addNode(*root, "template", {{"name", "t"}, {"class", "CViewContainer"}});
    // The empty attribute must not show up in the written text.
    addNode(templ, "view", {{"class", "CView"}, {"empty", ""}});
    return root;
}

TEST_F(UIDescTest, xmlWriterLayout)
{
    bool ok = false;
    const std::string text = writeXml(layoutTree().get(), &ok);
    EXPECT_TRUE(ok);
    EXPECT_EQ(text, "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                    "<lyrgui-ui-description version=\"1\">\n"
                    "\t<bitmaps>\n"
                    "\t\t<bitmap name=\"a\" path=\"a.png\"/>\n"
                    "\t\t<bitmap name=\"b\">\n"
                    "\t\t\t<data encoding=\"base64\">\n"
                    "\t\t\t\t" + std::string(82, 'A') + "\n"
                    "\t\t\t\tBBB\n"
                    "\t\t\t</data>\n"
                    "\t\t</bitmap>\n"
                    "\t</bitmaps>\n"
                    "\t<template class=\"CViewContainer\" name=\"t\">\n"
                    "\t\t<view class=\"CView\"/>\n"
                    "\t</template>\n"
                    "</lyrgui-ui-description>\n");
    // Writing what was read gives the same bytes. This needs the reader to drop the line breaks
    // and tabs the writer put into the data; otherwise the data would grow with each round.
    EXPECT_EQ(writeXml(readXml(text).get()), text);
}

// The writer breaks the line after every 82 characters of data, even when nothing follows. A text
// of exactly 82 therefore ends with a line that holds just its tabs.
TEST_F(UIDescTest, xmlDataOfExactlyOneLineEndsWithALineOfTabs)
{
    auto root = makeRoot();
    auto& node = addNode(section(*root, "custom"), "x", {});
    node.setDataText(std::string(82, 'Z') + "<&>");
    // Asking for the same section again gives the one that exists: the expected text has a single
    // custom element with both x and y in it.
    auto& exact = addNode(section(*root, "custom"), "y", {});
    exact.setDataText(std::string(82, 'Z'));
    EXPECT_EQ(writeXml(root.get()), "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<" + kR + ">\n\t<custom>\n"
                                    "\t\t<x>\n\t\t\t" + std::string(82, 'Z') + "\n\t\t\t&lt;&amp;&gt;\n"
                                    "\t\t</x>\n\t\t<y>\n\t\t\t" + std::string(82, 'Z') + "\n\t\t\t\n"
                                    "\t\t</y>\n\t</custom>\n</" + kR + ">\n");
    EXPECT_EQ(dumpTree(readXml(writeXml(root.get()))), dumpTree(root));
}

TEST_F(UIDescTest, xmlAttributeValuesAreEscapedAndReadBackUnchanged)
{
    auto root = makeRoot();
    // Holds the five characters XML reserves, the three control characters it allows, a text that
    // already looks escaped and a two-byte character. Tab, line feed and return must be written as
    // references, since a parser turns bare ones in an attribute into blanks. The ampersand of
    // "&amp;" is escaped again, so that it reads back as five characters and not as one.
    const std::string value = "a<b&c\"d'e>f\tg\nh\ri&amp;\xc3\xa9";
    root->attributes()->storeValue("v", value);
    root->attributes()->storeValue("b", "2");
    root->attributes()->storeValue("a", "1");
    root->attributes()->storeValue("ab", "3");
    const std::string text = writeXml(root.get());
    EXPECT_NE(text.find("<" + kR + " a=\"1\" ab=\"3\" b=\"2\" v=\"a&lt;b&amp;c&quot;d&apos;e&gt;f&#9;g&#10;h&#13;"
                        "i&amp;amp;\xc3\xa9\"/>"),
              std::string::npos)
        << text;
    auto back = readXml(text);
    ASSERT_TRUE(back);
    EXPECT_EQ(*back->attributes()->findValue("v"), value);
}

TEST_F(UIDescTest, xmlCommentsAreWrittenSoThatTheyStayComments)
{
    auto root = makeRoot();
    // XML allows neither two dashes in a row inside a comment nor a dash right before its end. The
    // writer puts a blank after a dash that is followed by another dash or by the end: "--"
    // becomes "- -", "---" becomes "- - -", and the last dash gets a blank of its own.
    auto* comment = new UICommentNode("a--b---c-");
    root->children().addChild(comment);
    auto& builtIn = addNode(section(*root, "fonts"), "font", {{"name", "~ x"}});
    // A built-in node is left out together with its children, while its section is still written,
    // as an empty pair of tags.
    builtIn.setFlags(UINode::kBuiltIn);
    addNode(builtIn, "never", {});
    const std::string text = writeXml(root.get());
    EXPECT_EQ(text, "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<" + kR + ">\n\t<!--a- -b- - -c- -->\n"
                    "\t<fonts>\n\t</fonts>\n</" + kR + ">\n");
    // The reader makes no node of the comment, so this round trip is one-way for comments.
    EXPECT_EQ(dumpTree(readXml(text)), kR + "\n  fonts\n");
}

struct RefusalCase {
    const char* label;
    // A plain function pointer, so the lambdas in the list cannot capture anything.
    void (*spoil)(UINode& root);
};

class XmlRefusalTest : public UIDescTest, public ::testing::WithParamInterface<RefusalCase> {};

// The tree starts with one ordinary template, and spoil then adds a single reason to refuse it.
// Only the answer is checked, not what reached the stream before the writer stopped.
TEST_P(XmlRefusalTest, answersFalse)
{
    auto root = makeRoot();
    addNode(*root, "template", {{"name", "t"}});
    GetParam().spoil(*root);
    bool ok = true;
    writeXml(root.get(), &ok);
    EXPECT_FALSE(ok);
}

// The control character 0x01 is not allowed in XML 1.0 even as a reference. The bytes C3 28 are a
// lead byte without its continuation, and ED A0 80 encodes the surrogate U+D800, which UTF-8 does
// not permit. A blank in data is refused because the reader would drop it and the text would come
// back changed.
INSTANTIATE_TEST_SUITE_P(
    Trees, XmlRefusalTest,
    ::testing::Values(
        RefusalCase{"elementName", [](UINode& r) { addNode(r, "template", {}).children().addChild(new UINode("a b")); }},
        RefusalCase{"attributeName", [](UINode& r) { r.attributes()->storeValue("1a", "x"); }},
        RefusalCase{"controlCharacter", [](UINode& r) { r.attributes()->storeValue("a", "x\x01y"); }},
        RefusalCase{"brokenUtf8", [](UINode& r) { r.attributes()->storeValue("a", "\xc3("); }},
        RefusalCase{"surrogate", [](UINode& r) { r.attributes()->storeValue("a", "\xed\xa0\x80"); }},
        RefusalCase{"blankInData", [](UINode& r) { addNode(r, "custom", {}).setDataText("a b"); }},
        RefusalCase{"notASection", [](UINode& r) { r.children().addChild(new UINode("view")); }},
        RefusalCase{"wrongEntry", [](UINode& r) { addNode(section(r, "colors"), "font", {}); }},
        RefusalCase{"tooDeep",
                    [](UINode& r) {
                        // Starts at the template, which is level 2. The loop adds kMaxNestingDepth
                        // - 1 views, so the last one lies exactly one level too deep.
                        UINode* parent = *r.children().begin();
                        for (size_t i = 2; i <= kMaxNestingDepth; ++i)
                            parent = &addNode(*parent, "view", {});
                    }}),
    [](const auto& info) { return std::string(info.param.label); });

// The view list is first written with a view alone, which succeeds, so the later refusal can come
// only from the template added to it.
TEST_F(UIDescTest, xmlWriterRefusesOtherRootsAndTemplatesInViewLists)
{
    auto other = adoptNew<UINode>("other");
    bool ok = true;
    writeXml(other.get(), &ok);
    EXPECT_FALSE(ok);
    auto list = adoptNew<UINode>("lyrgui-ui-description-view-list");
    addNode(*list, "view", {});
    writeXml(list.get(), &ok);
    EXPECT_TRUE(ok);
    addNode(*list, "template", {});
    writeXml(list.get(), &ok);
    EXPECT_FALSE(ok);
    // Without a root nothing is written, not even the XML declaration.
    EXPECT_FALSE(writeXml(nullptr, &ok).size());
    EXPECT_FALSE(ok);
}

TEST_F(UIDescTest, xmlWriterReportsAFailingTarget)
{
    auto root = layoutTree();
    // The full text of this tree is 404 bytes, so even a capacity of 400 runs out within the
    // closing root tag. A failure that late must still reach the caller.
    for (size_t capacity : {0, 10, 100, 400}) {
        StringOutputStream out(capacity);
        int32_t level = 0;
        EXPECT_FALSE(writeDescriptionXml(level, out, root.get())) << capacity;
    }
}

} // namespace
} // namespace LYRGUI::TestPlatform
