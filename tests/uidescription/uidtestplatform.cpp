/*
 * Backs the UI description tests with a platform whose bitmaps, streams and font names come from a
 * folder and lists that a test can set. PNG bytes from file, path or memory go through one decode
 * step that turns stb_image's RGBA pixels into the BGRA rows of a TestBitmap, and encoding makes
 * the same swap backwards. The fixture registers the platform's creator before it starts the GUI
 * library, so that get() finds this platform as the current factory. solidPNG goes through get()
 * and so needs that library running.
 */
#include "tests/uidescription/uidtestplatform.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>

#include "lyrgui/lib/init.h"
#include "lyrgui/lib/platform/iplatformresourceinputstream.h"
#include "tests/gui/support/testbitmap.h"

#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_NO_STDIO
#include <stb_image.h>
#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STBI_WRITE_NO_STDIO
#include <stb_image_write.h>

namespace LYRGUI::TestPlatform {
namespace {

// Takes over an open FILE and closes it on destruction, so the pointer must not be null and nobody
// else may close it.
class FileResourceStream : public IPlatformResourceInputStream {
public:
    explicit FileResourceStream(std::FILE* file) : file(file) {}
    ~FileResourceStream() noexcept override { std::fclose(file); }
    uint32_t readRaw(void* buffer, uint32_t size) override
    {
        const size_t n = std::fread(buffer, 1, size, file);
        // A read that meets the end of the file gives the short count, down to 0; 0xFFFFFFFF
        // stands for a read error alone.
        return std::ferror(file) ? 0xFFFFFFFFu : static_cast<uint32_t>(n);
    }
    int64_t seek(int64_t position, SeekOrigin origin) override
    {
        const int o = origin == SeekOrigin::FromStart ? SEEK_SET
                      : origin == SeekOrigin::FromCurrent ? SEEK_CUR
                                                          : SEEK_END;
        // fseek reports success, not the new offset, so the position is asked for afterwards:
        // seeking by -4 from the end of a 10-byte file gives 6.
        return std::fseek(file, static_cast<long>(position), o) == 0 ? tell() : -1;
    }
    int64_t tell() override { return std::ftell(file); }

private:
    std::FILE* file;
};

// Pixels in the test bitmap's byte order (blue, green, red, alpha).
SharedPointer<IPlatformBitmap> bitmapFromRGBA(const std::string& name, const uint8_t* rgba,
                                              int width, int height)
{
    auto bitmap = adoptNew<TestBitmap>(name, CPoint(width, height), PixelByteOrder::BGRA);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // Source rows are packed at width * 4 bytes, while the bitmap steps by its own
            // getBytesPerRow, which need not be the same.
            const uint8_t* s = rgba + (y * width + x) * 4;
            uint8_t* d = bitmap->bytes().data() + y * bitmap->getBytesPerRow() + x * 4;
            // Red and blue change places: the RGBA pixel 10, 20, 30, 255 is stored as 30, 20, 10,
            // 255.
            d[0] = s[2];
            d[1] = s[1];
            d[2] = s[0];
            d[3] = s[3];
        }
    }
    return bitmap;
}

SharedPointer<IPlatformBitmap> decode(const std::string& name, const void* data, size_t size)
{
    // stb_image takes the length as an int, so larger sizes are turned away before the cast. An
    // empty file ends here too, as null.
    if (!data || size == 0 || size > 0x7fffffff)
        return nullptr;
    int w = 0, h = 0, n = 0;
    // The final 4 asks for four channels whatever the PNG holds, so grey or RGB images also arrive
    // as RGBA; n receives the file's own channel count and goes unused.
    uint8_t* rgba = stbi_load_from_memory(static_cast<const stbi_uc*>(data),
                                          static_cast<int>(size), &w, &h, &n, 4);
    if (!rgba)
        return nullptr;
    auto bitmap = bitmapFromRGBA(name, rgba, w, h);
    stbi_image_free(rgba);
    return bitmap;
}

bool isFile(const std::string& path)
{
    std::error_code ec;
    // With the error_code overload a missing path gives false instead of throwing; a folder gives
    // false as well.
    return std::filesystem::is_regular_file(path, ec);
}

} // namespace

std::unique_ptr<IPlatformFactory> UIDescTestPlatform::create(PlatformInstanceHandle instance)
{
    return std::make_unique<UIDescTestPlatform>(instance);
}

UIDescTestPlatform& UIDescTestPlatform::get()
{
    // Casting to a reference throws std::bad_cast when the current factory is of another type, so
    // a wrong setup shows at once.
    return dynamic_cast<UIDescTestPlatform&>(*getPlatformFactory());
}

SharedPointer<IPlatformBitmap> UIDescTestPlatform::createBitmap(const ResourceDescription& desc) const
{
    // The base platform is asked first, so a bitmap it provides hides a file of the same name in
    // the resource folder.
    if (auto bitmap = TestPlatformFactory::createBitmap(desc))
        return bitmap;
    if (desc.type != ResourceDescription::kByName || !desc.u.name || resourceFolder.empty())
        return nullptr;
    const std::string path = resourceFolder + "/" + desc.u.name;
    if (!isFile(path))
        return nullptr;
    const std::string bytes = readFile(path);
    return decode(desc.u.name, bytes.data(), bytes.size());
}

SharedPointer<IPlatformBitmap> UIDescTestPlatform::createBitmapFromPath(const char* utf8Path) const
{
    // Noted before the checks, so failed requests are listed too, a null path as an empty string.
    pathRequests.push_back(utf8Path ? utf8Path : "");
    if (!utf8Path || !isFile(utf8Path))
        return nullptr;
    const std::string bytes = readFile(utf8Path);
    return decode(utf8Path, bytes.data(), bytes.size());
}

SharedPointer<IPlatformBitmap> UIDescTestPlatform::createBitmapFromMemory(const void* data,
                                                                          uint32_t dataSize) const
{
    // Counted before decoding, so bytes that turn out not to be a PNG count as well.
    ++memoryDecodes;
    return decode("memory", data, dataSize);
}

std::vector<uint8_t> UIDescTestPlatform::createMemoryPNGRepresentation(
    const SharedPointer<IPlatformBitmap>& bitmap) const
{
    // Pixels can be read only from a TestBitmap; a null pointer or another bitmap class gives an
    // empty result.
    auto* test = dynamic_cast<TestBitmap*>(bitmap.get());
    if (!test)
        return {};
    const auto w = static_cast<int>(test->getSize().x);
    const auto h = static_cast<int>(test->getSize().y);
    if (w <= 0 || h <= 0)
        return {};
    std::vector<uint8_t> rgba(static_cast<size_t>(w) * h * 4);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const uint8_t* s = test->bytes().data() + y * test->getBytesPerRow() + x * 4;
            uint8_t* d = rgba.data() + (y * w + x) * 4;
            d[0] = s[2];
            d[1] = s[1];
            d[2] = s[0];
            d[3] = s[3];
        }
    }
    std::vector<uint8_t> png;
    // stb's callback is a C function pointer, which a lambda converts to only without captures, so
    // the vector travels as the context argument. Output is appended, as the callback may run more
    // than once.
    stbi_write_png_to_func(
        [](void* context, void* data, int size) {
            auto* out = static_cast<std::vector<uint8_t>*>(context);
            const auto* bytes = static_cast<const uint8_t*>(data);
            out->insert(out->end(), bytes, bytes + size);
        },
        &png, w, h, 4, rgba.data(), w * 4);
    return png;
}

std::unique_ptr<IPlatformResourceInputStream> UIDescTestPlatform::createResourceInputStream(
    const ResourceDescription& desc) const
{
    if (desc.type != ResourceDescription::kByName || !desc.u.name || resourceFolder.empty())
        return nullptr;
    // Unlike createBitmap, this doesn't ask the base platform. Binary mode keeps bytes and offsets
    // as they are on disk.
    std::FILE* file = std::fopen((resourceFolder + "/" + desc.u.name).c_str(), "rb");
    if (!file)
        return nullptr;
    return std::make_unique<FileResourceStream>(file);
}

bool UIDescTestPlatform::getAllFontFamilies(const std::function<bool(const Utf8Text&)>& proc) const
{
    for (const std::string& family : fontFamilies) {
        // A false from proc ends the listing early, yet the result is still true.
        if (!proc(family))
            break;
    }
    return true;
}

SharedPointer<IPlatformBitmap> makeSolidBitmap(uint32_t width, uint32_t height, const CColor& color)
{
    std::vector<uint8_t> rgba(static_cast<size_t>(width) * height * 4);
    for (size_t i = 0; i < rgba.size(); i += 4) {
        rgba[i] = color.red;
        rgba[i + 1] = color.green;
        rgba[i + 2] = color.blue;
        rgba[i + 3] = color.alpha;
    }
    return bitmapFromRGBA("solid", rgba.data(), static_cast<int>(width), static_cast<int>(height));
}

std::vector<uint8_t> solidPNG(uint32_t width, uint32_t height, const CColor& color)
{
    return UIDescTestPlatform::get().createMemoryPNGRepresentation(
        makeSolidBitmap(width, height, color));
}

void writeFile(const std::string& path, const std::vector<uint8_t>& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

void writeFile(const std::string& path, const std::string& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string readFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    // The stream buffer iterators copy raw characters, whitespace included. A file that can't be
    // opened gives an empty string, which decode turns into null.
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

TemporaryFolder::TemporaryFolder()
{
    std::random_device seed;
    std::mt19937_64 random(seed());
    const auto base = std::filesystem::temp_directory_path();
    for (int attempt = 0; attempt < 100; ++attempt) {
        auto candidate = base / ("uidesc-test-" + std::to_string(random()));
        std::error_code ec;
        // create_directory gives false for a folder that already exists, so the destructor can't
        // delete one that was there before; a taken name leads to the next random number.
        if (std::filesystem::create_directory(candidate, ec)) {
            folder = candidate.generic_string();
            break;
        }
    }
}

TemporaryFolder::~TemporaryFolder()
{
    std::error_code ec;
    // The error_code overload reports failure without throwing, which matters in a destructor.
    std::filesystem::remove_all(folder, ec);
}

void UIDescTest::SetUp()
{
    // The recorder comes first, so assertions raised while the library starts are caught as well.
    AssertionRecorder::install();
    previousCreator = setPlatformFactoryCreator(&UIDescTestPlatform::create);
    initGuiLibrary(nullptr);
}

void UIDescTest::TearDown()
{
    exitGuiLibrary();
    setPlatformFactoryCreator(previousCreator);
    // Taken after the library has shut down, so assertions from the shutdown count too. A test
    // that expects assertions must take them itself before it ends, or it fails here.
    const auto left = AssertionRecorder::takeConditions();
    EXPECT_TRUE(left.empty()) << "unexpected assertion: " << (left.empty() ? "" : left.front());
    AssertionRecorder::uninstall();
}

} // namespace LYRGUI::TestPlatform
