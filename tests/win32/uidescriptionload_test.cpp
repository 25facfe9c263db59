// A UI description as the bundle loads it: from this program's module resources and
// from the resource folder, plain in either form and compressed with either inside,
// and a compressed save read back from the folder.
#include <string>

#include "lyrgui/lib/ccolor.h"
#include "lyrgui/lib/cview.h"
#include "lyrgui/lib/sharedpointer.h"
#include "lyrgui/uidescription/compresseduidescription.h"
#include "lyrgui/uidescription/uidescription.h"
#include "tests/win32/win32test.h"

namespace LYRGUI::Win32Test {
namespace {

// kJson and kXml describe the same document, and expectDocument() checks its values: ink #010203ff
// is read as CColor(1, 2, 3, 255), Gain as tag 7, and Editor as a template that can be built. A
// change to one text has to be made in the other and in the checks.
const std::string kJson =
    "{\"lyrgui-ui-description\":{\"version\":\"1\",\"colors\":{\"ink\":\"#010203ff\"},"
    "\"control-tags\":{\"Gain\":\"7\"},\"templates\":{\"Editor\":{\"attributes\":{"
    "\"class\":\"CViewContainer\",\"size\":\"300, 200\"}}}}}";
const std::string kXml =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<lyrgui-ui-description version=\"1\">\n"
    "<colors><color name=\"ink\" rgba=\"#010203ff\"/></colors>\n"
    "<control-tags><control-tag name=\"Gain\" tag=\"7\"/></control-tags>\n"
    "<template name=\"Editor\" class=\"CViewContainer\" size=\"300, 200\"/>\n"
    "</lyrgui-ui-description>\n";

class UIDescriptionLoadTest : public Win32Test {
protected:
    void TearDown() override
    {
        // The resource path is reset while the library is still up, because factory() needs the
        // platform factory and the base TearDown() shuts the library down. Resetting it keeps a
        // folder set by one test from reaching the next.
        factory().setResourceBasePath("");
        Win32Test::TearDown();
    }
    // What the test document holds, seen through the description.
    static void expectDocument(UIDescription& description, const std::string& source)
    {
        CColor ink;
        EXPECT_TRUE(description.colorByName("ink", ink)) << source;
        EXPECT_EQ(ink, CColor(1, 2, 3, 255)) << source;
        EXPECT_EQ(description.controlTagByName("Gain"), 7) << source;
        // adopt() takes over the reference that createView() hands out, so the view is released
        // when this helper ends. The ASSERT below leaves only this helper, and the calling test
        // carries on.
        auto view = SharedPointer<CView>::adopt(description.createView("Editor", nullptr));
        ASSERT_TRUE(view) << source;
        std::string name;
        EXPECT_TRUE(UIDescription::templateNameOfView(view, name)) << source;
        EXPECT_EQ(name, "Editor") << source;
    }
};

TEST_F(UIDescriptionLoadTest, fromModuleResourcesPlainAndCompressed)
{
    for (const char* name : {"DESCJSON", "DESCXML"}) {
        auto plain = adoptNew<UIDescription>(ResourceDescription(name));
        EXPECT_TRUE(plain->load()) << name;
        expectDocument(*plain, name);
        // CompressedUIDescription reads plain documents too, and isCompressed() then tells which
        // form was found. The reverse does not hold: a plain UIDescription refuses compressed
        // data, as the second loop checks.
        auto either = adoptNew<CompressedUIDescription>(ResourceDescription(name));
        EXPECT_TRUE(either->load()) << name;
        EXPECT_FALSE(either->isCompressed()) << name;
        expectDocument(*either, name);
    }
    for (const char* name : {"DESCZ", "DESCZXML"}) {
        auto compressed = adoptNew<CompressedUIDescription>(ResourceDescription(name));
        EXPECT_TRUE(compressed->load()) << name;
        EXPECT_TRUE(compressed->isCompressed()) << name;
        expectDocument(*compressed, name);
        auto plain = adoptNew<UIDescription>(ResourceDescription(name));
        EXPECT_FALSE(plain->load()) << name << ": compressed bytes are no plain document";
    }
    auto missing = adoptNew<CompressedUIDescription>(ResourceDescription("NODESC"));
    EXPECT_FALSE(missing->load());
    // After a failed load the description can still be asked, and a tag name it does not know
    // gives -1.
    EXPECT_EQ(missing->controlTagByName("Gain"), -1);
}

TEST_F(UIDescriptionLoadTest, fromTheResourceFolderPlainAndCompressed)
{
    // The accented letter takes two bytes in UTF-8 and one UTF-16 unit, so the folder is found
    // only if the base path is converted properly on its way to the file calls.
    TempFolder folder(L"r\u00e9sources");
    folder.write(L"plain.uidesc", kJson);
    folder.write(L"xml.uidesc", kXml);
    // The base path has to be set before the loads below, since they pass bare file names.
    factory().setResourceBasePath(folder.utf8Path());
    for (const char* name : {"plain.uidesc", "xml.uidesc"}) {
        auto description = adoptNew<UIDescription>(ResourceDescription(name));
        EXPECT_TRUE(description->load()) << name;
        expectDocument(*description, name);
    }

    // A compressed save goes whole into the folder, with its plain copy beside it;
    // both read back, the one compressed.
    const std::string target = folder.utf8Path() + "\\saved.uidesc";
    {
        // The inner scope releases the source description before the saved files are read, so what
        // the loop below sees comes from disk.
        auto source = adoptNew<CompressedUIDescription>(ResourceDescription("plain.uidesc"));
        ASSERT_TRUE(source->load());
        EXPECT_TRUE(source->writeToFile(target, CompressedUIDescription::kWriteCompressed));
    }
    for (const char* name : {"saved.uidesc", "saved.uidesc.json"}) {
        auto description = adoptNew<CompressedUIDescription>(ResourceDescription(name));
        EXPECT_TRUE(description->load()) << name;
        // Only the name without the .json ending is expected to be compressed, so the comparison
        // gives true for saved.uidesc and false for saved.uidesc.json.
        EXPECT_EQ(description->isCompressed(), std::string(name) == "saved.uidesc") << name;
        expectDocument(*description, name);
    }

    // A name outside the folder is not opened, neither as a resource nor as a file.
    auto outside = adoptNew<UIDescription>(ResourceDescription("..\\r\u00e9sources\\plain.uidesc"));
    EXPECT_FALSE(outside->load());
}

TEST_F(UIDescriptionLoadTest, anAbsolutePathIsReadWithoutAResourceFolder)
{
    TempFolder folder(L"absolute");
    folder.write(L"doc.uidesc", kXml);
    const std::string path = folder.utf8Path() + "\\doc.uidesc";
    // No base path is set in this test, so the full path alone has to lead to the file.
    auto description = adoptNew<UIDescription>(ResourceDescription(path.c_str()));
    EXPECT_TRUE(description->load());
    expectDocument(*description, path);
}

} // namespace
} // namespace LYRGUI::Win32Test
