#include "lyrgui/lib/cfontdesc.h"

#include <array>

#include "lyrgui/lib/assertion.h"
#include "lyrgui/lib/platform/iplatformfactory.h"
#include "lyrgui/lib/platform/platformfactory.h"

namespace LYRGUI {

CFontDesc::CFontDesc(const Utf8Text& name, double size, int32_t style) : size(size), style(style)
{
    setName(name);
}

CFontDesc::CFontDesc(const CFontDesc& other) : AtomicReferenceCounted() { assign(other); }

CFontDesc::~CFontDesc() noexcept
{
    // A descriptor must die through its last shared pointer, never on the stack.
    LYRGUI_ASSERT_TEXT(getReferenceCount() == 0, "getNbReference () == 0",
                       "Always use shared pointers with CFontDesc!");
}

void CFontDesc::beforeDelete() { freePlatformFont(); }

void CFontDesc::setName(const Utf8Text& newName)
{
    if (name == newName)
        return;
    name = newName;
    freePlatformFont();
}

void CFontDesc::setSize(double newSize)
{
    size = newSize;
    freePlatformFont();
}

void CFontDesc::setStyle(int32_t newStyle)
{
    style = newStyle;
    freePlatformFont();
}

const SharedPointer<IPlatformFont>& CFontDesc::getPlatformFont() const
{
    if (!platformFont) {
        if (IPlatformFactory* factory = getPlatformFactory())
            platformFont = factory->createFont(name, size, style);
    }
    return platformFont;
}

const IFontPainter* CFontDesc::getFontPainter() const
{
    const SharedPointer<IPlatformFont>& font = getPlatformFont();
    return font ? font->getFontPainter() : nullptr;
}

void CFontDesc::assign(const CFontDesc& other)
{
    setName(other.name);
    setSize(other.size);
    setStyle(other.style);
}

bool CFontDesc::equals(const CFontDesc& other) const
{
    return size == other.size && style == other.style && name == other.name;
}

void CFontDesc::freePlatformFont() { platformFont.reset(); }

namespace {

struct StandardFontEntry {
    const char* uiName;
    const char* family;
    double size;
};

constexpr std::array<StandardFontEntry, kNumStandardFonts> kStandardFontTable = {{
    {"~ SystemFont", "Arial", 12.},
    {"~ NormalFontVeryBig", "Arial", 18.},
    {"~ NormalFontBig", "Arial", 14.},
    {"~ NormalFont", "Arial", 12.},
    {"~ NormalFontSmall", "Arial", 11.},
    {"~ NormalFontSmaller", "Arial", 10.},
    {"~ NormalFontVerySmall", "Arial", 9.},
    {"~ SymbolFont", "Symbol", 13.},
}};

// The owning table; fonts still held at process exit are released with it.
std::array<SharedPointer<CFontDesc>, kNumStandardFonts> gStandardFonts;
// The readers' table, filled once all eight exist.
std::array<CFontDesc*, kNumStandardFonts> gStandardFontReaders{};

int indexOf(StandardFont which)
{
    const int index = static_cast<int>(which);
    return index >= 0 && index < kNumStandardFonts ? index : -1;
}

} // namespace

void initStandardFonts()
{
    for (int i = 0; i < kNumStandardFonts; ++i) {
        const StandardFontEntry& entry = kStandardFontTable[static_cast<std::size_t>(i)];
        gStandardFonts[static_cast<std::size_t>(i)] =
            adoptNew<CFontDesc>(entry.family, entry.size, kFontStyleNormal);
    }
    for (int i = 0; i < kNumStandardFonts; ++i)
        gStandardFontReaders[static_cast<std::size_t>(i)] =
            gStandardFonts[static_cast<std::size_t>(i)].get();
}

void cleanupStandardFonts()
{
    for (SharedPointer<CFontDesc>& font : gStandardFonts)
        font.reset();
    gStandardFontReaders.fill(nullptr);
}

CFontDesc* getStandardFont(StandardFont which)
{
    const int index = indexOf(which);
    return index < 0 ? nullptr : gStandardFontReaders[static_cast<std::size_t>(index)];
}

const char* getStandardFontName(StandardFont which)
{
    const int index = indexOf(which);
    return index < 0 ? nullptr : kStandardFontTable[static_cast<std::size_t>(index)].uiName;
}

} // namespace LYRGUI
