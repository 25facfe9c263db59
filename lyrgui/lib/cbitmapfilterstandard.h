#pragma once
// The six filters the filter factory registers: a box blur, three per-pixel colour
// filters and two scalers.
#include <cstdint>
#include <vector>

#include "lyrgui/lib/cbitmapfilter.h"

namespace LYRGUI {

class CBitmapPixelAccess;

namespace BitmapFilter::Standard {

// Names as registered (the bilinear scaler's spelling included).
inline constexpr const char* kBoxBlurName = "Box Blur";
inline constexpr const char* kSetColorName = "Set Color";
inline constexpr const char* kGrayscaleName = "Grayscale";
inline constexpr const char* kReplaceColorName = "Replace Color";
inline constexpr const char* kScaleBiliniearName = "Scale Biliniear";
inline constexpr const char* kScaleLinearName = "Scale Linear";

// Two passes of running box sums per channel, with the edge pixels repeated; the
// box is 2 x (Radius x scale / 2) + 1 pixels wide. Keeps its buffers between runs.
class BoxBlur : public FilterBase {
public:
    BoxBlur();
    bool run(bool replaceInputBitmap) override;
    // Entries of the division table kept from the last runs (for tests).
    std::size_t divisionTableSize() const { return divisionTable.size(); }

private:
    bool blur(CBitmapPixelAccess& source, CBitmapPixelAccess& destination, int32_t boxRadius,
              bool alphaOnly);

    std::vector<uint8_t> planes[4];
    std::vector<int32_t> leading;
    std::vector<int32_t> trailing;
    std::vector<uint64_t> columnSums;
    std::vector<uint8_t> divisionTable;
    int32_t tableRadius{-1};
};

class Grayscale : public SimpleFilter {
public:
    Grayscale();
};

class ReplaceColor : public SimpleFilter {
public:
    ReplaceColor();
    bool run(bool replaceInputBitmap) override;

private:
    static void processPixel(CColor& color, SimpleFilter& filter);
    CColor inputColor;
    CColor outputColor;
};

class SetColor : public SimpleFilter {
public:
    SetColor();
    bool run(bool replaceInputBitmap) override;

private:
    static void processPixel(CColor& color, SimpleFilter& filter);
    bool ignoreAlpha{true};
    CColor color;
};

// Makes a new bitmap of the "OutputRect" size; never works in place.
class ScaleBase : public FilterBase {
public:
    bool run(bool replaceInputBitmap) override;
    virtual void scalePixels(CBitmapPixelAccess& source, CBitmapPixelAccess& destination) = 0;

protected:
    explicit ScaleBase(const char* description);
};

// Nearest pixel.
class ScaleLinear : public ScaleBase {
public:
    ScaleLinear();
    void scalePixels(CBitmapPixelAccess& source, CBitmapPixelAccess& destination) override;
};

class ScaleBiliniear : public ScaleBase {
public:
    ScaleBiliniear();
    void scalePixels(CBitmapPixelAccess& source, CBitmapPixelAccess& destination) override;
};

// A straight colour in the premultiplied form the pixels are kept in.
CColor premultiplied(const CColor& color);
// A new bitmap with the input's pixel size and scale factor, or null.
SharedPointer<CBitmap> makeBitmapLike(const CBitmap& input);

} // namespace BitmapFilter::Standard
} // namespace LYRGUI
