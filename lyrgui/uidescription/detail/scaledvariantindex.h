#pragma once
// The bitmap entries of a section under each base name of their scaled names, so that
// the scaled variants of a bitmap are found without a walk of the section.
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "lyrgui/uidescription/detail/fnv1ahash.h"

namespace LYRGUI::Detail {

class UIDescList;
class UINode;

class ScaledVariantIndex {
public:
    // The bitmap entries whose names have this base name, in section order, or null.
    // Made again whenever the section's children changed since it was last made.
    const std::vector<UINode*>* find(const UIDescList& section, const std::string& baseName);

    // Entries looked at to make the index and to answer from it.
    uint64_t visits() const { return looked; }

private:
    uint64_t revision{0};
    std::unordered_map<std::string, std::vector<UINode*>, Fnv1aHash> byBaseName;
    uint64_t looked{0};
};

} // namespace LYRGUI::Detail
