// Platform bitmaps: pixel locks in both alpha kinds, PNG encoding and decoding, the
// "PNG" module resources and resource files, the per-device cache, gradients, and a
// factory made on a thread without COM; our own PNG decoding against the imaging library's.
#include <shlwapi.h>

#include <algorithm>
#include <optional>
#include <set>
#include <thread>
#include <utility>

#include "lyrgui/lib/init.h"
#include "lyrgui/lib/platform/iplatformgradient.h"
#include "lyrgui/lib/platform/win32/direct2d/d2dbitmap.h"
#include "lyrgui/lib/platform/win32/direct2d/d2dbitmapcache.h"
#include "lyrgui/lib/platform/win32/direct2d/d2dgradient.h"
#include "lyrgui/lib/platform/win32/direct2d/d2dgraphicscontext.h"
#include "lyrgui/lib/platform/common/pngdecoder.h"
#include "tests/gui/support/pngfiles.h"
#include "tests/gui/support/testbitmap.h"
#include "tests/win32/canvas.h"
#include "tests/win32/win32test.h"

namespace LYRGUI::Win32Test {
namespace {

using BitmapTest = Win32Test;
using PNGFiles::Bytes;
using GradientTest = Win32Test;

std::string swatchPNG()
{
    HRSRC resource = FindResourceA(GetModuleHandleW(nullptr), "SWATCH", "PNG");
    HGLOBAL handle = LoadResource(GetModuleHandleW(nullptr), resource);
    return std::string(static_cast<const char*>(LockResource(handle)),
                       SizeofResource(GetModuleHandleW(nullptr), resource));
}

void expectSwatch(IPlatformBitmap& bitmap)
{
    EXPECT_EQ(bitmap.getSize(), CPoint(4, 2));
    EXPECT_EQ(bitmap.getScaleFactor(), 1.);
    EXPECT_EQ(readPixel(bitmap, 0, 0), 0xFFFF0000u);
    EXPECT_EQ(readPixel(bitmap, 1, 0), 0xFF00FF00u);
    EXPECT_EQ(readPixel(bitmap, 2, 0), 0xFF0000FFu);
    // Premultiplied: half-transparent black, then fully transparent.
    EXPECT_EQ(readPixel(bitmap, 0, 1), 0x80000000u);
    EXPECT_EQ(readPixel(bitmap, 2, 1), 0u);
}

TEST_F(BitmapTest, StraightAlphaLocksConvertBothWays)
{
    auto bitmap = makeBitmap(3, 1, {0x80404040, 0x00102030, 0xFFFFFFFF});
    {
        auto access = bitmap->lockPixels(false);
        ASSERT_TRUE(access);
        EXPECT_EQ(access->getPixelFormat(), PixelByteOrder::BGRA);
        const uint8_t* p = access->getAddress();
        EXPECT_EQ((std::vector<int>{p[0], p[1], p[2], p[3]}), (std::vector<int>{127, 127, 127, 128}));
        // An alpha of 0 reads unchanged.
        EXPECT_EQ((std::vector<int>{p[4], p[5], p[6], p[7]}), (std::vector<int>{0x30, 0x20, 0x10, 0}));
    }
    EXPECT_EQ(readPixel(*bitmap, 0, 0), 0x803F3F3Fu);
    EXPECT_EQ(readPixel(*bitmap, 1, 0), 0u);
    EXPECT_EQ(readPixel(*bitmap, 2, 0), 0xFFFEFEFEu);
    // A premultiplied lock leaves the bytes alone.
    { auto access = bitmap->lockPixels(true); }
    EXPECT_EQ(readPixel(*bitmap, 0, 0), 0x803F3F3Fu);
}

TEST_F(BitmapTest, PNGRoundTrip)
{
    auto bitmap = makeBitmap(2, 1, {0xFF112233, 0x80402010});
    const std::vector<uint8_t> png = factory().createMemoryPNGRepresentation(bitmap);
    ASSERT_GT(png.size(), 8u);
    EXPECT_EQ(std::vector<uint8_t>(png.begin(), png.begin() + 8),
              (std::vector<uint8_t>{0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A}));
    auto decoded = factory().createBitmapFromMemory(png.data(), static_cast<uint32_t>(png.size()));
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->getSize(), CPoint(2, 1));
    EXPECT_EQ(readPixel(*decoded, 0, 0), 0xFF112233u);
    EXPECT_TRUE(nearPixel(readPixel(*decoded, 1, 0), 0x80402010u, 1));

    EXPECT_TRUE(factory().createMemoryPNGRepresentation(factory().createBitmapWithSize(CPoint())).empty());
    auto foreign = adoptNew<TestPlatform::TestBitmap>("foreign", CPoint(2, 2));
    EXPECT_TRUE(factory().createMemoryPNGRepresentation(foreign).empty());
    const char junk[] = "not an image at all";
    EXPECT_FALSE(factory().createBitmapFromMemory(junk, sizeof(junk)));
    EXPECT_FALSE(factory().createBitmapFromMemory(nullptr, 10));
}

TEST_F(BitmapTest, ModulePNGResourcesByNameAndId)
{
    for (const ResourceDescription& desc : {ResourceDescription("SWATCH"), ResourceDescription(9)}) {
        auto bitmap = factory().createBitmap(desc);
        ASSERT_TRUE(bitmap);
        expectSwatch(*bitmap);
    }
    EXPECT_FALSE(factory().createBitmap(ResourceDescription("MISSING")));
    // A "DATA" resource is no image.
    EXPECT_FALSE(factory().createBitmap(ResourceDescription("TEN")));
}

TEST_F(BitmapTest, ResourceFilesComeFirstAndMissingOnesFallBackToTheModule)
{
    TempFolder folder(L"bitmaps-\u00fc");
    folder.write(L"own.png", swatchPNG());
    factory().setResourceBasePath(folder.utf8Path());
    auto own = factory().createBitmap(ResourceDescription("own.png"));
    ASSERT_TRUE(own);
    expectSwatch(*own);
    auto fallback = factory().createBitmap(ResourceDescription("SWATCH"));
    ASSERT_TRUE(fallback);
    EXPECT_EQ(fallback->getSize(), CPoint(4, 2));
    EXPECT_FALSE(factory().createBitmap(ResourceDescription("nowhere.png")));

    auto fromPath = factory().createBitmapFromPath((folder.utf8Path() + "\\own.png").c_str());
    ASSERT_TRUE(fromPath);
    expectSwatch(*fromPath);
    EXPECT_FALSE(factory().createBitmapFromPath((folder.utf8Path() + "\\nowhere.png").c_str()));
    EXPECT_FALSE(factory().createBitmapFromPath(nullptr));
}

TEST_F(BitmapTest, ResourcePNGsKeepTheirBytesAndDecodeOnFirstUse)
{
    TempFolder folder(L"bitmaps-deferred");
    const std::string png = swatchPNG();
    folder.write(L"own.png", png);
    // The signature and the header chunk only.
    folder.write(L"cut.png", png.substr(0, 33));
    factory().setResourceBasePath(folder.utf8Path());
    auto own = factory().createBitmap(ResourceDescription("own.png"));
    auto cut = factory().createBitmap(ResourceDescription("cut.png"));
    ASSERT_TRUE(own);
    ASSERT_TRUE(cut);
    // Changed after the load: the pixels are the loaded file's.
    folder.write(L"own.png", "not an image");
    expectSwatch(*own);
    // A body that does not decode: the header's size, no pixels, nothing to draw.
    EXPECT_EQ(cut->getSize(), CPoint(4, 2));
    EXPECT_FALSE(cut->lockPixels(true));
    EXPECT_FALSE(dynamic_cast<D2DBitmap&>(*cut).getSource());
    EXPECT_FALSE(factory().createMemoryPNGRepresentation(cut).size());
}

// A PNG written by the imaging library from pixels of the given format.
std::vector<uint8_t> encodedPNG(IWICImagingFactory& wic, UINT width, UINT height, WICPixelFormatGUID format,
                                const std::vector<uint8_t>& pixels, UINT stride, IWICPalette* palette = nullptr)
{
    ComPtr<IStream> stream;
    ComPtr<IWICBitmapEncoder> encoder;
    ComPtr<IWICBitmapFrameEncode> frame;
    if (FAILED(CreateStreamOnHGlobal(nullptr, TRUE, &stream)) ||
        FAILED(wic.CreateEncoder(GUID_ContainerFormatPng, nullptr, &encoder)) ||
        FAILED(encoder->Initialize(stream.Get(), WICBitmapEncoderNoCache)) ||
        FAILED(encoder->CreateNewFrame(&frame, nullptr)) || FAILED(frame->Initialize(nullptr)) ||
        FAILED(frame->SetSize(width, height)))
        return {};
    WICPixelFormatGUID chosen = format;
    if (FAILED(frame->SetPixelFormat(&chosen)) || chosen != format || (palette && FAILED(frame->SetPalette(palette))) ||
        FAILED(frame->WritePixels(height, stride, static_cast<UINT>(pixels.size()), const_cast<BYTE*>(pixels.data()))) ||
        FAILED(frame->Commit()) || FAILED(encoder->Commit()))
        return {};
    STATSTG stat = {};
    stream->Stat(&stat, STATFLAG_NONAME);
    std::vector<uint8_t> bytes(static_cast<size_t>(stat.cbSize.QuadPart));
    const LARGE_INTEGER start{};
    ULONG read = 0;
    stream->Seek(start, STREAM_SEEK_SET, nullptr);
    stream->Read(bytes.data(), static_cast<ULONG>(bytes.size()), &read);
    return bytes;
}

// The imaging library's own decoding, premultiplied.
std::vector<uint8_t> imagingLibraryPixels(IWICImagingFactory& wic, const std::vector<uint8_t>& png)
{
    ComPtr<IStream> stream;
    stream.Attach(SHCreateMemStream(png.data(), static_cast<UINT>(png.size())));
    ComPtr<IWICBitmapDecoder> decoder;
    ComPtr<IWICBitmapFrameDecode> frame;
    ComPtr<IWICFormatConverter> converter;
    UINT w = 0, h = 0;
    if (!stream || FAILED(wic.CreateDecoderFromStream(stream.Get(), nullptr, WICDecodeMetadataCacheOnLoad, &decoder)) ||
        FAILED(decoder->GetFrame(0, &frame)) || FAILED(frame->GetSize(&w, &h)) ||
        FAILED(wic.CreateFormatConverter(&converter)) ||
        FAILED(converter->Initialize(frame.Get(), GUID_WICPixelFormat32bppPBGRA, WICBitmapDitherTypeNone, nullptr, 0.,
                                     WICBitmapPaletteTypeMedianCut)))
        return {};
    std::vector<uint8_t> pixels(size_t(w) * h * 4);
    if (FAILED(converter->CopyPixels(nullptr, w * 4, static_cast<UINT>(pixels.size()), pixels.data())))
        return {};
    return pixels;
}

// The window the first data chunk's stream declares, 2^(8 + n) bytes; 0 when there is none.
size_t declaredWindow(const std::vector<uint8_t>& png)
{
    for (size_t at = 8; at + 12 < png.size();) {
        const size_t length = (size_t(png[at]) << 24) | (size_t(png[at + 1]) << 16) | (size_t(png[at + 2]) << 8) | png[at + 3];
        if (std::equal(png.begin() + at + 4, png.begin() + at + 8, "IDAT") && length > 0)
            return size_t(1) << ((png[at + 8] >> 4) + 8);
        at += 12 + length;
    }
    return 0;
}

TEST_F(BitmapTest, OwnPNGDecodingGivesTheImagingLibrarysPixels)
{
    IWICImagingFactory* wic = factory().getWICImagingFactory();
    ASSERT_TRUE(wic);
    ComPtr<IWICPalette> palette;
    const WICColor colours[5] = {0xFF102030u, 0x80FF0000u, 0x00000000u, 0x01FFFFFFu, 0xFE7F7F7Fu};
    ASSERT_TRUE(SUCCEEDED(wic->CreatePalette(&palette)) && SUCCEEDED(palette->InitializeCustom(
                                                             const_cast<WICColor*>(colours), 5)));
    // Every alpha over colours that round differently, and grey, true-colour and palette
    // images, from one pixel to over 16 KB of rows: the encoder gives the smaller ones a
    // window under 32 KB, which our decoder inflates within.
    const struct {
        UINT width, height;
    } kSizes[] = {{1, 1}, {5, 3}, {16, 8}, {64, 16}, {100, 40}, {256, 72}};
    std::set<size_t> windows;
    for (const auto& size : kSizes) {
        const UINT kW = size.width, kH = size.height;
        std::vector<uint8_t> bgra(size_t(kW) * kH * 4), bgr(size_t(kW) * kH * 3), grey(size_t(kW) * kH),
            indexed(size_t(kW) * kH);
        for (UINT i = 0; i < kW * kH; ++i) {
            const uint8_t colour[3] = {uint8_t(i * 7 + 1), uint8_t(255 - i * 3), uint8_t(i * 13 + 128)};
            std::copy(colour, colour + 3, &bgra[i * 4]);
            bgra[i * 4 + 3] = static_cast<uint8_t>(i);
            std::copy(colour, colour + 3, &bgr[i * 3]);
            grey[i] = colour[1];
            indexed[i] = static_cast<uint8_t>(i % 5);
        }
        const struct {
            const char* name;
            WICPixelFormatGUID format;
            const std::vector<uint8_t>& pixels;
            UINT stride;
            IWICPalette* palette;
        } kCases[] = {
            {"BGRA", GUID_WICPixelFormat32bppBGRA, bgra, kW * 4, nullptr},
            {"BGR", GUID_WICPixelFormat24bppBGR, bgr, kW * 3, nullptr},
            {"grey", GUID_WICPixelFormat8bppGray, grey, kW, nullptr},
            {"palette", GUID_WICPixelFormat8bppIndexed, indexed, kW, palette.Get()},
        };
        for (const auto& c : kCases) {
            const std::vector<uint8_t> png = encodedPNG(*wic, kW, kH, c.format, c.pixels, c.stride, c.palette);
            SCOPED_TRACE(testing::Message() << c.name << " " << kW << " x " << kH << ", a window of "
                                            << declaredWindow(png) << " bytes");
            ASSERT_FALSE(png.empty());
            windows.insert(declaredWindow(png));
            const std::optional<PNG::Image> own = PNG::decode(png.data(), png.size());
            ASSERT_TRUE(own);
            EXPECT_EQ(own->pixels, imagingLibraryPixels(*wic, png));
        }
    }
    // Every window there is among them.
    EXPECT_EQ(windows, (std::set<size_t>{1u << 8, 1u << 9, 1u << 10, 1u << 11, 1u << 12, 1u << 13, 1u << 14, 1u << 15}));
}

TEST_F(BitmapTest, OwnPNGDecodingHoldsSmallWindowsAsTheImagingLibraryDoes)
{
    IWICImagingFactory* wic = factory().getWICImagingFactory();
    ASSERT_TRUE(wic);
    for (int bits = 8; bits <= 14; ++bits) {
        const size_t window = size_t(1) << bits;
        // zlib's own stream of a window (it writes none under 2^9), and streams of 32 KB made
        // to declare the window, with a match exactly the window back or a byte more, in
        // one block or in any block of a stream of every kind.
        struct File {
            Bytes png;
            bool taken;
            // Whether the imaging library leaves it too; where it takes what we leave, it
            // goes to it.
            bool leftByBoth;
        };
        std::vector<File> files;
        if (bits >= 9) {
            const Bytes raw = PNGFiles::repeatingWithinWindow(bits);
            files.push_back({PNGFiles::greyPng(raw, PNGFiles::zlibStream(raw, 9, bits), 100), true, true});
        }
        for (size_t lead : {size_t(0), size_t(77), window + 300}) {
            for (size_t past : {size_t(0), size_t(1)}) {
                const Bytes raw = PNGFiles::repeatedAt(lead, window + past);
                const Bytes stream = PNGFiles::declaringWindow(PNGFiles::zlibStream(raw, 9), uint8_t(bits - 8));
                files.push_back({PNGFiles::greyPng(raw, stream), past == 0, true});
            }
        }
        // Streams of blocks of every kind, the match ending in the block of each kind. The
        // imaging library takes some a byte past the window in a block of fixed codes (it
        // holds the window as zlib does over what one call gives); we leave them.
        for (size_t kind = 0; kind < PNGFiles::kKindBlocks; ++kind) {
            for (size_t past : {size_t(0), size_t(1)}) {
                const Bytes raw = PNGFiles::rowsMatchingInBlockOf(kind, window + past);
                const Bytes stream = PNGFiles::declaringWindow(PNGFiles::everyKindOfBlock(raw), uint8_t(bits - 8));
                const bool taken = past == 0 || !PNGFiles::kBlockKinds[kind].matches;
                files.push_back({PNGFiles::greyPng(raw, stream, stream.size() / 2), taken, kind == 0});
            }
        }
        for (size_t i = 0; i < files.size(); ++i) {
            SCOPED_TRACE(testing::Message() << "a window of 2^" << bits << ", file " << i);
            const std::vector<uint8_t> png(files[i].png.begin(), files[i].png.end());
            const std::vector<uint8_t> theirs = imagingLibraryPixels(*wic, png);
            const std::optional<PNG::Image> own = PNG::decode(png.data(), png.size());
            if (files[i].taken || files[i].leftByBoth) {
                EXPECT_EQ(!theirs.empty(), files[i].taken);
            }
            ASSERT_EQ(own.has_value(), files[i].taken);
            if (own) {
                EXPECT_EQ(own->pixels, theirs);
            }
        }
    }
}

TEST_F(BitmapTest, DIBSectionHoldsThePixels)
{
    auto bitmap = makeBitmap(2, 2, {0xFF010203, 0xFF040506, 0xFF070809, 0xFF0A0B0C});
    HBITMAP handle = dynamic_cast<D2DBitmap&>(*bitmap).createHBitmap();
    ASSERT_TRUE(handle);
    DIBSECTION dib = {};
    ASSERT_EQ(GetObjectW(handle, sizeof(dib), &dib), static_cast<int>(sizeof(dib)));
    EXPECT_EQ(dib.dsBm.bmWidth, 2);
    EXPECT_EQ(dib.dsBm.bmBitsPixel, 32);
    EXPECT_EQ(static_cast<const uint32_t*>(dib.dsBm.bmBits)[3], 0xFF0A0B0Cu);
    DeleteObject(handle);
    EXPECT_FALSE(D2DBitmap().createHBitmap());
}

TEST_F(BitmapTest, DeviceCopiesAreSharedPerDeviceAndDroppedByLocks)
{
    Canvas first;
    Canvas other(16, 16);
    auto bitmap = makeBitmap(2, 2, {0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF});
    auto* d2dBitmap = dynamic_cast<D2DBitmap*>(bitmap.get());
    // Two contexts (render targets) of one device: one copy.
    auto second = first.device()->createBitmapContext(factory().createBitmapWithSize(CPoint(4, 4)));
    auto* a = dynamic_cast<D2DGraphicsDeviceContext*>(&first.context());
    auto* b = dynamic_cast<D2DGraphicsDeviceContext*>(second.get());
    ASSERT_TRUE(a && b);
    ASSERT_EQ(a->getD2DDevice(), b->getD2DDevice());
    ID2D1Bitmap* copyA = D2DBitmapCache::getBitmap(d2dBitmap, a->getD2DContext(), a->getD2DDevice());
    ID2D1Bitmap* copyB = D2DBitmapCache::getBitmap(d2dBitmap, b->getD2DContext(), b->getD2DDevice());
    ASSERT_TRUE(copyA);
    EXPECT_EQ(copyA, copyB);
    EXPECT_EQ(D2DBitmapCache::entryCount(d2dBitmap), 1u);
    // The other frame's device gets its own.
    auto* c = dynamic_cast<D2DGraphicsDeviceContext*>(&other.context());
    if (c->getD2DDevice() != a->getD2DDevice()) {
        D2DBitmapCache::getBitmap(d2dBitmap, c->getD2DContext(), c->getD2DDevice());
        EXPECT_EQ(D2DBitmapCache::entryCount(d2dBitmap), 2u);
        D2DBitmapCache::removeDevice(c->getD2DDevice());
        EXPECT_EQ(D2DBitmapCache::entryCount(d2dBitmap), 1u);
    }
    { auto access = bitmap->lockPixels(true); }
    EXPECT_EQ(D2DBitmapCache::entryCount(d2dBitmap), 0u);
    bitmap = nullptr;
    EXPECT_EQ(D2DBitmapCache::entryCount(d2dBitmap), 0u);
}

TEST_F(GradientTest, StopsKeepTheirOrderAndTakeTheGlobalAlpha)
{
    auto gradient = factory().createGradient();
    gradient->addColorStop(0.5, CColor(255, 0, 0, 255));
    gradient->addColorStop(0.5, CColor(0, 0, 255, 0));
    gradient->addColorStop(0., CColor(0, 255, 0, 255));
    const auto& stops = gradient->getColorStops();
    ASSERT_EQ(stops.size(), 3u);
    const auto d2dStops = dynamic_cast<D2DGradient&>(*gradient).makeGradientStops(0.5);
    EXPECT_EQ(d2dStops[0].position, 0.f);
    EXPECT_EQ(d2dStops[0].color.g, 1.f);
    EXPECT_EQ(d2dStops[1].color.r, 1.f);
    EXPECT_EQ(d2dStops[1].color.a, 0.5f);
    EXPECT_EQ(d2dStops[2].color.b, 1.f);
    EXPECT_EQ(d2dStops[2].color.a, 0.f);
}

// Without the fixture: the library starts on a thread that has no COM. Nothing COM-based
// is made while it starts; the first bitmap makes the imaging factory, initialising COM
// for it, and the library's end leaves the thread as it found it. A host that calls
// OleInitialize after the start, before or after the first bitmap, keeps its OLE.
TEST(FactoryWithoutCom, ImagingInitialisesCOMOnlyWhenTheHostHasNotAndBalancesIt)
{
    std::string png;
    {
        // The module resource, read without the platform.
        HRSRC resource = FindResourceA(GetModuleHandleW(nullptr), "SWATCH", "PNG");
        HGLOBAL handle = LoadResource(GetModuleHandleW(nullptr), resource);
        png.assign(static_cast<const char*>(LockResource(handle)),
                   SizeofResource(GetModuleHandleW(nullptr), resource));
    }
    enum class HostOle { Never, BeforeFirstBitmap, AfterFirstBitmap };
    for (const HostOle ole : {HostOle::Never, HostOle::BeforeFirstBitmap, HostOle::AfterFirstBitmap}) {
        SCOPED_TRACE(int(ole));
        APTTYPE type{};
        APTTYPEQUALIFIER qualifier{};
        HRESULT apartmentAfterStart = S_OK;
        HRESULT hostOle = E_FAIL;
        bool decoded = false;
        bool blank = false;
        HRESULT apartmentAfterExit = S_OK;
        std::thread([&] {
            const PlatformFactoryCreator previous = setPlatformFactoryCreator(&Win32Factory::create);
            initGuiLibrary(GetModuleHandleW(nullptr));
            apartmentAfterStart = CoGetApartmentType(&type, &qualifier);
            const Win32Factory* factory = getWin32Factory();
            if (ole == HostOle::BeforeFirstBitmap)
                hostOle = OleInitialize(nullptr);
            decoded = factory && factory->createBitmapFromMemory(png.data(), static_cast<uint32_t>(png.size()));
            if (ole == HostOle::AfterFirstBitmap)
                hostOle = OleInitialize(nullptr);
            blank = factory && factory->createBitmapWithSize(CPoint(4, 4))->lockPixels(true);
            exitGuiLibrary();
            setPlatformFactoryCreator(previous);
            if (SUCCEEDED(hostOle))
                OleUninitialize();
            apartmentAfterExit = CoGetApartmentType(&type, &qualifier);
        }).join();
        EXPECT_EQ(apartmentAfterStart, CO_E_NOTINITIALIZED);
        if (ole != HostOle::Never)
            EXPECT_TRUE(SUCCEEDED(hostOle)) << std::hex << hostOle;
        EXPECT_TRUE(decoded);
        EXPECT_TRUE(blank);
        EXPECT_EQ(apartmentAfterExit, CO_E_NOTINITIALIZED);
    }
}

} // namespace
} // namespace LYRGUI::Win32Test
