// Platform bitmaps: pixel locks in both alpha kinds, PNG encoding and decoding, the
// "PNG" module resources and resource files, the per-device cache, gradients, and a
// factory made on a thread without COM.
#include <thread>

#include "lyrgui/lib/init.h"
#include "lyrgui/lib/platform/iplatformgradient.h"
#include "lyrgui/lib/platform/win32/direct2d/d2dbitmap.h"
#include "lyrgui/lib/platform/win32/direct2d/d2dbitmapcache.h"
#include "lyrgui/lib/platform/win32/direct2d/d2dgradient.h"
#include "lyrgui/lib/platform/win32/direct2d/d2dgraphicscontext.h"
#include "tests/gui/support/testbitmap.h"
#include "tests/win32/canvas.h"
#include "tests/win32/win32test.h"

namespace LYRGUI::Win32Test {
namespace {

using BitmapTest = Win32Test;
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
