#pragma once
// A bitmap in memory with pixel access in a chosen byte order (blue, green, red,
// alpha unless told otherwise), four bytes per pixel.
#include <cstdint>
#include <string>
#include <vector>

#include "lyrgui/lib/platform/iplatformbitmap.h"

namespace LYRGUI::TestPlatform {

class TestBitmap : public IPlatformBitmap {
public:
    TestBitmap(const std::string& name, const CPoint& size,
               PixelByteOrder format = PixelByteOrder::BGRA);

    CPoint getSize() const override { return size; }
    SharedPointer<IPlatformBitmapPixelAccess> lockPixels(bool alphaPremultiplied) override;
    void setScaleFactor(double factor) override { scaleFactor = factor; }
    double getScaleFactor() const override { return scaleFactor; }

    // name@scale, as the recording device logs it.
    std::string describe() const;
    const std::string& getName() const { return name; }
    void setPixelFormat(PixelByteOrder newFormat) { format = newFormat; }
    void setLockFails(bool fails) { lockFails = fails; }
    uint32_t getBytesPerRow() const { return bytesPerRow; }
    std::vector<uint8_t>& bytes() { return pixels; }
    int lockCount() const { return locks; }
    bool lastLockPremultiplied() const { return lastPremultiplied; }

private:
    std::string name;
    CPoint size;
    double scaleFactor{1.};
    PixelByteOrder format;
    // Rows padded to a multiple of 16 bytes, so that the walk must use the stride.
    uint32_t bytesPerRow{0};
    std::vector<uint8_t> pixels;
    bool lockFails{false};
    int locks{0};
    bool lastPremultiplied{false};
};

} // namespace LYRGUI::TestPlatform
