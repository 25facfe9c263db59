/*
 * Measures text by counting code points and draws it by writing one line into a recording context,
 * so results don't depend on installed fonts.
 */
#include "tests/gui/support/testfont.h"

#include "tests/gui/support/callformat.h"
#include "tests/gui/support/recordingdevicecontext.h"
#include "tests/gui/support/teststring.h"

namespace LYRGUI::TestPlatform {

std::size_t countCodePoints(const std::string& utf8)
{
    std::size_t count = 0;
    for (unsigned char c : utf8) {
        // Continuation bytes have 10 as top bits: in C3 A9 only C3 counts, giving one code point.
        if ((c & 0xC0) != 0x80)
            ++count;
    }
    return count;
}

TestFont::TestFont(const std::string& name, double size, int32_t style,
                   const TestFontMetrics& metrics)
    : name(name), size(size), style(style), metrics(metrics)
{
}

void TestFont::drawString(IPlatformGraphicsDeviceContext* context, IPlatformString* string,
                          const CPoint& point, const CColor& color, bool antialias) const
{
    // With another kind of context or string, nothing is recorded.
    auto* recording = dynamic_cast<RecordingDeviceContext*>(context);
    auto* text = dynamic_cast<TestString*>(string);
    if (recording && text)
        recording->record("drawString(" + text->text() + "," + fmt(point) + "," + fmt(color) +
                          "," + (antialias ? "aa" : "noaa") + "," + name + "/" + fmt(size) + ")");
}

double TestFont::getStringWidth(IPlatformGraphicsDeviceContext*, IPlatformString* string) const
{
    auto* text = dynamic_cast<TestString*>(string);
    // Three code points at a width of 6 measure 18, matching the box of a text path; an unknown
    // string measures 0.
    return text ? static_cast<double>(countCodePoints(text->text())) * metrics.charWidth : 0.;
}

} // namespace LYRGUI::TestPlatform
