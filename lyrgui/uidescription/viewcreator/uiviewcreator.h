#pragma once
// The attribute conversions every view creator shares: colours, bitmaps, fonts and
// gradients by their names in the description, style flags from boolean texts, and
// the shared lists of allowed texts.
#include <cstdint>
#include <string>
#include <vector>

#include "lyrgui/lib/ccolor.h"

namespace LYRGUI {

class CBitmap;
class CFontDesc;
class CGradient;
class IUIDescription;

namespace UIViewCreator {

// "No text" (an absent attribute) is a null pointer; an empty text is "".
bool colorToText(const CColor& color, std::string& text, const IUIDescription* description);
bool textToColor(const std::string* text, CColor& color, const IUIDescription* description);
// No reference is taken.
bool textToBitmap(const std::string* text, CBitmap*& bitmap, const IUIDescription* description);
bool bitmapToText(const CBitmap* bitmap, std::string& text, const IUIDescription* description);
// Only a font the description has under that name; false, the output untouched, otherwise.
bool textToFont(const std::string* text, CFontDesc*& font, const IUIDescription* description);
bool fontToText(const CFontDesc* font, std::string& text, const IUIDescription* description);
// The description's gradient of that name, or null.
CGradient* gradientNamed(const std::string& name, const IUIDescription* description);
// The gradient's name in the description; "" for none or an unnamed one.
std::string gradientName(const CGradient* gradient, const IUIDescription* description);
// Gives the gradient an entry in the description unless it has one.
void ensureGradientName(const IUIDescription* description, CGradient* gradient, const std::string& baseName);
void setFlagFromBoolText(const std::string* text, uint32_t mask, uint32_t& flags);
bool collectSharedListValues(const std::string& name, std::vector<const std::string*>& values);

} // namespace UIViewCreator
} // namespace LYRGUI
