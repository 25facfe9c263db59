#pragma once
// The effects' knob: an animated knob that is never copied with a view tree and
// draws its focus as an elliptical ring on its outline.
#include "lyrgui/lib/controls/cknob.h"

namespace LYRGUI {

class KnobControl : public CAnimKnob {
public:
    explicit KnobControl(const CRect& size);
    KnobControl(const CRect& size, IControlListener* listener, int32_t tag, CBitmap* background);

    CBaseObject* clone() const override { return nullptr; }
    // A ring of the frame's focus width (2 without a frame) centred on the outline;
    // also for a knob that takes no focus.
    bool getFocusPath(CGraphicsPath& outPath) override;
};

} // namespace LYRGUI
