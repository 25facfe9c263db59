// Loading and saving: the three places a document comes from, the stream writer's
// bitmap data and version, file saves with their backup, temporary name and
// companion, and the buffered stream in front of every writer.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "lyrgui/uidescription/bufferedoutputstream.h"
#include "lyrgui/uidescription/descriptionlistener.h"
#include "lyrgui/uidescription/detail/uibitmapnode.h"
#include "lyrgui/uidescription/uidescription.h"
#include "tests/uidescription/documentbuilder.h"
#include "tests/uidescription/documenttext.h"
#include "tests/uidescription/uidtestplatform.h"

namespace LYRGUI::TestPlatform {
namespace {

using namespace LYRGUI::Detail;

const std::string kJson = "{\"lyrgui-ui-description\":{\"colors\":{\"ink\":\"#010203ff\"}}}";
const std::string kXml =
    "<?xml version=\"1.0\"?>\n<lyrgui-ui-description><colors><color name=\"ink\" rgba=\"#010203ff\"/>"
    "</colors></lyrgui-ui-description>\n<after/>";

bool exists(const std::string& path) { return std::filesystem::exists(path); }

class PersistenceTest : public UIDescTest {
protected:
    TemporaryFolder folder;

    SharedPointer<UIDescription> described(const std::string& name)
    {
        return adoptNew<UIDescription>(ResourceDescription(name.c_str()));
    }
    bool hasInk(UIDescription& description)
    {
        CColor color;
        return description.colorByName("ink", color) && color == CColor(1, 2, 3, 255);
    }
    std::string saved(UIDescription& description, int32_t flags)
    {
        StringOutputStream out;
        EXPECT_TRUE(description.writeToStream(out, flags));
        return out.text;
    }
};

TEST_F(PersistenceTest, aMissingDocumentGivesAnEmptyRootOnce)
{
    auto description = described("missing.uidesc");
    EXPECT_FALSE(description->load());
    ASSERT_TRUE(description->hasRootNode());
    std::string tree;
    dumpTree(*description->rootNode(), tree);
    EXPECT_EQ(tree.substr(0, tree.find('\n', tree.find("fonts"))), "lyrgui-ui-description\n  fonts");
    UIDescriptionNameList fonts;
    description->collectFontNames(fonts);
    EXPECT_EQ(fonts.size(), 8u);
    EXPECT_TRUE(description->load());
}

TEST_F(PersistenceTest, theResourceFolderInEitherForm)
{
    platform().resourceFolder = folder.path();
    for (const std::string* text : {&kJson, &kXml}) {
        writeFile(folder.file("doc.uidesc"), *text);
        auto description = described("doc.uidesc");
        EXPECT_TRUE(description->load());
        EXPECT_TRUE(hasInk(*description));
    }
}

TEST_F(PersistenceTest, aContentProviderComesFirst)
{
    MemoryContentProvider provider(kXml.data(), static_cast<uint32_t>(kXml.size()));
    auto description = adoptNew<UIDescription>(&provider);
    EXPECT_TRUE(description->load());
    EXPECT_TRUE(hasInk(*description));
}

TEST_F(PersistenceTest, aFileByAbsolutePathOnlyNeverTheWorkingFolder)
{
    writeFile(folder.file("doc.uidesc"), kJson);
    const auto previous = std::filesystem::current_path();
    std::filesystem::current_path(folder.path());
    auto relative = described("doc.uidesc");
    EXPECT_FALSE(relative->load());
    std::filesystem::current_path(previous);

    auto absolute = described(folder.file("doc.uidesc"));
    EXPECT_TRUE(absolute->load());
    EXPECT_TRUE(hasInk(*absolute));

    writeFile(folder.file("bad.uidesc"), "neither");
    EXPECT_FALSE(described(folder.file("bad.uidesc"))->load());
}

TEST_F(PersistenceTest, theEmptyLoadedDescriptionInBothForms)
{
    auto description = described("missing.uidesc");
    description->load();
    StringOutputStream before;
    EXPECT_FALSE(described("x")->writeToStream(before, 0));
    EXPECT_TRUE(before.text.empty());
    // The save walks "bitmaps" through the section lookup, which makes it.
    EXPECT_EQ(saved(*description, 0), "{\n\t\"lyrgui-ui-description\": {\n\t\t\"version\": \"1\",\n"
                                      "\t\t\"bitmaps\": {},\n\t\t\"fonts\": {},\n\t\t\"colors\": {}\n\t}\n}");
    EXPECT_EQ(saved(*description, UIDescription::kWriteAsXml),
              "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<lyrgui-ui-description version=\"1\">\n"
              "\t<fonts>\n\t</fonts>\n\t<colors>\n\t</colors>\n\t<bitmaps/>\n"
              "</lyrgui-ui-description>\n");
}

TEST_F(PersistenceTest, aSaveWithSharedResourcesMakesNoBitmapsSection)
{
    auto shared = described("missing.uidesc");
    shared->load();
    auto description = described("other.uidesc");
    description->setSharedResources(shared);
    description->load();
    const std::string text = saved(*description, UIDescription::kWriteAsXml);
    EXPECT_EQ(text.find("bitmaps"), std::string::npos) << text;
    EXPECT_NE(saved(*shared, 0).find("\"bitmaps\": {}"), std::string::npos);
}

TEST_F(PersistenceTest, aDocumentThatIsNotUtf8OrHoldsNulLoadsLikeAnyMalformedOne)
{
    const std::string documents[] = {
        "{\"lyrgui-ui-description\":{\"colors\":{\"ink\":\"#010203ff\xe9\"}}}",
        "{\"lyrgui-ui-description\":{\"colors\":{\"ink\\u0000\":\"#010203ff\"}}}",
        "{\"lyrgui-ui-description\":{\"colors\":{\"ink\":\"#010203ff\\u0000\"}}}",
        "{\"lyrgui-ui-description\":{\"colors\":{\"ink\":\"#010203ff\\udc00\"}}}",
        "{\"lyrgui-ui-description\":{\"colors\":{\"ink\\udc00\":\"#010203ff\"}}}",
    };
    for (const std::string& text : documents) {
        MemoryContentProvider provider(text.data(), static_cast<uint32_t>(text.size()));
        auto description = adoptNew<UIDescription>(&provider);
        EXPECT_FALSE(description->load()) << text;
        EXPECT_FALSE(hasInk(*description)) << text;
        UIDescriptionNameList colors;
        description->collectColorNames(colors);
        for (const auto& name : colors)
            EXPECT_EQ(name->compare(0, 2, "~ "), 0) << *name;
        EXPECT_TRUE(description->load()) << "the root stays";
    }
}

struct SaveContextListener : DescriptionListener {
    void beforeSave(UIDescription* description) override { seen = description->saveContext(); }
    void* seen{nullptr};
};

TEST_F(PersistenceTest, embeddedDataFollowsTheFlagsAndTheListenersHearOfTheSave)
{
    platform().resourceFolder = folder.path();
    writeFile(folder.file("knob.png"), solidPNG(2, 2, CColor(9, 8, 7, 255)));
    writeFile(folder.file("doc.uidesc"),
              "{\"lyrgui-ui-description\":{\"bitmaps\":{\"knob\":{\"path\":\"knob.png\"},"
              "\"kept\":{\"path\":\"none.png\",\"data\":{\"encoding\":\"base64\",\"data\":\"QUJD\"}}}}}");
    auto description = described("doc.uidesc");
    ASSERT_TRUE(description->load());
    SaveContextListener listener;
    description->registerListener(&listener);
    int context = 0;
    StringOutputStream out;
    EXPECT_TRUE(description->writeToStream(out, UIDescription::kEmbedBitmaps | UIDescription::kKeepEmbeddedData,
                                           &context));
    EXPECT_EQ(listener.seen, &context);
    EXPECT_EQ(description->saveContext(), nullptr);
    EXPECT_NE(out.text.find("\"data\": \"QUJD\""), std::string::npos);
    EXPECT_NE(out.text.find("\"knob\": {\n\t\t\t\t\"path\": \"knob.png\",\n\t\t\t\t\"data\": {"), std::string::npos) << out.text;
    EXPECT_EQ(*description->rootNode()->attributes()->findValue("version"), "1");

    const std::string plain = saved(*description, 0);
    EXPECT_EQ(plain.find("\"data\""), std::string::npos);
    description->unregisterListener(&listener);
}

TEST_F(PersistenceTest, aSaveMovesTheOldFileAsideWritesTheCompanionAndDropsTheBackup)
{
    const std::string path = folder.file("a.uidesc");
    writeFile(path, "old");
    auto description = described(path);
    description->load();
    description->changeBitmap("knob", "knob.png");
    description->changeBitmap("nopath", "");
    EXPECT_TRUE(description->writeToFile(path, UIDescription::kWriteResourceScript));
    EXPECT_EQ(readFile(folder.file("a.rc")), "knob.png\t PNG \"knob.png\"\r");
    EXPECT_FALSE(exists(path + ".old"));
    EXPECT_NE(readFile(path).find("\"knob\""), std::string::npos);

    const std::string bare = folder.file("plain");
    EXPECT_TRUE(description->writeToFile(bare, UIDescription::kWriteResourceScript));
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()),
                            std::filesystem::directory_iterator()),
              3);
}

TEST_F(PersistenceTest, aFailedSaveKeepsTheOldContent)
{
    const std::string path = folder.file("a.uidesc");
    auto description = described(path);
    description->load();
    description->rootNode()->children().addChild(new UINode("unknown"));

    writeFile(path, "first");
    EXPECT_FALSE(description->writeToFile(path, 0));
    EXPECT_EQ(readFile(path + ".old"), "first") << "the backup stays beside what was written";

    // With a backup already there, the save goes under another name first.
    writeFile(path, "second");
    EXPECT_FALSE(description->writeToFile(path, 0));
    EXPECT_EQ(readFile(path), "second");
    EXPECT_EQ(readFile(path + ".old"), "first");
    EXPECT_FALSE(exists(path + ".tmp"));

    description->rootNode()->children().removeChild(
        description->rootNode()->children().findChildByNodeName("unknown"));
    EXPECT_TRUE(description->writeToFile(path, 0));
    EXPECT_NE(readFile(path).find("lyrgui-ui-description"), std::string::npos);
    EXPECT_EQ(readFile(path + ".old"), "first");
    EXPECT_FALSE(exists(path + ".tmp"));

    EXPECT_FALSE(description->writeToFile(folder.file("missing/a.uidesc"), 0));
}

TEST_F(PersistenceTest, theCompanionListsOnlyBitmapsWithPaths)
{
    auto description = described("x.uidesc");
    description->load();
    EXPECT_FALSE(description->writeRcFile(folder.file("none.rc")));
    EXPECT_FALSE(exists(folder.file("none.rc")));
    description->changeBitmap("a", "");
    EXPECT_TRUE(description->writeRcFile(folder.file("empty.rc")));
    EXPECT_EQ(readFile(folder.file("empty.rc")), "");
}

TEST_F(PersistenceTest, writesThatFailAreReported)
{
    auto description = described("x.uidesc");
    description->load();
    for (size_t capacity : {0, 10, 60}) {
        StringOutputStream out(capacity);
        EXPECT_FALSE(description->writeToStream(out, 0)) << capacity;
        EXPECT_FALSE(description->writeToStream(out, UIDescription::kWriteAsXml)) << capacity;
    }
}

TEST(BufferedOutputStream, passesWholeBuffersOnAndTheRestOnFlush)
{
    StringOutputStream target;
    {
        BufferedOutputStream buffered(target, 8192);
        const std::string block(8191, 'x');
        EXPECT_EQ(buffered.writeRaw(block.data(), 8191), 8191u);
        EXPECT_EQ(target.text.size(), 0u);
        EXPECT_EQ(buffered.writeRaw("y", 1), 1u);
        EXPECT_EQ(target.text.size(), 8192u);
        EXPECT_TRUE(buffered.writeString("abc"));
        EXPECT_EQ(buffered.writeRaw(nullptr, 0), 0u);
        EXPECT_TRUE(buffered.flush());
        EXPECT_TRUE(buffered.flush());
        EXPECT_TRUE(buffered.writeString("tail"));
    }
    EXPECT_EQ(target.text.substr(8192), "abctail");

    StringOutputStream full(4);
    BufferedOutputStream buffered(full, 8);
    EXPECT_EQ(buffered.writeRaw("12345678", 8), streamError);
    EXPECT_EQ(buffered.writeRaw("123", 3), 3u);
    EXPECT_FALSE(buffered.flush());
}

} // namespace
} // namespace LYRGUI::TestPlatform
