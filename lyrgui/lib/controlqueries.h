#pragma once
// The few questions the view core asks about classes that live above it: the
// controls (is this view a control, a text edit; what does its listener say to a
// modifier click) and the UI description's controllers (how is one disposed of).
// Those layers install the answers; until they do, no view counts as a control or a
// text edit, a modifier click is not intercepted, and a view's controller is left
// alone when the view goes.
#include <cstdint>

#include "lyrgui/lib/cbuttonstate.h"

namespace LYRGUI {

class CView;
class IController;

struct ControlQueries {
    // True when the view is a CControl.
    bool (*isControl)(const CView* view){nullptr};
    // The answer of the control's listener to a click with modifiers; 0 when the
    // control has no listener.
    int32_t (*modifierClick)(CView* control, CButtonState buttons){nullptr};
    // True when the view is a CTextEdit.
    bool (*isTextEdit)(const CView* view){nullptr};
    // Releases a reference-counted controller and deletes any other.
    void (*disposeController)(IController* controller){nullptr};
};

// Returns the queries that were installed before.
ControlQueries setControlQueries(const ControlQueries& queries);

bool isControlView(const CView* view);
int32_t controlModifierClick(CView* control, CButtonState buttons);
bool isTextEditView(const CView* view);
void disposeViewController(IController* controller);

} // namespace LYRGUI
