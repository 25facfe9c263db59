/*
 * Builds a movie bitmap with an empty rectangle and no bitmap, ignoring the attributes and the
 * description.
 */
#include "lyrgui/uidescription/viewcreator/moviebitmapcreator.h"

#include "lyrgui/lib/controls/cmoviebitmap.h"

namespace LYRGUI::UIViewCreator {

CView* MovieBitmapCreator::create(const UIAttributes&, const IUIDescription*) const
{
    return new CMovieBitmap(CRect(), nullptr, -1, static_cast<CBitmap*>(nullptr));
}

} // namespace LYRGUI::UIViewCreator
