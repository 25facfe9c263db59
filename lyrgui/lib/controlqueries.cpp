#include "lyrgui/lib/controlqueries.h"

namespace LYRGUI {
namespace {
// UI thread only; set once by the layers above at start-up (or by tests).
ControlQueries gQueries;
} // namespace

ControlQueries setControlQueries(const ControlQueries& queries)
{
    const ControlQueries previous = gQueries;
    gQueries = queries;
    return previous;
}

bool isControlView(const CView* view)
{
    return view && gQueries.isControl && gQueries.isControl(view);
}

int32_t controlModifierClick(CView* control, CButtonState buttons)
{
    if (!control || !gQueries.modifierClick)
        return 0;
    return gQueries.modifierClick(control, buttons);
}

bool isTextEditView(const CView* view)
{
    return view && gQueries.isTextEdit && gQueries.isTextEdit(view);
}

void disposeViewController(IController* controller)
{
    if (controller && gQueries.disposeController)
        gQueries.disposeController(controller);
}

} // namespace LYRGUI
