#pragma once
// Shortening a one-line text to a width, and laying out an icon with a title.
#include <cstdint>

#include "lyrgui/lib/ccolor.h"
#include "lyrgui/lib/cpoint.h"
#include "lyrgui/lib/crect.h"
#include "lyrgui/lib/utf8text.h"

namespace LYRGUI {

class CBitmap;
class CDrawContext;
class CFontDesc;

enum TextTruncateMode : uint16_t {
    kTruncateNone = 0, // never shorten
    kTruncateHead = 1, // remove from the start; ".." in front
    kTruncateTail = 2, // remove from the end; ".." behind
};

enum class IconPosition : uint16_t {
    Left = 0,
    CenterAbove = 1, // centred horizontally, above the text
    CenterBelow = 2, // centred horizontally, below the text
    Right = 3,
};

// Flag bit 0 of fitStringToWidth: an empty text instead of one that holds nothing
// but the placeholder.
constexpr uint32_t kFitStringRemoveWhenOnlyPlaceholder = 1u << 0;

// Removes the fewest whole characters at the asked end for width + 2 x inset.x
// to fit, found by halving over the count removed (a few dozen measurements even
// for long texts). Only inset.x is used.
Utf8Text fitStringToWidth(TextTruncateMode mode, const Utf8Text& text, CFontDesc* font,
                          double maxWidth, const CPoint& inset, uint32_t flags);

// Draws the optional icon and the title in the rectangle; on return the rectangle
// holds the one the title was drawn in. A title without room draws nothing.
void drawIconAndText(CDrawContext* context, CBitmap* icon, IconPosition iconPosition,
                     int32_t textAlignment, double margin, CRect& rect, const Utf8Text& title,
                     CFontDesc* font, const CColor& textColor, TextTruncateMode truncateMode);

} // namespace LYRGUI
