#pragma once
// A font with deterministic metrics: every code point is charWidth wide, and its
// painter logs the strings it draws into a recording device context.
#include <string>

#include "lyrgui/lib/platform/iplatformfont.h"

namespace LYRGUI::TestPlatform {

struct TestFontMetrics {
    double ascent;
    double descent;
    double leading;
    double capHeight;
    double charWidth;
};

class TestFont : public IPlatformFont, public IFontPainter {
public:
    TestFont(const std::string& name, double size, int32_t style, const TestFontMetrics& metrics);

    double getAscent() const override { return metrics.ascent; }
    double getDescent() const override { return metrics.descent; }
    double getLeading() const override { return metrics.leading; }
    double getCapHeight() const override { return metrics.capHeight; }
    const IFontPainter* getFontPainter() const override { return this; }

    void drawString(IPlatformGraphicsDeviceContext* context, IPlatformString* string,
                    const CPoint& point, const CColor& color, bool antialias) const override;
    double getStringWidth(IPlatformGraphicsDeviceContext* context,
                          IPlatformString* string) const override;

    const std::string& getName() const { return name; }
    double getSize() const { return size; }
    int32_t getStyle() const { return style; }
    double getCharWidth() const { return metrics.charWidth; }

private:
    std::string name;
    double size;
    int32_t style;
    TestFontMetrics metrics;
};

// Code points in a UTF-8 text: bytes that are not continuation bytes.
std::size_t countCodePoints(const std::string& utf8);

} // namespace LYRGUI::TestPlatform
