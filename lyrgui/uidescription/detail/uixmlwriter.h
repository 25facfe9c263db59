#pragma once
// Writes a node tree as XML text, one element per line indented by tabs. It writes
// only what the XML reader reads back to the same tree: a tree it cannot represent
// so makes it answer false, as does a failed write.
#include <cstdint>

namespace LYRGUI {
class OutputStream;
}

namespace LYRGUI::Detail {

class UINode;

// The level counter is set to 0 first; it follows the nesting while writing.
bool writeDescriptionXml(int32_t& level, OutputStream& stream, const UINode* root);

} // namespace LYRGUI::Detail
