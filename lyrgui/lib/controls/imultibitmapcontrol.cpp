/*
 * Derives the height of one sub-image from the view, and the image count from a bitmap's height.
 */
#include "lyrgui/lib/controls/imultibitmapcontrol.h"

#include "lyrgui/lib/saturate.h"
#include "lyrgui/lib/cview.h"

namespace LYRGUI {

void IMultiBitmapControl::autoComputeHeightOfOneImage()
{
    if (auto* view = dynamic_cast<CView*>(this))
        setHeightOfOneImage(view->getViewRect().getHeight());
}

int32_t IMultiBitmapControl::countOfImages(double totalHeight, double heightOfOne)
{
    // Negated so that NaN also gives 0; 100 over 30 counts 3.
    if (!(heightOfOne > 0.))
        return 0;
    return LYRGUI::saturatingTrunc(totalHeight / heightOfOne);
}

} // namespace LYRGUI
