/*
 * Answers lookups by base name from a map filled in one pass over the section and kept until the
 * section's revision differs.
 */
#include "lyrgui/uidescription/detail/scaledvariantindex.h"

#include "lyrgui/uidescription/detail/scalefactor.h"
#include "lyrgui/uidescription/detail/uibitmapnode.h"

namespace LYRGUI::Detail {

const std::vector<UINode*>* ScaledVariantIndex::find(const UIDescList& section, const std::string& baseName)
{
    // Revisions are never repeated, not even by another list.
    if (section.revision() != revision) {
        byBaseName.clear();
        for (UINode* child : section) {
            const std::string* name = dynamic_cast<UIBitmapNode*>(child) ? child->nameAttribute() : nullptr;
            if (!name)
                continue;
            std::string base = baseNameOfScaledName(*name);
            // A name without a scale suffix has no base and stays out, so "knob" is not listed
            // among its own variants.
            if (!base.empty())
                byBaseName[std::move(base)].push_back(child);
        }
        looked += section.size();
        revision = section.revision();
    }
    ++looked;
    const auto it = byBaseName.find(baseName);
    // The answer points into the map and holds only until the next rebuild.
    return it == byBaseName.end() ? nullptr : &it->second;
}

} // namespace LYRGUI::Detail
