#pragma once
// The first named gradient entry of a section, the one its list of gradient names
// begins with, so that it is found without a walk of the section every time.
#include <cstdint>

namespace LYRGUI::Detail {

class UIDescList;
class UINode;

class FirstGradientEntry {
public:
    // The entry, or null when the section has no named gradient entry. Found again
    // whenever the section's children changed since it was last found.
    UINode* find(const UIDescList& section);

    // Entries looked at to find it and to answer.
    uint64_t visits() const { return looked; }

private:
    uint64_t revision{0};
    UINode* entry{nullptr};
    uint64_t looked{0};
};

} // namespace LYRGUI::Detail
