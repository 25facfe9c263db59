// Resource streams: module resources of this program ("DATA", "PNG"), files in the
// resource folder (also in a non-ASCII folder), and names confined to that folder.
#include "lyrgui/lib/platform/win32/win32resourcestream.h"
#include "tests/win32/win32test.h"

namespace LYRGUI::Win32Test {
namespace {

using ResourceStreamTest = Win32Test;
using SeekOrigin = IPlatformResourceInputStream::SeekOrigin;
// The failure value of readRaw, distinct from 0: a module stream that has run out gives this, a
// file stream at its end gives 0.
constexpr uint32_t kError = 0xFFFFFFFFu;

TEST_F(ResourceStreamTest, ModuleDataResourceReadsInChunksThenAnswersError)
{
    // The name and the number both lead to ten bytes, read as 4 + 4 + 2. Once the last byte is
    // taken the position is no longer on a byte, so tell() gives -1 and a further read gives
    // kError.
    for (const ResourceDescription& desc : {ResourceDescription("TEN"), ResourceDescription(7)}) {
        auto stream = factory().createResourceInputStream(desc);
        ASSERT_TRUE(stream);
        char buffer[4];
        EXPECT_EQ(stream->readRaw(buffer, 4), 4u);
        EXPECT_EQ(std::string(buffer, 4), "0123");
        EXPECT_EQ(stream->readRaw(buffer, 4), 4u);
        EXPECT_EQ(stream->readRaw(buffer, 4), 2u);
        EXPECT_EQ(std::string(buffer, 2), "89");
        EXPECT_EQ(stream->tell(), -1);
        EXPECT_EQ(stream->readRaw(buffer, 4), kError);
    }
    EXPECT_FALSE(factory().createResourceInputStream(ResourceDescription("MISSING")));
    EXPECT_FALSE(factory().createResourceInputStream(ResourceDescription(4711)));
    // A "PNG" resource is no "DATA" stream.
    EXPECT_FALSE(factory().createResourceInputStream(ResourceDescription("SWATCH")));
}

TEST_F(ResourceStreamTest, ModuleResourceSeeksStayInsideTheData)
{
    auto stream = factory().createResourceInputStream(ResourceDescription("TEN"));
    ASSERT_TRUE(stream);
    // The cases share one stream, so their order matters: each starts from the last accepted
    // position. 9 is set, 10 and -1 are refused, -4 goes from 9 to 5, +4 returns to 9, and +1
    // would reach 10. Valid positions are 0 to 9, so even 0 from the end is refused. Adding
    // INT64_MAX to 9 would overflow, so the range has to be checked without relying on that sum.
    const struct {
        int64_t position;
        SeekOrigin origin;
        int64_t result;
    } cases[] = {
        {9, SeekOrigin::FromStart, 9},   {10, SeekOrigin::FromStart, -1},
        {-1, SeekOrigin::FromStart, -1}, {-4, SeekOrigin::FromCurrent, 5},
        {4, SeekOrigin::FromCurrent, 9}, {1, SeekOrigin::FromCurrent, -1},
        {0, SeekOrigin::FromEnd, -1},    {INT64_MAX, SeekOrigin::FromCurrent, -1},
        {INT64_MIN, SeekOrigin::FromCurrent, -1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(stream->seek(c.position, c.origin), c.result)
            << c.position << " from " << static_cast<int>(c.origin);
    // A refused seek leaves the position.
    EXPECT_EQ(stream->tell(), 9);
}

TEST_F(ResourceStreamTest, OleStreamOverAResource)
{
    // The stream counts its own references, so it is made with new and not deleted here: it starts
    // with one and the successful QueryInterface adds another. The two Release calls at the end
    // return 1 and then 0.
    auto* stream = new ResourceStream();
    ASSERT_TRUE(stream->open(ResourceDescription("TEN"), "DATA"));
    IStream* asStream = nullptr;
    EXPECT_EQ(stream->QueryInterface(IID_IStream, reinterpret_cast<void**>(&asStream)), S_OK);
    EXPECT_EQ(asStream, stream);
    IUnknown* persist = nullptr;
    EXPECT_EQ(stream->QueryInterface(IID_IPersist, reinterpret_cast<void**>(&persist)), E_NOINTERFACE);
    EXPECT_EQ(persist, nullptr);

    char buffer[16];
    // Starts at a value that no read here can give, so a count left unwritten would show. A short
    // read, 10 bytes for 16, is still S_OK; S_FALSE comes when nothing is left.
    ULONG read = 99;
    EXPECT_EQ(stream->Read(buffer, 16, &read), S_OK);
    EXPECT_EQ(read, 10u);
    EXPECT_EQ(stream->Read(buffer, 16, &read), S_FALSE);
    EXPECT_EQ(read, 0u);
    LARGE_INTEGER offset;
    offset.QuadPart = 3;
    ULARGE_INTEGER position;
    EXPECT_EQ(stream->Seek(offset, STREAM_SEEK_SET, &position), S_OK);
    EXPECT_EQ(position.QuadPart, 3u);
    EXPECT_EQ(stream->Seek(offset, STREAM_SEEK_END, &position), S_FALSE);
    EXPECT_EQ(stream->Seek(offset, 7, &position), STG_E_INVALIDFUNCTION);
    offset.QuadPart = 10;
    EXPECT_EQ(stream->Seek(offset, STREAM_SEEK_SET, &position), S_FALSE);
    STATSTG stat;
    // STATFLAG_NONAME asks for no name string, so there is none to free afterwards.
    EXPECT_EQ(stream->Stat(&stat, STATFLAG_NONAME), S_OK);
    EXPECT_EQ(stat.cbSize.QuadPart, 10u);
    EXPECT_EQ(stream->Write(buffer, 1, nullptr), E_NOTIMPL);
    EXPECT_EQ(asStream->Release(), 1u);
    EXPECT_EQ(stream->Release(), 0u);
}

TEST_F(ResourceStreamTest, FilesInANonAsciiResourceFolder)
{
    TempFolder folder(L"r\u00e9sourc\u00e9s-\u4e2d");
    folder.write(L"doc.uidesc", "hello world");
    factory().setResourceBasePath(folder.utf8Path());
    ASSERT_TRUE(factory().getResourceBasePath());
    EXPECT_EQ(factory().getResourceBasePath()->back(), '\\');

    auto stream = factory().createResourceInputStream(ResourceDescription("doc.uidesc"));
    ASSERT_TRUE(stream);
    char buffer[32];
    EXPECT_EQ(stream->readRaw(buffer, 5), 5u);
    EXPECT_EQ(stream->tell(), 5);
    // Unlike a module stream, a file stream may stand at its end: 11 is the length of "hello
    // world".
    EXPECT_EQ(stream->seek(0, SeekOrigin::FromEnd), 11);
    // At the end of a file a read gives 0, not an error.
    EXPECT_EQ(stream->readRaw(buffer, 5), 0u);
    EXPECT_EQ(stream->seek(6, SeekOrigin::FromStart), 6);
    EXPECT_EQ(stream->readRaw(buffer, 32), 5u);
    EXPECT_EQ(std::string(buffer, 5), "world");

    // With a base path, module resources and numeric ids give nothing.
    EXPECT_FALSE(factory().createResourceInputStream(ResourceDescription("TEN")));
    EXPECT_FALSE(factory().createResourceInputStream(ResourceDescription(7)));
}

TEST_F(ResourceStreamTest, NamesStayInsideTheResourceFolder)
{
    TempFolder folder(L"confined");
    folder.write(L"inner\\ok.txt", "ok");
    // This file really exists one level above the base folder, so a name that got out would open
    // it. A null stream therefore shows a refusal and not just a missing file.
    folder.write(L"secret.txt", "secret");
    factory().setResourceBasePath(folder.utf8Path() + "\\inner");
    // The refused names leave the folder by different routes: parent steps, also behind a
    // subfolder (down one, up two), a drive letter with or without a root, a server share, and a
    // leading slash of either kind. A colon is refused after a plain file name too.
    const struct {
        const char* name;
        bool opens;
    } cases[] = {
        {"ok.txt", true},
        {"./ok.txt", true},
        {"..\\secret.txt", false},
        {"../secret.txt", false},
        {"x\\..\\..\\secret.txt", false},
        {"..", false},
        {"C:\\windows\\win.ini", false},
        {"c:secret.txt", false},
        {"\\\\server\\share\\x", false},
        {"\\secret.txt", false},
        {"/secret.txt", false},
        {"ok.txt:stream", false},
        {"", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(isConfinedResourceName(c.name), c.opens) << c.name;
        EXPECT_EQ(factory().createResourceInputStream(ResourceDescription(c.name)) != nullptr, c.opens)
            << c.name;
        // Even ok.txt gives no bitmap, because its two bytes of text are no image.
        EXPECT_EQ(factory().createBitmap(ResourceDescription(c.name)) != nullptr, false) << c.name;
    }
    EXPECT_FALSE(isConfinedResourceName(nullptr));
}

TEST_F(ResourceStreamTest, BasePathGainsOneTrailingBackslash)
{
    EXPECT_FALSE(factory().getResourceBasePath());
    factory().setResourceBasePath("C:\\a\\Resources");
    EXPECT_EQ(*factory().getResourceBasePath(), "C:\\a\\Resources\\");
    factory().setResourceBasePath("C:\\b\\");
    EXPECT_EQ(*factory().getResourceBasePath(), "C:\\b\\");
    // An empty path unsets the base folder instead of naming one, and module resources can be
    // opened again.
    factory().setResourceBasePath("");
    EXPECT_FALSE(factory().getResourceBasePath());
    EXPECT_TRUE(factory().createResourceInputStream(ResourceDescription("TEN")));
}

} // namespace
} // namespace LYRGUI::Win32Test
