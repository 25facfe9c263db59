// The compressed form: the zlib streams and provider, what a compressed description
// loads from good, short, damaged and oversized files, and which files each set of
// save flags writes.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "lyrgui/uidescription/cmemorystream.h"
#include "lyrgui/uidescription/compresseduidescription.h"
#include "lyrgui/uidescription/detail/documentlimits.h"
#include "lyrgui/uidescription/zlibstreams.h"
#include "tests/uidescription/documenttext.h"
#include "tests/uidescription/uidtestplatform.h"

namespace LYRGUI::TestPlatform {
namespace {

// Both texts hold the same single colour, so finding "ink" proves a load from either form.
const std::string kJson = "{\"lyrgui-ui-description\":{\"colors\":{\"ink\":\"#010203ff\"}}}";
const std::string kXml = "<lyrgui-ui-description><colors><color name=\"ink\" rgba=\"#010203ff\"/></colors>"
                         "</lyrgui-ui-description>";

// Gives the bare zlib stream; tests of whole files put the "uidescrp" magic in front. The text is
// complete only after finish, which writes out what the compressor still holds.
std::string deflated(const std::string& text)
{
    StringOutputStream out;
    ZLibOutputStream zlib;
    EXPECT_TRUE(zlib.open(out, 1));
    EXPECT_EQ(zlib.writeRaw(text.data(), static_cast<uint32_t>(text.size())), text.size());
    EXPECT_TRUE(zlib.finish());
    return out.text;
}

std::string inflated(const std::string& bytes, uint32_t chunk = 1000)
{
    CMemoryStream source(bytes.data(), static_cast<uint32_t>(bytes.size()));
    ZLibInputStream zlib;
    if (!zlib.open(source))
        return "(no open)";
    std::string text;
    char buffer[4096];
    for (;;) {
        // A read shorter than asked for marks the end. The error value has to be tested before the
        // append, as it is no byte count. Text read before an error is kept in front of "(error)",
        // so tests can see how far reading got. chunk must not exceed the 4096 bytes of the
        // buffer.
        const uint32_t count = zlib.readRaw(buffer, chunk);
        if (count == streamError)
            return text + "(error)";
        text.append(buffer, count);
        if (count < chunk)
            return text;
    }
}

TEST(ZLibStreams, roundTripAndDamage)
{
    const std::string text(20000, 'q');
    const std::string bytes = deflated(text + "end");
    EXPECT_EQ(inflated(bytes), text + "end");
    EXPECT_EQ(inflated(bytes, 1), text + "end");
    // The last 5 bytes are the 4-byte checksum and one byte of data. The twenty full chunks of
    // 1000 still arrive, and the last chunk, with "end", fails as a whole.
    EXPECT_EQ(inflated(bytes.substr(0, bytes.size() - 5)).substr(20000), "(error)");
    std::string damaged = bytes;
    damaged[bytes.size() / 2] ^= 0x55;
    damaged[2] ^= 0x55;
    EXPECT_EQ(inflated(damaged).find("(error)") != std::string::npos, true);
    EXPECT_EQ(inflated(""), "(no open)");
    EXPECT_EQ(inflated("xx"), "(error)") << "the header is checked on the first read";

    CMemoryStream source(bytes.data(), static_cast<uint32_t>(bytes.size()));
    ZLibInputStream zlib;
    std::string line;
    // Reading before open is an error, as are a second open, readString and a null buffer.
    EXPECT_EQ(zlib.readRaw(&line, 1), streamError);
    EXPECT_TRUE(zlib.open(source));
    EXPECT_FALSE(zlib.open(source));
    EXPECT_FALSE(zlib.readString(line));
    EXPECT_EQ(zlib.readRaw(nullptr, 1), streamError);

    StringOutputStream target(3);
    ZLibOutputStream out;
    EXPECT_EQ(out.writeRaw("x", 1), streamError);
    ASSERT_TRUE(out.open(target, 1));
    EXPECT_FALSE(out.open(target, 1));
    // The write succeeds although the target has room for 3 bytes, because the compressor holds
    // the data back; the shortage shows at finish. A second finish has nothing left to do and
    // returns true.
    EXPECT_TRUE(out.writeString("abc"));
    EXPECT_FALSE(out.finish()) << "the target took only 3 bytes";
    EXPECT_TRUE(out.finish());
}

TEST(ZLibStreams, theProviderRewindsToItsStart)
{
    const std::string bytes = "12345678" + deflated("hello");
    CMemoryStream source(bytes.data(), static_cast<uint32_t>(bytes.size()));
    char skipped[8];
    // The provider is built with the source at position 8, and that is where rewind has to return
    // to. Going back to 0 would hand "12345678" to the decompressor.
    source.readRaw(skipped, 8);
    ZLibInputContentProvider provider(source);
    char buffer[16] = {};
    EXPECT_EQ(provider.readRawData(buffer, 5), 0u);
    ASSERT_TRUE(provider.open());
    EXPECT_EQ(provider.readRawData(buffer, 3), 3u);
    provider.rewind();
    EXPECT_EQ(provider.readRawData(buffer, 16), 5u);
    EXPECT_EQ(std::string(buffer, 5), "hello");
}

class CompressedTest : public UIDescTest {
protected:
    TemporaryFolder folder;
    // Initialised from the folder, which must therefore be declared first.
    std::string path = folder.file("brevant.uidesc");

    SharedPointer<CompressedUIDescription> loaded(const std::string& bytes, bool expected)
    {
        writeFile(path, bytes);
        auto description = adoptNew<CompressedUIDescription>(ResourceDescription(path.c_str()));
        EXPECT_EQ(description->load(), expected);
        // Checked for failed loads too: the description has a root node either way, so callers may
        // go on using it.
        EXPECT_TRUE(description->hasRootNode());
        return description;
    }
    static bool hasInk(UIDescription& description)
    {
        CColor color;
        return description.colorByName("ink", color);
    }
    std::vector<std::string> files() const
    {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(folder.path()))
            names.push_back(entry.path().filename().string());
        // A directory is listed in no particular order, so the names are sorted before they are
        // compared.
        std::sort(names.begin(), names.end());
        return names;
    }
};

TEST_F(CompressedTest, eitherFormInsideLoads)
{
    for (const std::string* text : {&kJson, &kXml}) {
        auto description = loaded("uidescrp" + deflated(*text), true);
        EXPECT_TRUE(description->isCompressed());
        EXPECT_TRUE(hasInk(*description));
    }
}

TEST_F(CompressedTest, aPlainFileLoadsPlain)
{
    auto description = loaded(kJson, true);
    EXPECT_FALSE(description->isCompressed());
    EXPECT_TRUE(hasInk(*description));
    EXPECT_TRUE(description->writeToFile(path, 0));
    EXPECT_EQ(files(), std::vector<std::string>{"brevant.uidesc"});
    // The loaded text has no line break after its brace, so this shows that the file was written
    // anew, as indented JSON.
    EXPECT_EQ(readFile(path).substr(0, 2), "{\n");
}

TEST_F(CompressedTest, damagedCompressedFilesFail)
{
    const std::string good = deflated(kJson);
    // In turn: too short for the magic, the magic with nothing after it, a stream cut short, bytes
    // that are no zlib stream, and a sound stream whose text is no document.
    for (const std::string& bytes :
         {std::string("uidesc"), std::string("uidescrp"), "uidescrp" + good.substr(0, good.size() - 6),
          "uidescrp" + std::string(good.size(), 'x'), "uidescrp" + deflated("not a document")}) {
        auto description = loaded(bytes, false);
        EXPECT_FALSE(description->isCompressed());
        EXPECT_FALSE(hasInk(*description));
        UIDescriptionNameList fonts;
        description->collectFontNames(fonts);
        EXPECT_EQ(fonts.size(), 8u) << "the empty root with its built-in entries";
    }
}

TEST_F(CompressedTest, inflatedTextIsBoundedLikePlainText)
{
    std::string padded = kJson;
    // Spaces after the opening brace bring the text to exactly the limit, which still loads; the
    // one added next puts it a byte over.
    padded.insert(1, Detail::kMaxDocumentBytes - kJson.size(), ' ');
    EXPECT_TRUE(hasInk(*loaded("uidescrp" + deflated(padded), true)));
    padded.insert(1, " ");
    loaded("uidescrp" + deflated(padded), false);
    // A bomb: a few kilobytes that would inflate to a gigabyte.
    StringOutputStream bomb;
    {
        ZLibOutputStream zlib;
        ASSERT_TRUE(zlib.open(bomb, 9));
        const std::string block(1 << 20, '<');
        // 64 blocks of 1 MiB, 64 MiB of text in all, shrink to less than 200000 bytes.
        for (int i = 0; i < 64; ++i)
            zlib.writeRaw(block.data(), static_cast<uint32_t>(block.size()));
    }
    EXPECT_LT(bomb.text.size(), 200000u);
    loaded("uidescrp" + bomb.text, false);
}

struct SaveCase {
    const char* label;
    bool loadCompressed;
    // As the cases show, 0 saves the form that was loaded, with a JSON copy beside a compressed
    // file; 8 makes that copy XML, 0x10 leaves it out, and 0x20 compresses a description that was
    // loaded plain.
    int32_t flags;
    std::vector<std::string> files;
    // Whether the file at the path itself starts with the magic.
    bool pathCompressed;
};

class CompressedSaveTest : public CompressedTest, public ::testing::WithParamInterface<SaveCase> {};

TEST_P(CompressedSaveTest, writesTheFilesAskedFor)
{
    const SaveCase c = GetParam();
    auto description = loaded(c.loadCompressed ? "uidescrp" + deflated(kJson) : kJson, true);
    // An empty list stands for a save that must fail; the folder then still holds the one file
    // that loaded() wrote there.
    const bool expected = !c.files.empty();
    EXPECT_EQ(description->writeToFile(path, c.flags), expected);
    std::vector<std::string> expectedFiles = c.files;
    if (expectedFiles.empty())
        expectedFiles.push_back("brevant.uidesc");
    EXPECT_EQ(files(), expectedFiles);
    EXPECT_EQ(readFile(path).substr(0, 8) == "uidescrp", c.pathCompressed);
    if (c.pathCompressed) {
        auto again = loaded(readFile(path), true);
        EXPECT_TRUE(again->isCompressed());
        EXPECT_TRUE(hasInk(*again));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Flags, CompressedSaveTest,
    ::testing::Values(
        SaveCase{"compressedJson", true, 0, {"brevant.uidesc", "brevant.uidesc.json"}, true},
        SaveCase{"compressedXml", true, 8, {"brevant.uidesc", "brevant.uidesc.xml"}, true},
        SaveCase{"compressedOnly", true, 0x10, {"brevant.uidesc"}, true},
        SaveCase{"forced", false, 0x20, {"brevant.uidesc", "brevant.uidesc.json"}, true},
        SaveCase{"forcedOnly", false, 0x30, {"brevant.uidesc"}, true},
        SaveCase{"plainWithoutCopyWritesNothing", false, 0x10, {}, false}),
    [](const auto& info) { return std::string(info.param.label); });

TEST_F(CompressedTest, aFailedCompressedSaveLeavesTheOldFile)
{
    auto description = loaded("uidescrp" + deflated(kJson), true);
    const std::string before = readFile(path);
    // A node the writer cannot save makes writeToFile fail. The file on disk must then be
    // unchanged byte for byte, with no copy or partial file beside it.
    description->rootNode()->children().addChild(new Detail::UINode("unknown"));
    EXPECT_FALSE(description->writeToFile(path, 0));
    EXPECT_EQ(readFile(path), before);
    EXPECT_EQ(files(), std::vector<std::string>{"brevant.uidesc"});
}

} // namespace
} // namespace LYRGUI::TestPlatform
