/*
 * Keeps an image in one of two states: the undecoded bytes of a PNG with the size from its header,
 * or a WIC source in premultiplied BGRA. Loading a resource prefers the first state, and the
 * methods that need pixels call decodeDeferred before they touch the source. A source may still be
 * a lazy decoding chain, which getDecodedSource and lockPixels replace with a bitmap in memory.
 * Whoever changes the pixels or replaces them for writing must also drop the Direct2D copies in
 * the bitmap cache, since those are found by the bitmap's address alone.
 */
#include "lyrgui/lib/platform/win32/direct2d/d2dbitmap.h"

#include <shlwapi.h>

#include <algorithm>
#include <cstring>
#include <optional>
#include <string>

#include "lyrgui/lib/assertion.h"
#include "lyrgui/lib/platform/common/pngdecoder.h"
#include "lyrgui/lib/platform/win32/direct2d/d2dbitmapcache.h"
#include "lyrgui/lib/platform/win32/win32factory.h"
#include "lyrgui/lib/platform/win32/win32resourcestream.h"
#include "lyrgui/lib/startphases.h"

namespace LYRGUI {

D2DBitmap::D2DBitmap() = default;

D2DBitmap::D2DBitmap(const CPoint& pixelSize) : size(pixelSize)
{
    IWICImagingFactory* factory = getWICImagingFactory();
    // The comparisons are negated so that NaN fails them too; a plain x < 1 test would let it
    // through to the casts below. On this return size is already set, but there is no source.
    if (!factory || !(pixelSize.x >= 1.) || !(pixelSize.y >= 1.) || pixelSize.x > 65536. ||
        pixelSize.y > 65536.)
        return;
    ComPtr<IWICBitmap> bitmap;
    if (SUCCEEDED(factory->CreateBitmap(static_cast<UINT>(pixelSize.x),
                                        static_cast<UINT>(pixelSize.y),
                                        GUID_WICPixelFormat32bppPBGRA, WICBitmapCacheOnLoad,
                                        &bitmap)))
        source = bitmap;
}

D2DBitmap::~D2DBitmap() noexcept
{
    if (source)
        D2DBitmapCache::removeBitmap(this);
}

bool D2DBitmap::loadFromResource(const ResourceDescription& desc)
{
    const StartPhaseScope phase(StartPhase::Bitmaps);
    // A bitmap that holds an image in either state keeps it, and a repeated load reports success
    // without reading anything.
    if (source || !deferred.empty())
        return true;
    // Names stay inside the resource folder.
    if (desc.type == ResourceDescription::kByName && !isConfinedResourceName(desc.u.name))
        return false;
    const Win32Factory* factory = getWin32Factory();
    if (desc.type == ResourceDescription::kByName && factory && factory->getResourceBasePath()) {
        // Read whole with the file calls: a stream on the file costs about a millisecond a
        // file under Wine, and an editor loads every scale of each of its bitmaps.
        std::vector<uint8_t> bytes;
        const std::wstring path = toWide(*factory->getResourceBasePath() + desc.u.name);
        if (!path.empty() && readWholeFile(path, bytes)) {
            if (deferFromBytes(std::move(bytes)))
                return true;
            // deferFromBytes takes the vector only when it succeeds, so here bytes still holds the
            // whole file for WIC to try, for example when it is not a PNG.
            ComPtr<IStream> stream;
            // Attach takes over the reference that the call returns; assigning the raw pointer
            // would add a second one and leak the stream.
            stream.Attach(SHCreateMemStream(bytes.data(), static_cast<UINT>(bytes.size())));
            if (stream && loadFromStream(stream.Get()))
                return true;
        } else if (ComPtr<IStream> stream;
                   !path.empty() && GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES &&
                   SUCCEEDED(SHCreateStreamOnFileEx(path.c_str(), STGM_READ | STGM_SHARE_DENY_WRITE, 0, FALSE,
                                                    nullptr, &stream)) &&
                   loadFromStream(stream.Get())) {
            return true; // too large to keep undecoded
        }
    }
    auto* resource = new ResourceStream();
    bool result = false;
    if (resource->open(desc, "PNG"))
        result = deferFromStream(resource) || loadFromStream(resource);
    // Gives up this function's reference only. A source made by loadFromStream reads its pixels
    // later, and the WIC objects behind it hold references of their own to the stream.
    resource->Release();
    return result;
}

// Builds a chain of stream, decoder, frame and converter, and no pixel has to be decoded before
// somebody copies from its end. Success therefore does not prove that the image body is intact.
// After a failure an earlier source and its size stay, so the result says whether the bitmap has a
// source now.
bool D2DBitmap::loadFromStream(IStream* stream)
{
    const StartPhaseScope phase(StartPhase::Bitmaps);
    IWICImagingFactory* factory = getWICImagingFactory();
    if (!factory || !stream)
        return source != nullptr;
    ComPtr<IWICStream> wicStream;
    ComPtr<IWICBitmapDecoder> decoder;
    if (SUCCEEDED(factory->CreateStream(&wicStream)) &&
        SUCCEEDED(wicStream->InitializeFromIStream(stream)))
        factory->CreateDecoderFromStream(wicStream.Get(), nullptr, WICDecodeMetadataCacheOnLoad,
                                         &decoder);
    wicStream.Reset();
    if (!decoder)
        return source != nullptr;
    ComPtr<IWICBitmapFrameDecode> frame;
    if (SUCCEEDED(decoder->GetFrame(0, &frame))) {
        UINT w = 0;
        UINT h = 0;
        frame->GetSize(&w, &h);
        ComPtr<IWICFormatConverter> converter;
        if (SUCCEEDED(factory->CreateFormatConverter(&converter)) &&
            SUCCEEDED(converter->Initialize(frame.Get(), GUID_WICPixelFormat32bppPBGRA,
                                            WICBitmapDitherTypeNone, nullptr, 0.,
                                            WICBitmapPaletteTypeMedianCut))) {
            // Size and source change together, and only once the converter is ready, so a failure
            // further up cannot leave the size of one image with the pixels of another.
            size = CPoint(w, h);
            source = converter;
        }
    }
    return source != nullptr;
}

namespace {

// Files and streams larger than this are decoded at once.
constexpr ULONGLONG kLargestDeferred = 64u << 20;

} // namespace

bool D2DBitmap::readWholeFile(const std::wstring& path, std::vector<uint8_t>& bytes)
{
    HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL | FILE_FLAG_SEQUENTIAL_SCAN, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return false;
    LARGE_INTEGER length{};
    // The limit is tested before the resize, so a huge file costs no memory, and the length surely
    // fits the DWORD that ReadFile takes.
    bool ok = GetFileSizeEx(file, &length) && length.QuadPart >= 0 &&
              ULONGLONG(length.QuadPart) <= kLargestDeferred;
    if (ok) {
        bytes.resize(static_cast<size_t>(length.QuadPart));
        DWORD read = 0;
        // An empty file counts as read. Otherwise the byte count must match as well, because
        // ReadFile also succeeds when it delivers less than was asked for.
        ok = bytes.empty() || (ReadFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &read, nullptr) &&
                               read == bytes.size());
    }
    CloseHandle(file);
    return ok;
}

bool D2DBitmap::deferFromStream(IStream* stream)
{
    STATSTG stat = {};
    // 24 bytes are the least that deferFromBytes can use: 8 of signature, 4 of chunk length, 4 of
    // chunk type, then 4 each for width and height.
    if (!stream || FAILED(stream->Stat(&stat, STATFLAG_NONAME)) || stat.cbSize.QuadPart < 24 ||
        stat.cbSize.QuadPart > kLargestDeferred)
        return false;
    std::vector<uint8_t> bytes(static_cast<size_t>(stat.cbSize.QuadPart));
    ULONG read = 0;
    const LARGE_INTEGER start{};
    const bool whole = SUCCEEDED(stream->Read(bytes.data(), static_cast<ULONG>(bytes.size()), &read)) &&
                       read == bytes.size();
    // The seek stands first in the condition so that it runs after a short read too. When this
    // function refuses the stream, loadFromResource hands the same one to loadFromStream, which
    // has to find it at its start.
    if (FAILED(stream->Seek(start, STREAM_SEEK_SET, nullptr)) || !whole)
        return false;
    return deferFromBytes(std::move(bytes));
}

bool D2DBitmap::deferFromBytes(std::vector<uint8_t>&& bytes)
{
    // Its size from the header; anything else is decoded at once.
    static constexpr unsigned char kHead[16] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n',
                                                0, 0, 0, 13, 'I', 'H', 'D', 'R'};
    if (bytes.size() < 24 || bytes.size() > kLargestDeferred || std::memcmp(bytes.data(), kHead, sizeof kHead) != 0)
        return false;
    // PNG stores numbers with the highest byte first: 00 00 01 40 gives 256 + 64 = 320. Each byte
    // is widened to unsigned before the shift, as a byte of 0x80 or more shifted by 24 would
    // overflow a signed int.
    const auto bigEndian = [&](size_t at) {
        return (uint32_t(bytes[at]) << 24) | (uint32_t(bytes[at + 1]) << 16) | (uint32_t(bytes[at + 2]) << 8) |
               uint32_t(bytes[at + 3]);
    };
    const uint32_t w = bigEndian(16);
    const uint32_t h = bigEndian(20);
    if (w == 0 || h == 0 || w > 65536 || h > 65536)
        return false;
    // From here on getSize answers without any decoding, which is why decodeDeferred must not end
    // with another size.
    size = CPoint(w, h);
    deferred = std::move(bytes);
    return true;
}

void D2DBitmap::decodeDeferred()
{
    if (deferred.empty())
        return;
    // The bytes leave the member before decoding starts, so there is one attempt only: a damaged
    // file is not decoded again at every draw.
    const std::vector<uint8_t> bytes = std::move(deferred);
    deferred.clear();
    const CPoint kept = size;
    if (decodeOwnPNG(bytes))
        return;
    ComPtr<IStream> stream;
    stream.Attach(SHCreateMemStream(bytes.data(), static_cast<UINT>(bytes.size())));
    // A body that does not decode leaves the bitmap without pixels, drawn as nothing.
    if (stream)
        loadFromStream(stream.Get());
    // loadFromStream sets the size that WIC reports. Callers may have used the header's size
    // already, so a source that disagrees with it is thrown away and the old size put back.
    if (source && size != kept) {
        source.Reset();
        size = kept;
    }
}

bool D2DBitmap::decodeOwnPNG(const std::vector<uint8_t>& bytes)
{
    const StartPhaseScope phase(StartPhase::Bitmaps);
    std::optional<PNG::Image> image = PNG::decode(bytes.data(), bytes.size());
    // Without an image the factory stays null, and the test below then returns before it reaches
    // image->width.
    IWICImagingFactory* factory = image ? getWICImagingFactory() : nullptr;
    if (!factory || CPoint(image->width, image->height) != size)
        return false;
    ComPtr<IWICBitmap> bitmap;
    // The format is only declared here, not converted, so the decoder has to deliver premultiplied
    // BGRA. A row takes four bytes a pixel, 400 for a width of 100. WIC copies the memory, so
    // image may go away when the function returns.
    if (FAILED(factory->CreateBitmapFromMemory(image->width, image->height, GUID_WICPixelFormat32bppPBGRA,
                                               image->width * 4, static_cast<UINT>(image->pixels.size()),
                                               image->pixels.data(), &bitmap)))
        return false;
    source = bitmap;
    return true;
}

// The returned pointer carries no reference. It holds as long as the bitmap lives and its source
// is not replaced, which getDecodedSource and lockPixels can do.
IWICBitmapSource* D2DBitmap::getSource() const
{
    // Bitmaps are never made const: a first use decodes.
    const_cast<D2DBitmap*>(this)->decodeDeferred();
    return source.Get();
}

IWICBitmapSource* D2DBitmap::getDecodedSource()
{
    decodeDeferred();
    ComPtr<IWICBitmap> decoded;
    // An IWICBitmap has its pixels in memory already and is returned as it is. The format
    // converter from loadFromStream is not one, so the query fails and the copy below runs the
    // whole decoding chain once.
    if (!source || SUCCEEDED(source.As(&decoded)))
        return source.Get();
    const StartPhaseScope phase(StartPhase::Bitmaps);
    IWICImagingFactory* factory = getWICImagingFactory();
    // When the copy fails the lazy source stays in place and is returned, so the caller can still
    // read from it.
    if (factory && SUCCEEDED(factory->CreateBitmapFromSource(source.Get(), WICBitmapCacheOnLoad, &decoded)))
        source = decoded;
    return source.Get();
}

SharedPointer<IPlatformBitmapPixelAccess> D2DBitmap::lockPixels(bool alphaPremultiplied)
{
    decodeDeferred();
    if (!source)
        return nullptr;
    ComPtr<IWICBitmap> bitmap;
    // Only an IWICBitmap can be locked, so a lazy source is first copied into one. That bitmap
    // becomes the source; otherwise the caller would write into a copy that nobody draws.
    if (FAILED(source.As(&bitmap))) {
        IWICImagingFactory* factory = getWICImagingFactory();
        if (!factory ||
            FAILED(factory->CreateBitmapFromSource(source.Get(), WICBitmapCacheOnDemand, &bitmap)))
            return nullptr;
        D2DBitmapCache::removeBitmap(this);
        source = bitmap;
    }
    const WICRect rect{0, 0, static_cast<INT>(size.x), static_cast<INT>(size.y)};
    ComPtr<IWICBitmapLock> lock;
    if (FAILED(bitmap->Lock(&rect, WICBitmapLockRead | WICBitmapLockWrite, &lock)))
        return nullptr;
    return SharedPointer<IPlatformBitmapPixelAccess>::adopt(
        new PixelAccess(this, lock.Get(), alphaPremultiplied));
}

HBITMAP D2DBitmap::createHBitmap()
{
    decodeDeferred();
    if (!source)
        return nullptr;
    const auto w = static_cast<LONG>(size.x);
    const auto h = static_cast<LONG>(size.y);
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = w;
    // A negative height makes the rows run from top to bottom, the order in which CopyPixels
    // writes them. With a positive one the image would stand on its head.
    info.bmiHeader.biHeight = -h;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    HDC screen = GetDC(nullptr);
    if (!screen)
        return nullptr;
    void* bits = nullptr;
    HBITMAP handle = CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    ReleaseDC(nullptr, screen);
    if (!handle)
        return nullptr;
    // Rows of 32-bit pixels need no padding: 100 by 50 pixels make a stride of 400 and a buffer of
    // 20000 bytes. The colours stay premultiplied. The handle belongs to the caller, since nothing
    // here keeps it.
    if (bits)
        source->CopyPixels(nullptr, static_cast<UINT>(4 * w), static_cast<UINT>(4 * w * h),
                           static_cast<BYTE*>(bits));
    return handle;
}

std::vector<uint8_t> D2DBitmap::createMemoryPNGRepresentation()
{
    std::vector<uint8_t> result;
    IWICImagingFactory* factory = getWICImagingFactory();
    decodeDeferred();
    if (!source || !factory)
        return result;
    ComPtr<IWICBitmapEncoder> encoder;
    ComPtr<IStream> stream;
    ComPtr<IWICBitmapFrameEncode> frame;
    // WIC wants this order: the encoder gets its stream before it makes a frame, the frame is
    // initialised before it is written, and it is committed before the encoder. The first failure
    // ends the chain and yields an empty result.
    if (FAILED(factory->CreateEncoder(GUID_ContainerFormatPng, nullptr, &encoder)) ||
        FAILED(CreateStreamOnHGlobal(nullptr, TRUE, &stream)) ||
        FAILED(encoder->Initialize(stream.Get(), WICBitmapEncoderNoCache)) ||
        FAILED(encoder->CreateNewFrame(&frame, nullptr)) || FAILED(frame->Initialize(nullptr)) ||
        FAILED(frame->WriteSource(source.Get(), nullptr)) || FAILED(frame->Commit()) ||
        FAILED(encoder->Commit()))
        return result;
    HGLOBAL memory = nullptr;
    if (FAILED(GetHGlobalFromStream(stream.Get(), &memory)) || !memory)
        return result;
    // The length comes from the stream because the global memory block may be larger than what was
    // written. The stream frees that block with itself, so the bytes are copied out while it is
    // still alive.
    STATSTG stat = {};
    if (FAILED(stream->Stat(&stat, STATFLAG_NONAME)))
        return result;
    const size_t n = static_cast<size_t>(stat.cbSize.QuadPart);
    if (const void* bytes = GlobalLock(memory)) {
        result.assign(static_cast<const uint8_t*>(bytes), static_cast<const uint8_t*>(bytes) + n);
        GlobalUnlock(memory);
    }
    return result;
}

// --- pixel access ---

D2DBitmap::PixelAccess::PixelAccess(D2DBitmap* inBitmap, IWICBitmapLock* inLock,
                                    bool alphaPremultiplied)
    : bitmap(inBitmap), lock(inLock), alphaPremultiplied(alphaPremultiplied)
{
    LYRGUI_ASSERT_TEXT(inBitmap, "inBitmap", nullptr);
    UINT stride = 0;
    UINT bufferSize = 0;
    BYTE* data = nullptr;
    UINT w = 0;
    UINT h = 0;
    // If any call fails, address stays null: getAddress then returns null, and the destructor
    // leaves out its pass over the pixels.
    if (!lock || FAILED(lock->GetStride(&stride)) || FAILED(lock->GetDataPointer(&bufferSize, &data)) ||
        FAILED(lock->GetSize(&w, &h)))
        return;
    address = data;
    bytesPerRow = stride;
    width = w;
    height = h;
    // Premultiplied access hands out the memory as it is stored. For straight alpha the loop below
    // converts the bitmap's own pixels in place, and the destructor converts them back.
    if (alphaPremultiplied || !address)
        return;
    for (uint32_t y = 0; y < height; ++y) {
        uint8_t* p = address + static_cast<size_t>(y) * bytesPerRow;
        for (uint32_t x = 0; x < width; ++x, p += 4) {
            // Alpha is the fourth byte of a BGRA pixel. Zero is skipped because it would be the
            // divisor below.
            const uint32_t a = p[3];
            if (a == 0)
                continue;
            // Blue, green and red are divided by alpha: 64 at alpha 128 becomes 64 * 255 / 128 =
            // 127. The limit matters when a colour exceeds its alpha: 200 at alpha 100 gives 510,
            // which the cast alone would turn into 254.
            for (int c = 0; c < 3; ++c)
                p[c] = static_cast<uint8_t>(std::min<uint32_t>(p[c] * 255u / a, 255u));
        }
    }
}

D2DBitmap::PixelAccess::~PixelAccess() noexcept
{
    if (!alphaPremultiplied && address) {
        for (uint32_t y = 0; y < height; ++y) {
            uint8_t* p = address + static_cast<size_t>(y) * bytesPerRow;
            for (uint32_t x = 0; x < width; ++x, p += 4) {
                const uint32_t a = p[3];
                // The caller may have left a colour in a fully transparent pixel. In premultiplied
                // form that colour would still be added when drawn, so the pixel is cleared.
                if (a == 0) {
                    std::memset(p, 0, 4);
                    continue;
                }
                for (int c = 0; c < 3; ++c)
                    p[c] = static_cast<uint8_t>((p[c] * a) >> 8);
            }
        }
    }
    // Ends the write access before the cached copies go, so that a copy made after the removal
    // reads the finished pixels.
    lock.Reset();
    // The Direct2D copies are stale now.
    if (bitmap)
        D2DBitmapCache::removeBitmap(bitmap.get());
}

} // namespace LYRGUI
