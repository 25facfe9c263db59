#pragma once
// A font described by family, size and style bits; it owns the platform font made
// from that description on first use and drops it whenever the description changes.
// Always held through SharedPointer.
#include <cstdint>

#include "lyrgui/lib/ireference.h"
#include "lyrgui/lib/platform/iplatformfont.h"
#include "lyrgui/lib/sharedpointer.h"
#include "lyrgui/lib/utf8text.h"

namespace LYRGUI {

enum FontStyle : int32_t {
    kFontStyleNormal = 0,
    kFontStyleBold = 1 << 1,
    kFontStyleItalic = 1 << 2,
    kFontStyleUnderline = 1 << 3,
    kFontStyleStrikethrough = 1 << 4,
};

class CFontDesc : public AtomicReferenceCounted {
public:
    CFontDesc(const Utf8Text& name = "", double size = 0., int32_t style = kFontStyleNormal);
    CFontDesc(const CFontDesc& other);
    CFontDesc& operator=(const CFontDesc&) = delete;
    // Reports a descriptor destroyed while references remain.
    ~CFontDesc() noexcept override;

    void beforeDelete() override;

    const Utf8Text& getName() const { return name; }
    double getSize() const { return size; }
    int32_t getStyle() const { return style; }

    // An unchanged name keeps the platform font.
    virtual void setName(const Utf8Text& newName);
    // These two always drop the platform font.
    virtual void setSize(double newSize);
    virtual void setStyle(int32_t newStyle);

    // Made through the platform factory when missing; null when the platform makes
    // none (the next call tries again).
    virtual const SharedPointer<IPlatformFont>& getPlatformFont() const;
    virtual const IFontPainter* getFontPainter() const;

    virtual void assign(const CFontDesc& other);
    virtual bool equals(const CFontDesc& other) const;
    bool differs(const CFontDesc& other) const { return !equals(other); }
    virtual void freePlatformFont();

private:
    Utf8Text name;
    double size{0.};
    int32_t style{kFontStyleNormal};
    mutable SharedPointer<IPlatformFont> platformFont;
};

// The eight standard fonts, in this order.
enum class StandardFont {
    System,          // "~ SystemFont", Arial 12: the draw context's default
    NormalVeryBig,   // "~ NormalFontVeryBig", Arial 18
    NormalBig,       // "~ NormalFontBig", Arial 14
    Normal,          // "~ NormalFont", Arial 12
    NormalSmall,     // "~ NormalFontSmall", Arial 11
    NormalSmaller,   // "~ NormalFontSmaller", Arial 10
    NormalVerySmall, // "~ NormalFontVerySmall", Arial 9
    Symbol,          // "~ SymbolFont", Symbol 13
};
constexpr int kNumStandardFonts = 8;

// Creates the eight fonts, each replacing the one its position held.
void initStandardFonts();
// Releases every standard font and empties both tables.
void cleanupStandardFonts();
// The readers' table: null outside start-up and shut-down.
CFontDesc* getStandardFont(StandardFont which);
// The font's name in the UI description ("~ SystemFont" ...).
const char* getStandardFontName(StandardFont which);

} // namespace LYRGUI
