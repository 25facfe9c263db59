// The JSON form: every row of the reader's state table, its rejections and bounds;
// the writer's exact indented and compact output, string escapes, section order and
// failures.
#include <gtest/gtest.h>

#include <string>

#include "lyrgui/uidescription/detail/documentlimits.h"
#include "lyrgui/uidescription/detail/uicolornode.h"
#include "lyrgui/uidescription/detail/uicommentnode.h"
#include "lyrgui/uidescription/detail/uijsonpersistence.h"
#include "tests/uidescription/documentbuilder.h"
#include "tests/uidescription/documenttext.h"
#include "tests/uidescription/uidtestplatform.h"

namespace LYRGUI::TestPlatform {
namespace {

using namespace LYRGUI::Detail;

// The length is passed explicitly, so a zero byte inside the text reaches the reader instead of
// ending the input; the raw NUL row depends on that. The provider is given a pointer into the
// caller's string, which outlives the call. A rejected document comes back as a null pointer.
SharedPointer<UINode> readJson(const std::string& text)
{
    MemoryContentProvider provider(text.data(), static_cast<uint32_t>(text.size()));
    return readDescriptionJson(provider);
}

// Returns whatever reached the stream even when writing fails, which lets the failure test look at
// the partial text. Callers that don't pass a flag learn nothing of a failure except through the
// text itself.
std::string writeJson(const UINode* root, bool indented, bool* ok = nullptr)
{
    StringOutputStream out;
    const bool written = writeDescriptionJson(out, root, indented);
    if (ok)
        *ok = written;
    return out.text;
}

// A document around the root object's members.
std::string doc(const std::string& members)
{
    return "{\"lyrgui-ui-description\":{" + members + "}}";
}

// First line of the expected dump when the root has no attributes. Below it each level is indented
// by two spaces, attributes appear as name=value, and node text stands in square brackets.
const std::string kR = "lyrgui-ui-description\n";

// The label becomes part of the test's name, so GoogleTest needs it to be unique and made of
// letters, digits and underscores. For input the reader must refuse, the tree is "(none)".
struct ReadCase {
    const char* label;
    std::string text;
    std::string tree;
};

// Joins the shared description fixture with the row parameter, so each row runs as its own test
// with a fresh fixture.
class JsonReadTest : public UIDescTest, public ::testing::WithParamInterface<ReadCase> {};

// Reports are discarded because some accepted rows use keys the reader complains about, such as
// the root names "a" and "b". The exact reports are checked in a test of their own.
TEST_P(JsonReadTest, givesTheTreeOrNone)
{
    EXPECT_EQ(dumpTree(readJson(GetParam().text)), GetParam().tree);
    takeAssertions();
}

INSTANTIATE_TEST_SUITE_P(
    Documents, JsonReadTest,
    ::testing::Values(
        ReadCase{"root", doc("\"version\":\"1\""), "lyrgui-ui-description version=1\n"},
        ReadCase{"bitmaps",
                 doc("\"bitmaps\":{\"a\":{\"path\":\"a.png\",\"data\":{\"encoding\":\"base64\","
                     "\"data\":\"QUJD\"}}}"),
                 kR + "  bitmaps\n    bitmap name=a path=a.png\n      data encoding=base64 [QUJD]\n"},
        ReadCase{"fonts", doc("\"fonts\":{\"f\":{\"font-name\":\"Arial\"}}"),
                 kR + "  fonts\n    font name=f font-name=Arial\n"},
        ReadCase{"colors", doc("\"colors\":{\"a\":\"1\",\"c\":\"#ff0000ff\"}"),
                 kR + "  colors\n    color name=a rgba=1\n    color name=c rgba=#ff0000ff\n"},
        ReadCase{"gradients", doc("\"gradients\":{\"g\":[{\"start\":\"0\"},{\"data\":\"x\"}],\"e\":[]}"),
                 kR + "  gradients\n    gradient name=g\n      color-stop start=0\n      color-stop [x]\n"
                      "    gradient name=e\n"},
        ReadCase{"controlTags", doc("\"control-tags\":{\"t\":\"1\"}"),
                 kR + "  control-tags\n    control-tag name=t tag=1\n"},
        ReadCase{"variables", doc("\"variables\":{\"v\":\"x\"}"), kR + "  variables\n    var name=v value=x\n"},
        ReadCase{"custom", doc("\"custom\":{\"s\":{\"a\":\"1\",\"data\":\"d\"}}"),
                 kR + "  custom\n    attributes name=s a=1 [d]\n"},
        ReadCase{"templates",
                 doc("\"templates\":{\"T\":{\"attributes\":{\"class\":\"CView\"},\"children\":{\"CKnob\":{"
                     "\"attributes\":{\"x\":\"1\"},\"children\":{\"V\":{\"a\":\"b\"}}}},\"extra\":\"z\"},"
                     "\"rootAttribute\":\"r\"}"),
                 "lyrgui-ui-description rootAttribute=r\n  template name=T class=CView extra=z\n    view "
                 "x=1\n      view a=b\n"},
        ReadCase{"viewsReadAsTemplates", doc("\"views\":{\"CView\":{}}"), kR + "  template name=CView\n"},
        ReadCase{"bitmapChildOtherThanData", doc("\"bitmaps\":{\"a\":{\"x\":{\"k\":\"v\"}}}"),
                 kR + "  bitmaps\n    bitmap name=a\n      x k=v\n"},
        ReadCase{"secondMemberReplacesTheRoot", "{\"a\":{\"x\":\"1\"},\"b\":{\"y\":\"2\"}}", "b y=2\n"},
        ReadCase{"textAfterTheDocument", doc("") + " trailing <", kR},
        ReadCase{"templateMemberOtherObject", doc("\"templates\":{\"T\":{\"other\":{}}}"), "(none)"},
        ReadCase{"stringInDocument", "{\"x\":\"1\"}", "(none)"},
        ReadCase{"stringAtTop", "\"x\"", "(none)"},
        ReadCase{"emptyDocumentObject", "{}", "(none)"},
        ReadCase{"unknownSection", doc("\"sections\":{}"), "(none)"},
        ReadCase{"number", doc("\"version\":1"), "(none)"},
        ReadCase{"true", doc("\"version\":true"), "(none)"},
        ReadCase{"null", doc("\"version\":null"), "(none)"},
        ReadCase{"arrayOutsideGradients", doc("\"custom\":{\"s\":[]}"), "(none)"},
        ReadCase{"objectInColors", doc("\"colors\":{\"c\":{}}"), "(none)"},
        ReadCase{"objectInControlTags", doc("\"control-tags\":{\"c\":{}}"), "(none)"},
        ReadCase{"objectInVariables", doc("\"variables\":{\"c\":{}}"), "(none)"},
        ReadCase{"objectInFont", doc("\"fonts\":{\"f\":{\"x\":{}}}"), "(none)"},
        ReadCase{"objectInEntry", doc("\"custom\":{\"s\":{\"x\":{}}}"), "(none)"},
        ReadCase{"objectInTemplateAttributes", doc("\"templates\":{\"T\":{\"attributes\":{\"x\":{}}}}"),
                 "(none)"},
        ReadCase{"arrayInGradient", doc("\"gradients\":{\"g\":[[]]}"), "(none)"},
        ReadCase{"xml", "<lyrgui-ui-description/>", "(none)"},
        ReadCase{"byteOrderMark", "\xef\xbb\xbf" + doc(""), "(none)"},
        ReadCase{"empty", "", "(none)"},
        ReadCase{"comment", "/**/" + doc(""), "(none)"},
        ReadCase{"trailingComma", doc("\"a\":\"1\","), "(none)"},
        ReadCase{"truncated", doc("\"a\":\"1\"").substr(0, 20), "(none)"},
        ReadCase{"utf8InNamesAndValues", doc("\"colors\":{\"\xc3\xa9\\u00e9\":\"\xf0\x9f\x8e\xb5\\ud83c\\udfb5\"}"),
                 kR + "  colors\n    color name=\xc3\xa9\xc3\xa9 rgba=\xf0\x9f\x8e\xb5\xf0\x9f\x8e\xb5\n"},
        ReadCase{"loneContinuationInValue", doc("\"version\":\"a\x80\""), "(none)"},
        ReadCase{"cutSequenceInName", doc("\"a\xc3\":\"1\""), "(none)"},
        ReadCase{"overlongSlash", doc("\"version\":\"\xc0\xaf\""), "(none)"},
        ReadCase{"encodedSurrogate", doc("\"version\":\"\xed\xa0\x80\""), "(none)"},
        ReadCase{"pastTheLastCodePoint", doc("\"version\":\"\xf4\x90\x80\x80\""), "(none)"},
        ReadCase{"invalidByteInSectionEntry", doc("\"control-tags\":{\"t\xff\":\"1\"}"), "(none)"},
        ReadCase{"escapedNulInValue", doc("\"version\":\"1\\u0000\""), "(none)"},
        ReadCase{"escapedNulInName", doc("\"custom\":{\"s\":{\"a\\u0000b\":\"1\"}}"), "(none)"},
        ReadCase{"escapedNulInEntryName", doc("\"colors\":{\"\\u0000\":\"#000000ff\"}"), "(none)"},
        // What an escape decodes to is held to the same check as the bytes.
        ReadCase{"escapedLoneLowSurrogateInValue", doc("\"version\":\"a\\udc00\""), "(none)"},
        ReadCase{"escapedLastLowSurrogateInValue", doc("\"version\":\"\\uDFFF\""), "(none)"},
        ReadCase{"escapedLowSurrogateAfterAPairInValue", doc("\"version\":\"\\ud83c\\udfb5\\udc00\""), "(none)"},
        ReadCase{"escapedLoneLowSurrogateInName", doc("\"custom\":{\"s\":{\"a\\udc00\":\"1\"}}"), "(none)"},
        ReadCase{"escapedLoneLowSurrogateInEntryName", doc("\"colors\":{\"\\udc00\":\"#000000ff\"}"), "(none)"},
        ReadCase{"escapedLoneHighSurrogateInValue", doc("\"version\":\"\\ud800\""), "(none)"},
        ReadCase{"escapedLoneHighSurrogateInName", doc("\"\\udbff\":\"1\""), "(none)"},
        ReadCase{"escapedHighSurrogateBeforeANonLowEscapeInValue", doc("\"version\":\"\\ud800\\u0041\""),
                 "(none)"},
        ReadCase{"escapedHighSurrogateBeforeANonLowEscapeInName", doc("\"\\ud800\\ud800\":\"1\""), "(none)"},
        ReadCase{"escapedReversedPairInValue", doc("\"version\":\"\\udc00\\ud800\""), "(none)"},
        ReadCase{"escapedReversedPairInName", doc("\"\\udfb5\\ud83c\":\"1\""), "(none)"},
        ReadCase{"escapedPairInNameAndValue", doc("\"colors\":{\"\\ud800\\udc00\":\"\\udbff\\udfff\"}"),
                 kR + "  colors\n    color name=\xf0\x90\x80\x80 rgba=\xf4\x8f\xbf\xbf\n"},
        ReadCase{"rawNulInValue", doc("\"version\":\"1") + std::string(1, '\0') + "\"}}", "(none)"}),
    [](const auto& info) { return std::string(info.param.label); });

// An unexpected key is reported, yet the tree is still built. Here "other" is not one of the two
// known root names, and "d" stands where a bitmap expects "data", which gives one report each, in
// reading order.
TEST_F(UIDescTest, jsonKeyExpectationsAreReportedAndReadingGoesOn)
{
    EXPECT_EQ(dumpTree(readJson("{\"other\":{\"bitmaps\":{\"b\":{\"d\":{}}},\"gradients\":{\"g\":[{}]}}}")),
              "other\n  bitmaps\n    bitmap name=b\n      d\n  gradients\n    gradient name=g\n      color-stop\n");
    // These strings are the text of the reader's own conditions, so rewording an expression there
    // means changing it here as well.
    EXPECT_EQ(takeAssertions(),
              (std::vector<std::string>{"keyStr == \"lyrgui-ui-description\" || keyStr == "
                                        "\"lyrgui-ui-description-view-list\"",
                                        "keyStr == keyDataStr"}));
}

// Root, template and views nested inside one another.
std::string nestedJson(size_t levels)
{
    // This opening already holds two levels, the root and the template "t". It leaves four braces
    // open, which the closing text matches.
    std::string text = "{\"lyrgui-ui-description\":{\"templates\":{\"t\":{";
    std::string close = "}}}}";
    // Starts at 2 to count those levels. Each pass nests one more view and opens two braces, one
    // for "children" and one for "v", so 3 levels means a single pass. Anything below 2 still
    // gives two levels.
    for (size_t i = 2; i < levels; ++i) {
        text += "\"children\":{\"v\":{";
        close += "}}";
    }
    return text + close;
}

TEST_F(UIDescTest, jsonNestingStopsAfter256Levels)
{
    // The limit itself is allowed and one level more is refused, which pins the comparison from
    // both sides.
    EXPECT_TRUE(readJson(nestedJson(kMaxNestingDepth)));
    EXPECT_FALSE(readJson(nestedJson(kMaxNestingDepth + 1)));
    // Deep input that is not even nodes costs no recursion.
    EXPECT_FALSE(readJson(std::string(100000, '[') + std::string(100000, ']')));
}

TEST_F(UIDescTest, jsonNodeCountIsBounded)
{
    // Root, section and the last variable make three nodes, so the loop adds the rest: for 1000 it
    // runs 997 times. Below 3 the result still has three nodes. Empty names and values keep the
    // text to six bytes a node, and repeated names do no harm because each entry becomes a node of
    // its own.
    const auto flat = [](size_t nodes) {
        std::string text = "{\"lyrgui-ui-description\":{\"variables\":{";
        for (size_t i = 3; i < nodes; ++i)
            text += "\"\":\"\",";
        return text + "\"\":\"\"}}}";
    };
    // The count itself is shared with the XML reader, whose test takes the limit too.
    EXPECT_TRUE(readJson(flat(1000)));
    // One node above the limit must be refused, although the JSON itself is well formed.
    EXPECT_FALSE(readJson(flat(kMaxDocumentNodes + 1)));
}

TEST_F(UIDescTest, jsonTextSizeIsBounded)
{
    std::string big = doc("");
    // Spaces after the first brace are legal JSON, so the padding changes the size and nothing
    // else. The text now has exactly the permitted number of bytes, and the single space added
    // afterwards takes it one past.
    big.insert(1, kMaxDocumentBytes - big.size(), ' ');
    EXPECT_TRUE(readJson(big));
    big.insert(1, " ");
    EXPECT_FALSE(readJson(big));
}

// Holds details the writer must change or leave out. The view's name and its empty attribute do
// not appear in the output, the template's size is stored before its class but written after it,
// and the template hangs directly from the root although the text puts it under "templates".
SharedPointer<UINode> smallTree()
{
    auto root = makeRoot();
    root->attributes()->storeValue("version", "1");
    addNode(section(*root, "bitmaps"), "bitmap", {{"name", "knob"}, {"path", "knob.png"}});
    auto& templ = addNode(*root, "template", {{"name", "Editor"}, {"size", "10, 20"}, {"class", "CViewContainer"}});
    addNode(templ, "view", {{"class", "CKnob"}, {"name", "dropped"}, {"empty", ""}});
    return root;
}

// Pins the layout byte for byte: one tab a level, a space after each colon, and no line break at
// the end. The template's name and the view's class serve as the keys of their objects.
TEST_F(UIDescTest, jsonIndentedLayout)
{
    bool ok = false;
    const std::string text = writeJson(smallTree().get(), true, &ok);
    EXPECT_TRUE(ok);
    EXPECT_EQ(text, "{\n"
                    "\t\"lyrgui-ui-description\": {\n"
                    "\t\t\"version\": \"1\",\n"
                    "\t\t\"bitmaps\": {\n"
                    "\t\t\t\"knob\": {\n"
                    "\t\t\t\t\"path\": \"knob.png\"\n"
                    "\t\t\t}\n"
                    "\t\t},\n"
                    "\t\t\"templates\": {\n"
                    "\t\t\t\"Editor\": {\n"
                    "\t\t\t\t\"attributes\": {\n"
                    "\t\t\t\t\t\"class\": \"CViewContainer\",\n"
                    "\t\t\t\t\t\"size\": \"10, 20\"\n"
                    "\t\t\t\t},\n"
                    "\t\t\t\t\"children\": {\n"
                    "\t\t\t\t\t\"CKnob\": {\n"
                    "\t\t\t\t\t\t\"attributes\": {\n"
                    "\t\t\t\t\t\t\t\"class\": \"CKnob\"\n"
                    "\t\t\t\t\t\t}\n"
                    "\t\t\t\t\t}\n"
                    "\t\t\t\t}\n"
                    "\t\t\t}\n"
                    "\t\t}\n"
                    "\t}\n"
                    "}");
    // The round trip compares text with text. The trees would differ, since the dropped name and
    // the empty attribute cannot come back.
    EXPECT_EQ(writeJson(readJson(text).get(), true), text);
}

// The one space left belongs to the value "10, 20"; white space inside strings is content and must
// survive.
TEST_F(UIDescTest, jsonCompactFormHasNoWhiteSpace)
{
    const std::string text = writeJson(smallTree().get(), false);
    EXPECT_EQ(text, "{\"lyrgui-ui-description\":{\"version\":\"1\",\"bitmaps\":{\"knob\":{\"path\":\"knob.png\"}},"
                    "\"templates\":{\"Editor\":{\"attributes\":{\"class\":\"CViewContainer\",\"size\":\"10, "
                    "20\"},\"children\":{\"CKnob\":{\"attributes\":{\"class\":\"CKnob\"}}}}}}}");
    EXPECT_EQ(writeJson(readJson(text).get(), false), text);
}

TEST_F(UIDescTest, jsonStringEscapes)
{
    auto root = makeRoot();
    // The explicit length of 13 counts the bytes of the literal, with the two-byte é last. It has
    // to change together with the literal, or the value is cut short or runs past the end.
    root->attributes()->storeValue("v", std::string("\"\\/\b\t\n\f\r\x01\x1f\x7f\xc3\xa9", 13));
    EXPECT_EQ(writeJson(root.get(), false),
              "{\"lyrgui-ui-description\":{\"v\":\"\\\"\\\\/\\b\\t\\n\\f\\r\\u0001\\u001F\x7f\xc3\xa9\"}}");
    auto back = readJson(writeJson(root.get(), false));
    ASSERT_TRUE(back);
    EXPECT_EQ(*back->attributes()->findValue("v"), *root->attributes()->findValue("v"));
}

// The tree is put together out of order on purpose: "custom" comes first here but is written after
// the control tags, and "variables" is added late but written first.
TEST_F(UIDescTest, jsonSectionsInFixedOrderTheLastOfEachAndEntriesByKind)
{
    auto root = makeRoot();
    addNode(*root, "custom", {{"set", "x"}});
    // An empty section followed by a filled one of the same name: the output has a single
    // "bitmaps", taken from the later one.
    root->children().addChild(new UINode("bitmaps"));
    auto& bitmaps = addNode(*root, "bitmaps", {});
    auto& bitmap = addNode(bitmaps, "bitmap", {{"name", "b"}});
    // The node's text wins over an attribute called "data", so "QQ==" is written and "dropped" is
    // not.
    addNode(bitmap, "data", {{"encoding", "base64"}, {"data", "dropped"}}).setDataText("QQ==");
    auto& colors = addNode(*root, "colors", {});
    // Red and alpha are not given and count as 255, so with green and blue at 0 the colour is
    // written as #ff0000ff.
    addNode<UIColorNode>(colors, "color", {{"name", "c"}, {"green", "0"}, {"blue", "0"}});
    auto& builtIn = addNode<UIColorNode>(colors, "color", {{"name", "~ b"}, {"rgba", "#000000ff"}});
    // The flag keeps this colour out of the output, though it sits in the same section as "c".
    builtIn.setFlags(UINode::kBuiltIn);
    auto& gradient = addNode(addNode(*root, "gradients", {}), "gradient", {{"name", "g"}});
    addNode(gradient, "color-stop", {{"rgba", "#ffffffff"}, {"start", "0.5"}});
    // A variable without a value is written with an empty string, so its entry is not lost.
    addNode(addNode(*root, "variables", {}), "var", {{"name", "v"}});
    addNode(addNode(*root, "control-tags", {}), "control-tag", {{"name", "t"}, {"tag", "7"}});
    // Comment nodes are skipped without making the write fail, unlike the unknown node in the
    // failure test.
    root->children().addChild(new UICommentNode("c"));
    // A view standing directly under the root goes into "views", keyed by its class, and the class
    // is repeated among its attributes.
    addNode(*root, "view", {{"class", "CView"}});
    EXPECT_EQ(writeJson(root.get(), false),
              "{\"lyrgui-ui-description\":{\"variables\":{\"v\":\"\"},\"bitmaps\":{\"b\":{\"data\":{"
              "\"encoding\":\"base64\",\"data\":\"QQ==\"}}},\"colors\":{\"c\":\"#ff0000ff\"},\"gradients\":{"
              "\"g\":[{\"rgba\":\"#ffffffff\",\"start\":\"0.5\"}]},\"control-tags\":{\"t\":\"7\"},\"custom\":{"
              "\"set\":\"x\"},\"views\":{\"CView\":{\"attributes\":{\"class\":\"CView\"}}}}}");
}

TEST_F(UIDescTest, jsonWriterFailures)
{
    auto root = smallTree();
    // A root child of a kind the writer does not know makes the whole write fail.
    root->children().addChild(new UINode("unknown"));
    bool ok = true;
    const std::string partial = writeJson(root.get(), false, &ok);
    EXPECT_FALSE(ok);
    // The failure shows before any section is written: the root's version is out, but the bitmaps
    // that precede the unknown node are not. Nor are the braces closed, so a caller must discard
    // this text.
    EXPECT_EQ(partial, "{\"lyrgui-ui-description\":{\"version\":\"1\"");
    EXPECT_FALSE(writeDescriptionJson(*std::make_unique<StringOutputStream>(), nullptr, true));
    // The streams run out at the very start, inside the first key and further into the document.
    // The full text is much longer than 50 bytes, so each write has to notice the failure and
    // return false.
    for (size_t capacity : {0, 5, 50}) {
        StringOutputStream out(capacity);
        EXPECT_FALSE(writeDescriptionJson(out, smallTree().get(), true)) << capacity;
    }
}

TEST_F(UIDescTest, jsonTreesFromXmlStayReadable)
{
    // Children of font and custom entries would make objects the reader refuses.
    auto root = makeRoot();
    // The font gets a child, which the JSON form has no place for; the reader refuses an object
    // inside a font entry.
    auto& font = addNode(section(*root, "fonts"), "font", {{"name", "f"}});
    addNode(font, "child", {});
    // As an attribute "data" is written like any other member, but reading turns it into node
    // text. The second write must still give the same output.
    auto& set = addNode(section(*root, "custom"), "attributes", {{"name", "s"}, {"data", "x"}});
    addNode(set, "child", {});
    const std::string text = writeJson(root.get(), true);
    auto back = readJson(text);
    ASSERT_TRUE(back) << text;
    // Compares the texts, since the trees differ once the children are gone and "data" has moved.
    EXPECT_EQ(writeJson(back.get(), true), text);
}

} // namespace
} // namespace LYRGUI::TestPlatform
