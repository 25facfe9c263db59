#pragma once
// The platform font: a DirectWrite text format with its vertical metrics, and the
// painter that draws and measures strings through text layouts. Fonts in the
// resource folder's Fonts folder form a private collection that is preferred when
// it holds the requested family.
#include <dwrite_3.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "lyrgui/lib/platform/iplatformfont.h"
#include "lyrgui/lib/platform/win32/win32support.h"
#include "lyrgui/lib/utf8text.h"

namespace LYRGUI {

// The folders below the resource path whose files make the private font collection; under
// Wine the second (the same fonts without hinting) where it holds any.
inline constexpr const char* kFontFolder = "Fonts";
inline constexpr const char* kUnhintedFontFolder = "Fonts-Unhinted";

class D2DFont : public IPlatformFont, public IFontPainter {
public:
    // Style bits: 2 bold, 4 italic, 8 underline, 16 strike-through.
    D2DFont(const std::string& name, double size, int32_t style);
    ~D2DFont() noexcept override;

    double getAscent() const override { return ascent; }
    double getDescent() const override { return descent; }
    double getLeading() const override { return leading; }
    double getCapHeight() const override { return capHeight; }
    const IFontPainter* getFontPainter() const override { return this; }

    void drawString(IPlatformGraphicsDeviceContext* context, IPlatformString* string,
                    const CPoint& point, const CColor& color, bool antialias) const override;
    double getStringWidth(IPlatformGraphicsDeviceContext* context,
                          IPlatformString* string) const override;

    // Null for a string that is not a WinString, or on failure. The layouts of the last
    // strings are kept: a string is mostly measured and then drawn, and drawn again.
    ComPtr<IDWriteTextLayout> createTextLayout(IPlatformString* string) const;
    // For the native text edit.
    bool getLogFont(LOGFONTW& logFont) const;

    IDWriteTextFormat* getTextFormat() const { return textFormat.Get(); }
    int32_t getStyle() const { return style; }

    // The system families, then the private ones; always true.
    static bool getAllFontFamilies(const std::function<bool(const Utf8Text&)>& proc);
    // The private collection comes from the base path's Fonts folder (the base path ends
    // with a backslash), built on its first use and kept while the path stays; an empty
    // path leaves none.
    static void setPrivateFontPath(const std::string& resourceBasePath);
    static void releasePrivateFontCollection();
    // Null when there is none.
    static IDWriteFontCollection* getPrivateFontCollection();

private:
    ComPtr<IDWriteFont> findFont() const;

    ComPtr<IDWriteTextFormat> textFormat;
    // Most recent first.
    mutable std::vector<std::pair<std::wstring, ComPtr<IDWriteTextLayout>>> recentLayouts;
    double ascent{-1.};
    double descent{-1.};
    double leading{-1.};
    double capHeight{-1.};
    int32_t style;
};

} // namespace LYRGUI
