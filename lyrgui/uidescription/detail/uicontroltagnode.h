#pragma once
// A "control-tag" entry: a tag number, or an expression whose value the description
// stores here once it evaluated it.
#include <cstdint>
#include <string_view>

#include "lyrgui/uidescription/detail/uinode.h"

namespace LYRGUI::Detail {

class UIControlTagNode : public UINode {
public:
    // Stands for a tag that is not known (yet).
    static constexpr int32_t kUnknownTag = -1;

    UIControlTagNode(std::string_view name, const SharedPointer<UIAttributes>& attributes);

    // The cached tag, else the "tag" text as a number or a quoted four-character
    // code; -1 for an expression.
    int32_t tagValue();
    const std::string* tagText() const { return attributes()->findValue("tag"); }
    void setTagText(std::string_view text);
    void setTagValue(int32_t value) { cachedTag = value; }

private:
    int32_t cachedTag{kUnknownTag};
};

} // namespace LYRGUI::Detail
