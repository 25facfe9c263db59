#pragma once
// A platform font with its vertical metrics and the painter that draws and
// measures strings in it.
#include "lyrgui/lib/ccolor.h"
#include "lyrgui/lib/cpoint.h"
#include "lyrgui/lib/ireference.h"
#include "lyrgui/lib/platform/platformfwd.h"

namespace LYRGUI {

class IFontPainter {
public:
    virtual ~IFontPainter() noexcept = default;
    // The point is the left end of the baseline.
    virtual void drawString(IPlatformGraphicsDeviceContext* context, IPlatformString* string,
                            const CPoint& point, const CColor& color, bool antialias) const = 0;
    // The width in user units.
    virtual double getStringWidth(IPlatformGraphicsDeviceContext* context,
                                  IPlatformString* string) const = 0;
};

// Metrics are in points; the draw context centres text vertically by the cap height.
class IPlatformFont : public AtomicReferenceCounted {
public:
    virtual double getAscent() const = 0;
    virtual double getDescent() const = 0;
    virtual double getLeading() const = 0;
    virtual double getCapHeight() const = 0;
    virtual const IFontPainter* getFontPainter() const = 0;
};

} // namespace LYRGUI
