// The documents that ship: every fuzz seed reads, writes in each form to bytes that
// read and write again the same, and passes through the other form without a change
// of its own; the bundle's description builds every template without an assertion,
// with a view for every view node and a tag for every tagged one.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "lyrgui/lib/controls/ccontrol.h"
#include "lyrgui/lib/cviewcontainer.h"
#include "lyrgui/uidescription/compresseduidescription.h"
#include "lyrgui/uidescription/detail/uijsonpersistence.h"
#include "lyrgui/uidescription/detail/uixmlparser.h"
#include "lyrgui/uidescription/detail/uixmlwriter.h"
#include "lyrgui/uidescription/zlibstreams.h"
#include "tests/uidescription/creatortestsupport.h"
#include "tests/uidescription/documenttext.h"

namespace LYRGUI::TestPlatform {
namespace {

using namespace LYRGUI::Detail;
namespace fs = std::filesystem;

// Goes up two levels by text alone, for example from "/src/tests/data" to "/src"; a slash at the
// end of the macro's path would use up one of the two steps.
const fs::path kSourceDir = fs::path(BREVANT_TEST_DATA_DIR).parent_path().parent_path();

std::string fileText(const fs::path& path)
{
    // Binary mode matters for the compressed seeds, whose bytes must not be changed by newline
    // translation. A file that cannot be opened reads as empty.
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

enum class Form { Xml, JsonIndented, JsonCompact };

bool write(Form form, const UINode* root, std::string& text)
{
    StringOutputStream out;
    int32_t level = 0;
    const bool ok = form == Form::Xml ? writeDescriptionXml(level, out, root)
                                      : writeDescriptionJson(out, root, form == Form::JsonIndented);
    // The text is handed over even when writing failed, so callers must look at the result first.
    text = out.text;
    return ok;
}

SharedPointer<UINode> read(const std::string& text)
{
    MemoryContentProvider provider(text.data(), static_cast<uint32_t>(text.size()));
    // JSON is tried first and XML is the fallback. Both attempts share one provider, so the second
    // one depends on reading from the start again after the first has failed.
    if (auto root = readDescriptionJson(provider))
        return root;
    return UIXMLParser().readDocument(&provider);
}

SharedPointer<UINode> readSeed(const std::string& bytes)
{
    // Compressed seeds start with eight plain bytes that are not part of the zlib stream. They are
    // read off the source before the inflating provider is opened on it; shorter texts simply
    // compare as different.
    if (bytes.compare(0, 8, "uidescrp") != 0)
        return read(bytes);
    MemoryContentProvider source(bytes.data(), static_cast<uint32_t>(bytes.size()));
    char magic[8];
    source.readRaw(magic, sizeof(magic));
    ZLibInputContentProvider provider(source);
    if (!provider.open())
        return nullptr;
    if (auto root = readDescriptionJson(provider))
        return root;
    return UIXMLParser().readDocument(&provider);
}

// Looks only at direct children of the root, since those are the views that the JSON form turns
// into templates.
bool hasRootViews(const UINode& root)
{
    for (const UINode* child : root.children())
        if (child->name() == "view")
            return true;
    return false;
}

std::vector<fs::path> seeds()
{
    std::vector<fs::path> paths;
    for (const char* folder : {"uidesc_xml", "uidesc_json", "uidesc_compressed"})
        for (const auto& entry : fs::directory_iterator(kSourceDir / "fuzz" / "corpus" / folder))
            paths.push_back(entry.path());
    // The order in which a directory is listed is not specified; sorting makes runs and their
    // failure messages repeatable.
    std::sort(paths.begin(), paths.end());
    return paths;
}

TEST_F(UIDescTest, everySeedWritesBackInEachFormAndThroughTheOther)
{
    const std::vector<fs::path> paths = seeds();
    // Without a lower limit, an empty corpus would let the loop below pass without checking
    // anything.
    ASSERT_GE(paths.size(), 12u);
    for (const fs::path& path : paths) {
        SCOPED_TRACE(path.filename().string());
        const auto tree = readSeed(fileText(path));
        // The seeds of what a reader must refuse are no documents.
        if (path.filename().string().rfind("refused-", 0) == 0) {
            EXPECT_FALSE(tree);
            continue;
        }
        ASSERT_TRUE(tree);
        for (Form form : {Form::Xml, Form::JsonIndented, Form::JsonCompact}) {
            SCOPED_TRACE(static_cast<int>(form));
            std::string first, second;
            if (!write(form, tree.get(), first)) {
                // A view list read from JSON holds templates, which the XML form does not take.
                EXPECT_TRUE(form == Form::Xml && tree->name() == kViewListRootName);
                continue;
            }
            auto again = read(first);
            ASSERT_TRUE(again);
            ASSERT_TRUE(write(form, again.get(), second));
            if (form != Form::Xml && hasRootViews(*tree)) {
                // Views below the root come back as templates: the second text is the fixed one.
                std::string third;
                // The tree returned by read() is a temporary that lives until the end of the full
                // expression, so the bare pointer is valid during the write.
                ASSERT_TRUE(write(form, read(second).get(), third));
                EXPECT_EQ(third, second);
            } else {
                // Without views at the root nothing is converted, so the first text must already
                // be the fixed one.
                EXPECT_EQ(second, first);
            }
        }
        // What the JSON form keeps, the XML form keeps too.
        std::string json, xml, jsonAgain;
        ASSERT_TRUE(write(Form::JsonIndented, tree.get(), json));
        // The comparison starts from a tree that has been through JSON once, so changes made by
        // the JSON form itself are not blamed on XML.
        const auto fromJson = read(json);
        ASSERT_TRUE(fromJson);
        if (!write(Form::Xml, fromJson.get(), xml)) {
            EXPECT_EQ(fromJson->name(), kViewListRootName);
            continue;
        }
        ASSERT_TRUE(write(Form::JsonIndented, read(xml).get(), jsonAgain));
        EXPECT_EQ(jsonAgain, json);
    }
}

// Views a template's nodes ask for: the top view, each "view" node, and for a
// reference the referenced template's views.
size_t viewsOfNode(const UINode& node, const std::map<std::string, const UINode*>& templates, size_t depth = 0)
{
    // Templates that refer to each other in a circle would recurse without end; the limit stops
    // them.
    if (depth > 64)
        return 0;
    // A referring node adds no view of its own, and its children are not visited. A template with
    // one plain child and one child that refers to a template of two views counts 1 + 1 + 2 = 4.
    if (const std::string* reference = node.attributes()->findValue("template")) {
        const auto it = templates.find(*reference);
        return it == templates.end() ? 0 : viewsOfNode(*it->second, templates, depth + 1);
    }
    size_t views = 1;
    for (const UINode* child : node.children())
        if (child->name() == "view")
            views += viewsOfNode(*child, templates, depth + 1);
    return views;
}

// The walk must follow the same rules as the count of views, or the two totals would describe
// different trees. A tag on a referring node is not counted, because the function returns before
// it looks for one.
size_t taggedNodes(const UINode& node, const std::map<std::string, const UINode*>& templates, size_t depth = 0)
{
    if (depth > 64)
        return 0;
    if (const std::string* reference = node.attributes()->findValue("template")) {
        const auto it = templates.find(*reference);
        return it == templates.end() ? 0 : taggedNodes(*it->second, templates, depth + 1);
    }
    size_t tagged = node.attributes()->containsKey("control-tag") ? 1 : 0;
    for (const UINode* child : node.children())
        if (child->name() == "view")
            tagged += taggedNodes(*child, templates, depth + 1);
    return tagged;
}

void countBuilt(const CView* view, size_t& views, size_t& tagged)
{
    ++views;
    // A tag of -1 stands for no tag, so a control without one counts as a view only.
    if (const auto* control = dynamic_cast<const CControl*>(view); control && control->getTag() != -1)
        ++tagged;
    if (const auto* container = dynamic_cast<const CViewContainer*>(view))
        for (uint32_t i = 0; i < container->getNbViews(); ++i)
            countBuilt(container->getView(i), views, tagged);
}

TEST_F(CreatorTest, theBundlesDescriptionBuildsEveryTemplate)
{
    // The string has a name so that the pointer from c_str() stays valid for the whole test.
    const std::string path = (kSourceDir / "resources" / "brevant-plugins.uidesc").string();
    auto shipped = adoptNew<CompressedUIDescription>(ResourceDescription(path.c_str()));
    ASSERT_TRUE(shipped->load());
    // The nodes belong to the description and are only pointed to. Of two templates with the same
    // name the first is kept.
    std::map<std::string, const UINode*> templates;
    for (const UINode* child : shipped->rootNode()->children())
        if (const std::string* name = child->nameAttribute(); name && child->name() == "template")
            templates.emplace(*name, child);
    ASSERT_FALSE(templates.empty());
    // Discards what was recorded during loading, so the loop reports only what building and
    // drawing cause.
    takeAssertions();
    for (const auto& [name, node] : templates) {
        SCOPED_TRACE(name);
        // The caller owns the view that createView returns, so the pointer adopts it without
        // adding a reference.
        auto view = SharedPointer<CView>::adopt(shipped->createView(name, nullptr));
        ASSERT_TRUE(view);
        size_t views = 0, tagged = 0;
        countBuilt(view, views, tagged);
        EXPECT_EQ(views, viewsOfNode(*node, templates));
        EXPECT_EQ(tagged, taggedNodes(*node, templates));
        buildAndDraw(view);
        // Taking the assertions also empties the record, so a failure is reported under its own
        // template and not under the next one.
        EXPECT_EQ(takeAssertions(), std::vector<std::string>{});
    }
}

} // namespace
} // namespace LYRGUI::TestPlatform
