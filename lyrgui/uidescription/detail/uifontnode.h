#pragma once
// A "font" entry: a font description made on first use from "font-name", "size",
// the style words and the alternative family names.
#include <string>
#include <string_view>

#include "lyrgui/lib/cfontdesc.h"
#include "lyrgui/uidescription/detail/uinode.h"

namespace LYRGUI::Detail {

class UIFontNode : public UINode {
public:
    UIFontNode(std::string_view name, const SharedPointer<UIAttributes>& attributes);
    ~UIFontNode() noexcept override;

    // Null without "font-name" (the next call tries again).
    CFontDesc* getFont();
    // Keeps the font and writes its properties into the attributes.
    void setFont(CFontDesc* font);
    bool alternativeFontNames(std::string& names) const;
    // Null or empty removes them.
    void setAlternativeFontNames(const char* names);

    void freePlatformResources() override;

private:
    SharedPointer<CFontDesc> font;
};

} // namespace LYRGUI::Detail
