#pragma once
// Text drawn from glyph coverage kept once per glyph. Wine's Direct2D rasterises every
// glyph of a text anew on each draw and makes a new texture for it, which waits for its
// renderer; this keeps each glyph's grey coverage (per font face, size, scale and
// quarter-pixel phase), composes a text's pixels from them in its colour and keeps them
// in one texture per device, so a text drawn again costs one bitmap draw. Used only
// under Wine, on every paint path, so every target there shows the same pixels.
#include <d2d1_1.h>
#include <dwrite.h>

#include <cstddef>
#include <optional>

namespace LYRGUI {

class D2DGlyphMasks {
public:
    // Draws the layout with its origin at the point, in the context's current transform,
    // in the brush's colour. A run it cannot compose (rotated, sideways, right to left,
    // outline sizes) goes to Direct2D's own glyph run drawing.
    static void drawTextLayout(ID2D1DeviceContext* context, IDWriteTextLayout* layout,
                               D2D1_POINT_2F origin, ID2D1SolidColorBrush* brush);

    // Under Wine, unless a test says otherwise.
    static bool used();
    static void setUsed(std::optional<bool> use);

    // The texts kept for a device go with it.
    static void removeDevice(ID2D1Device* device);
    // Everything kept: the glyphs and every device's texts.
    static void forget();

    // For tests: glyphs kept and rasterised since the library loaded; texts kept for a
    // device and how many were composed anew for it.
    static size_t keptGlyphCount();
    static size_t rasterisedGlyphCount();
    static size_t keptTextCount(ID2D1Device* device);
    static size_t composedTextCount();
};

} // namespace LYRGUI
