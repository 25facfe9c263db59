#pragma once
// A "color" entry: its colour is read once, from the single channels, then "rgb",
// then "rgba", so that the later ones win.
#include <string_view>

#include "lyrgui/lib/ccolor.h"
#include "lyrgui/uidescription/detail/uinode.h"

namespace LYRGUI::Detail {

class UIColorNode : public UINode {
public:
    UIColorNode(std::string_view name, const SharedPointer<UIAttributes>& attributes);

    const CColor& color() const { return value; }
    // Keeps only "name" and stores "rgba".
    void setColor(const CColor& color);

private:
    CColor value{255, 255, 255, 255};
};

} // namespace LYRGUI::Detail
