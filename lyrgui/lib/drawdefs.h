#pragma once
// The small codes of the drawing API.
#include <cstdint>

namespace LYRGUI {

// Rectangles, ellipses, polygons and arcs; any other value draws stroked.
enum CDrawStyle : int32_t {
    kDrawStroked = 0,
    kDrawFilled = 1,
    kDrawFilledAndStroked = 2,
};

// Graphics paths; any other value fills with the winding rule.
enum CPathDrawMode : int32_t {
    kPathFilled = 0,
    kPathFilledEvenOdd = 1,
    kPathStroked = 2,
};

// Horizontal text alignment; any other value centres.
enum CTextAlign : int32_t {
    kTextAlignLeft = 0,
    kTextAlignCenter = 1,
    kTextAlignRight = 2,
};

// Draw modes: bit 0 anti-aliasing; any of the top four bits switches off the
// device's alignment to pixels.
enum CDrawMode : int32_t {
    kAliasing = 0,
    kAntiAliasing = 1,
    kNonIntegralMode = static_cast<int32_t>(0xF0000000u),
};

} // namespace LYRGUI
