#include "lyrgui/uidescription/uidescription.h"

namespace LYRGUI {

CView* UIDescription::createView(std::string_view, IController*) const
{
    // Views come from the view factory's creators, which this library does not
    // have yet: no template gives a view.
    return nullptr;
}

} // namespace LYRGUI
