#pragma once
// The JSON form of a description: a reader that builds the node tree from SAX
// events through a state machine, and a writer in an indented (one tab per level)
// or compact form.
#include "lyrgui/lib/sharedpointer.h"
#include "lyrgui/uidescription/detail/uinode.h"

namespace LYRGUI {
class IContentProvider;
class OutputStream;
}

namespace LYRGUI::Detail {

// Reads from the provider's current position; none for a text that is not such a
// document.
SharedPointer<UINode> readDescriptionJson(IContentProvider& provider);
// False for a root child it does not know, for a tree it cannot write and for a
// failed write.
bool writeDescriptionJson(OutputStream& stream, const UINode* root, bool indented);

} // namespace LYRGUI::Detail
