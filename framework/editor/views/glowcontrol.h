#pragma once
// A control that shows its value as the opacity of its background: invisible at the
// minimum, opaque at the maximum, whatever alpha its view or containers carry.
#include "lyrgui/lib/controls/ccontrol.h"

namespace LYRGUI {

class GlowControl : public CControl {
public:
    // No listener, tag 0, no background.
    explicit GlowControl(const CRect& size) : CControl(size, nullptr, 0, nullptr) {}

    CBaseObject* clone() const override { return nullptr; }
    void draw(CDrawContext* context) override;
};

} // namespace LYRGUI
