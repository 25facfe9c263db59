/*
 * Draws the background with the normalized value as alpha, restoring the context's state
 * afterwards.
 */
#include "framework/editor/views/glowcontrol.h"

#include "lyrgui/lib/cdrawcontext.h"

namespace LYRGUI {

void GlowControl::draw(CDrawContext* context)
{
    context->saveState();
    context->setGlobalAlpha(getValueNormalized());
    CView::draw(context);
    context->restoreState();
}

} // namespace LYRGUI
