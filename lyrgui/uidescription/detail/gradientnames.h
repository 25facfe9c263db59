#pragma once
// What the creators ask of a gradients section for each gradient they build: the
// first entry whose gradient has these stops, and the first of a run of names that no
// entry takes. Both are kept from one question to the next while the section only
// gains entries through the description, so that a view per new gradient costs the
// same at any section size; stops added to a gradient in place index the section
// again at the next question.
#include <cstdint>
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include "lyrgui/uidescription/detail/fnv1ahash.h"

namespace LYRGUI {
class CGradient;
}

namespace LYRGUI::Detail {

class UIDescList;
class UINode;

class GradientNames {
public:
    // The first gradient entry in order whose gradient is this one or has equal stops,
    // or null.
    UINode* findEqual(const UIDescList& section, const CGradient& gradient);

    // The first of base, base + " 2", base + " 3", ... for which taken is false.
    std::string unusedName(const UIDescList& section, const std::string& base,
                           const std::function<bool(const std::string&)>& taken);

    // Where the section stands before an entry is added.
    struct Mark {
        uint64_t revision;
        uint64_t gradients;
        // Stops added to gradients in place: only the index by stops goes stale.
        uint64_t stopEdits;
    };
    static Mark mark(const UIDescList& section);
    // The entry was added since the mark and nothing else changed: what was kept
    // before still holds, with the entry.
    void added(const UIDescList& section, const Mark& before, UINode* entry);

    // Entries looked at to answer and to keep the answers.
    uint64_t visits() const { return looked; }

private:
    // The entries and their gradients are those kept (stops aside).
    bool current(const UIDescList& section) const;
    void index(UINode* entry);

    Mark kept{0, 0, 0};
    bool indexed{false};
    // Entries under a hash of their gradient's stops.
    std::unordered_map<uint64_t, std::vector<UINode*>> byStops;
    // The names known to be taken: base, base + " 2", ... up to the number kept.
    std::unordered_map<std::string, int, Fnv1aHash> takenUpTo;
    uint64_t looked{0};
};

} // namespace LYRGUI::Detail
