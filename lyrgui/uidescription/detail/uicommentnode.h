#pragma once
// A comment of the document; the text is the node's data text.
#include <string>

#include "lyrgui/uidescription/detail/uinode.h"

namespace LYRGUI::Detail {

class UICommentNode : public UINode {
public:
    explicit UICommentNode(std::string text) : UINode("comment") { setDataText(std::move(text)); }
};

} // namespace LYRGUI::Detail
