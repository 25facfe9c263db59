#pragma once
// The platform bitmap: a WIC bitmap source in 32-bit premultiplied BGRA with a
// logical scale factor. Drawing uses the Direct2D copies the bitmap cache keeps
// per device.
#include <wincodec.h>

#include <cstdint>
#include <string>
#include <vector>

#include "lyrgui/lib/platform/win32/win32bitmapbase.h"
#include "lyrgui/lib/platform/win32/win32support.h"
#include "lyrgui/lib/resourcedescription.h"

namespace LYRGUI {

class D2DBitmap : public Win32BitmapBase {
public:
    D2DBitmap();
    // An empty bitmap of that pixel size; without a source when WIC fails.
    explicit D2DBitmap(const CPoint& size);
    ~D2DBitmap() noexcept override;

    CPoint getSize() const override { return size; }
    SharedPointer<IPlatformBitmapPixelAccess> lockPixels(bool alphaPremultiplied) override;
    void setScaleFactor(double factor) override { scaleFactor = factor; }
    double getScaleFactor() const override { return scaleFactor; }

    HBITMAP createHBitmap() override;
    bool loadFromStream(IStream* stream) override;
    std::vector<uint8_t> createMemoryPNGRepresentation() override;

    // A file below the resource folder, else a module resource of type "PNG". A PNG is
    // decoded on its first use: an editor loads every scale of a bitmap and draws one.
    bool loadFromResource(const ResourceDescription& desc);

    IWICBitmapSource* getSource() const;
    // The source decoded into memory, on the first call: every device's copy comes from
    // these pixels, decoded once however many editors and devices draw the bitmap.
    IWICBitmapSource* getDecodedSource();

    class PixelAccess : public IPlatformBitmapPixelAccess {
    public:
        PixelAccess(D2DBitmap* bitmap, IWICBitmapLock* lock, bool alphaPremultiplied);
        ~PixelAccess() noexcept override;

        uint8_t* getAddress() const override { return address; }
        uint32_t getBytesPerRow() const override { return bytesPerRow; }
        PixelByteOrder getPixelFormat() const override { return PixelByteOrder::BGRA; }

    private:
        SharedPointer<D2DBitmap> bitmap;
        ComPtr<IWICBitmapLock> lock;
        uint8_t* address{nullptr};
        uint32_t bytesPerRow{0};
        uint32_t width{0};
        uint32_t height{0};
        bool alphaPremultiplied;
    };

private:
    bool deferFromStream(IStream* stream);
    // Keeps a PNG's bytes with its header's size; false (the bytes left as they were) for
    // anything else.
    bool deferFromBytes(std::vector<uint8_t>&& bytes);
    static bool readWholeFile(const std::wstring& path, std::vector<uint8_t>& bytes);
    void decodeDeferred();
    // The deferred file through our own decoder; false leaves it to the imaging library.
    bool decodeOwnPNG(const std::vector<uint8_t>& bytes);

    CPoint size;
    double scaleFactor{1.};
    ComPtr<IWICBitmapSource> source;
    // The undecoded PNG of a resource not drawn yet.
    std::vector<uint8_t> deferred;
};

} // namespace LYRGUI
