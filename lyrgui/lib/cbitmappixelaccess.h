#pragma once
// Reading and writing the pixels of a bitmap's default platform bitmap, in the byte
// order of the platform's pixel format, with a position that walks row by row.
#include <cstdint>

#include "lyrgui/lib/cbitmap.h"
#include "lyrgui/lib/ccolor.h"
#include "lyrgui/lib/ireference.h"
#include "lyrgui/lib/platform/iplatformbitmap.h"
#include "lyrgui/lib/sharedpointer.h"

namespace LYRGUI {

class CBitmapPixelAccess : public AtomicReferenceCounted {
public:
    // Null for a null or empty bitmap, when the pixels cannot be locked or when the
    // platform reports an unknown pixel format. The pixels stay locked while the
    // access lives.
    static SharedPointer<CBitmapPixelAccess> create(CBitmap* bitmap,
                                                    bool alphaPremultiplied = true);

    // The pixel at the current position, reordered into red, green, blue and alpha.
    virtual void getColor(CColor& color) const = 0;
    virtual void setColor(const CColor& color) = 0;

    // One pixel right, or to the first column of the next row; false (and no move)
    // at the last pixel.
    bool operator++();
    // False (and no move) when either coordinate is past its last index.
    bool setPosition(uint32_t x, uint32_t y);

    uint32_t getX() const { return x; }
    uint32_t getY() const { return y; }
    uint32_t getBitmapWidth() const { return maxX + 1; }
    uint32_t getBitmapHeight() const { return maxY + 1; }
    CBitmap* getBitmap() const { return bitmap; }
    IPlatformBitmapPixelAccess* getPlatformBitmapPixelAccess() const { return pixelAccess.get(); }

protected:
    CBitmapPixelAccess() = default;
    uint8_t* currentPixel() const { return currentPos; }

private:
    void init(CBitmap* bitmap, const SharedPointer<IPlatformBitmapPixelAccess>& access,
              uint32_t width, uint32_t height);

    CBitmap* bitmap{nullptr};
    SharedPointer<IPlatformBitmapPixelAccess> pixelAccess;
    uint8_t* currentPos{nullptr};
    uint8_t* address{nullptr};
    uint32_t bytesPerRow{0};
    uint32_t maxX{0};
    uint32_t maxY{0};
    uint32_t x{0};
    uint32_t y{0};
};

// The template arguments give the byte index of red, green, blue and alpha.
template <int32_t redPosition, int32_t greenPosition, int32_t bluePosition, int32_t alphaPosition>
class CBitmapPixelAccessOrder : public CBitmapPixelAccess {
public:
    void getColor(CColor& color) const override
    {
        const uint8_t* p = currentPixel();
        color.red = p[redPosition];
        color.green = p[greenPosition];
        color.blue = p[bluePosition];
        color.alpha = p[alphaPosition];
    }
    void setColor(const CColor& color) override
    {
        uint8_t* p = currentPixel();
        p[redPosition] = color.red;
        p[greenPosition] = color.green;
        p[bluePosition] = color.blue;
        p[alphaPosition] = color.alpha;
    }
};

} // namespace LYRGUI
