/*
 * Makes a CGradient from "color-stop" children and writes a given gradient back as such children.
 * The result is kept in made until setGradient or freePlatformResources replaces or drops it, and
 * each such change raises the shared counter.
 */
#include "lyrgui/uidescription/detail/uigradientnode.h"

#include <string>

#include "lyrgui/uidescription/detail/hexcolor.h"

namespace LYRGUI::Detail {

UIGradientNode::UIGradientNode(std::string_view name, const SharedPointer<UIAttributes>& attributes)
    : UINode(name, attributes)
{
}

UIGradientNode::~UIGradientNode() noexcept = default;

CGradient* UIGradientNode::gradient()
{
    if (made)
        return made;
    CGradient::ColorStopMap stops;
    for (const UINode* child : children()) {
        if (child->name() != "color-stop")
            continue;
        const std::string* rgba = child->attributes()->findValue("rgba");
        double start = 0.;
        CColor color;
        // A stop that lacks a readable position or color is skipped, and the others still count.
        if (!rgba || !child->attributes()->readDouble("start", start) ||
            !parseHexColorString(*rgba, color))
            continue;
        stops.emplace(start, color);
    }
    if (stops.size() >= 2) {
        made = CGradient::create(stops);
        ++changes;
    }
    return made;
}

void UIGradientNode::setGradient(CGradient* gradient)
{
    // Setting the gradient already held leaves both the children and the counter alone.
    if (made.get() == gradient)
        return;
    made = gradient;
    ++changes;
    children().removeAllChildren();
    if (!made)
        return;
    for (const auto& [position, color] : made->getColorStops()) {
        auto attributes = adoptNew<UIAttributes>();
        attributes->storeDouble("start", position);
        attributes->storeValue("rgba", colorToString(color));
        children().addChild(new UINode("color-stop", attributes));
    }
}

void UIGradientNode::freePlatformResources()
{
    // The counter moves only if something was held. The children stay, so gradient() can build
    // again.
    if (made)
        ++changes;
    made = nullptr;
}

} // namespace LYRGUI::Detail
