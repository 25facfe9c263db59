#pragma once
// A "gradient" entry: its "color-stop" children make a gradient on first use.
#include <cstdint>
#include <string_view>

#include "lyrgui/lib/cgradient.h"
#include "lyrgui/uidescription/detail/uinode.h"

namespace LYRGUI::Detail {

class UIGradientNode : public UINode {
public:
    UIGradientNode(std::string_view name, const SharedPointer<UIAttributes>& attributes);
    ~UIGradientNode() noexcept override;

    // Null with fewer than two usable stops (the next call tries again).
    CGradient* gradient();
    // Keeps the gradient and replaces the children by its stops.
    void setGradient(CGradient* gradient);

    void freePlatformResources() override;

    // Counts every gradient any entry makes, takes or drops: the same count means that
    // every entry still holds what it held.
    static uint64_t gradientChanges() { return changes; }

private:
    static inline uint64_t changes = 0;

    SharedPointer<CGradient> made;
};

} // namespace LYRGUI::Detail
