/*
 * Draws the one frame of the background that the normalized value selects. A multi-frame bitmap
 * draws its own frame at the view's top left; any other background is treated as a vertical strip,
 * cut by the inherited image count and height.
 */
#include "lyrgui/lib/controls/cmoviebitmap.h"

#include <algorithm>

#include "lyrgui/lib/saturate.h"
#include "lyrgui/lib/cdrawcontext.h"
#include "lyrgui/lib/cmultiframebitmap.h"

namespace LYRGUI {

CMovieBitmap::CMovieBitmap(const CRect& size, IControlListener* listener, int32_t tag,
                           CBitmap* background)
    : CControl(size, listener, tag, background)
{
    // Set before the count, which is worked out from it; without a background the count is 0.
    heightOfOneImage = size.getHeight();
    setNumSubPixmaps(background ? countOfImages(background->getHeight(), heightOfOneImage) : 0);
}

CMovieBitmap::CMovieBitmap(const CRect& size, IControlListener* listener, int32_t tag,
                           int32_t subPixmaps, double heightOfOneImage, CBitmap* background,
                           const CPoint& offset)
    : CControl(size, listener, tag, background), offset(offset)
{
    // Inherited members, so they are assigned here and not in the initializer list.
    this->subPixmaps = subPixmaps;
    this->heightOfOneImage = heightOfOneImage;
}

CMovieBitmap::CMovieBitmap(const CMovieBitmap& other)
    : CControl(other), MultiFrameBitmapView(), IMultiBitmapControl(other), offset(other.offset)
{
}

void CMovieBitmap::setNumSubPixmaps(int32_t count)
{
    IMultiBitmapControl::setNumSubPixmaps(count);
    invalid();
}

bool CMovieBitmap::sizeToContent() { return sizeMultiBitmapViewToContent(*this, heightOfOneImage); }

void CMovieBitmap::draw(CDrawContext* context)
{
    if (CBitmap* background = getDrawBackground()) {
        const float v = getValueNormalized();
        if (auto* frames = asMultiFrameBitmap(background)) {
            frames->drawFrame(context, frameForNormalized(*frames, v), getViewRect().getTopLeft());
        } else {
            const int32_t n = subPixmaps;
            // n - 1 in float as well: a document's count may be the least int32.
            const float product =
                std::min(v * static_cast<float>(n), static_cast<float>(n) - 1.f);
            // With 4 images, 0.5 gives 2 and 1.0 gives min(4, 3) = 3, the last image. A count of 0
            // gives -1, which is raised to 0.
            const int32_t i = std::max(LYRGUI::saturatingTrunc(product), 0);
            context->drawBitmap(background, getViewRect(),
                                CPoint(offset.x, offset.y + i * heightOfOneImage), 1.f);
        }
    }
    setDirty(false);
}

} // namespace LYRGUI
