/*
 * Caches the first named gradient node of a section and walks the children again only when the
 * section's revision differs from the one last seen.
 */
#include "lyrgui/uidescription/detail/firstgradiententry.h"

#include "lyrgui/uidescription/detail/uidesclist.h"
#include "lyrgui/uidescription/detail/uigradientnode.h"

namespace LYRGUI::Detail {

UINode* FirstGradientEntry::find(const UIDescList& section)
{
    // Revisions are never repeated, not even by another list.
    if (section.revision() != revision) {
        entry = nullptr;
        for (UINode* child : section) {
            ++looked;
            if (dynamic_cast<UIGradientNode*>(child) && child->nameAttribute()) {
                entry = child;
                break;
            }
        }
        // Stored even when nothing was found, so a section without such an entry is not walked
        // again either.
        revision = section.revision();
    }
    ++looked;
    return entry;
}

} // namespace LYRGUI::Detail
