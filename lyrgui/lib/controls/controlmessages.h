#pragma once
// Messages that controls send up the view tree.
#include "lyrgui/lib/cbaseobject.h"

namespace LYRGUI {

class CView;

// "LooseFocus": a control that ends an edit on focus loss tells its parents.
extern const MessageId kMsgLooseFocus;

// Notifies the parent (the frame when there is none) and then further up, until one
// answers handled.
void sendMessageToParents(CView* sender, MessageId message);

} // namespace LYRGUI
