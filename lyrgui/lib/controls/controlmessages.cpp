#include "lyrgui/lib/controls/controlmessages.h"

#include "lyrgui/lib/cframe.h"
#include "lyrgui/lib/cview.h"

namespace LYRGUI {

const MessageId kMsgLooseFocus = "LooseFocus";

void sendMessageToParents(CView* sender, MessageId message)
{
    if (!sender)
        return;
    CView* receiver = sender->getParentView();
    if (!receiver)
        receiver = sender->getFrame();
    while (receiver) {
        // A receiver may remove the sender or itself: hold it for its answer.
        SharedPointer<CView> hold(receiver);
        if (receiver->notify(sender, message) == kMessageHandled)
            return;
        receiver = receiver->getParentView();
    }
}

} // namespace LYRGUI
