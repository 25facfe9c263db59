/*
 * Builds a movie button with an empty rectangle and no bitmap, ignoring the attributes and the
 * description.
 */
#include "lyrgui/uidescription/viewcreator/moviebuttoncreator.h"

#include "lyrgui/lib/controls/cmoviebutton.h"

namespace LYRGUI::UIViewCreator {

CView* MovieButtonCreator::create(const UIAttributes&, const IUIDescription*) const
{
    return new CMovieButton(CRect(), nullptr, -1, static_cast<CBitmap*>(nullptr));
}

} // namespace LYRGUI::UIViewCreator
