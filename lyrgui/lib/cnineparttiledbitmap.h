#pragma once
// A bitmap that stretches to any size: corners keep their size, edges repeat along
// one axis and the centre along both.
#include "lyrgui/lib/cbitmap.h"
#include "lyrgui/lib/ninepartoffsets.h"

namespace LYRGUI {

class CNinePartTiledBitmap : public CBitmap {
public:
    CNinePartTiledBitmap(const ResourceDescription& desc, const NinePartOffsets& offsets);
    CNinePartTiledBitmap(const SharedPointer<IPlatformBitmap>& platformBitmap,
                         const NinePartOffsets& offsets);

    // The offset argument is not used: the whole bitmap is spread over the rectangle.
    void draw(CDrawContext* context, const CRect& rect, const CPoint& offset = CPoint(),
              float alpha = 1.f) override;

    const NinePartOffsets& getPartOffsets() const { return offsets; }
    void setPartOffsets(const NinePartOffsets& newOffsets) { offsets = newOffsets; }

private:
    NinePartOffsets offsets;
};

} // namespace LYRGUI
