/*
 * Passes the drawing of a nine-part bitmap to the draw context, together with the part offsets
 * stored here; the constructors differ only in where the base bitmap comes from.
 */
#include "lyrgui/lib/cnineparttiledbitmap.h"

#include "lyrgui/lib/cdrawcontext.h"

namespace LYRGUI {

CNinePartTiledBitmap::CNinePartTiledBitmap(const ResourceDescription& desc,
                                           const NinePartOffsets& offsets)
    : CBitmap(desc), offsets(offsets)
{
}

CNinePartTiledBitmap::CNinePartTiledBitmap(const SharedPointer<IPlatformBitmap>& platformBitmap,
                                           const NinePartOffsets& offsets)
    : CBitmap(platformBitmap), offsets(offsets)
{
}

void CNinePartTiledBitmap::draw(CDrawContext* context, const CRect& rect, const CPoint&,
                                float alpha)
{
    // Without a context the call does nothing.
    if (context)
        context->drawBitmapNinePartTiled(this, rect, offsets, alpha);
}

} // namespace LYRGUI
