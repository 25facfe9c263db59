#pragma once
// The small codes of the drawing API.
#include <cstdint>

namespace LYRGUI {

// Rectangles, ellipses, polygons and arcs; any other value draws stroked.
enum DrawStyle : int32_t {
    kDrawStyleStroked = 0,
    kDrawStyleFilled = 1,
    kDrawStyleFilledAndStroked = 2,
};

// Graphics paths; any other value fills with the winding rule.
enum PathDrawMode : int32_t {
    kPathDrawFilled = 0,
    kPathDrawFilledEvenOdd = 1,
    kPathDrawStroked = 2,
};

// Horizontal text alignment; any other value centres.
enum TextAlign : int32_t {
    kTextAlignLeft = 0,
    kTextAlignCenter = 1,
    kTextAlignRight = 2,
};

// Draw modes: bit 0 anti-aliasing; any of the top four bits switches off the
// device's alignment to pixels.
enum DrawMode : int32_t {
    kDrawModeAliased = 0,
    kDrawModeAntialiased = 1,
    kDrawModeNonIntegral = static_cast<int32_t>(0xF0000000u),
};

} // namespace LYRGUI
