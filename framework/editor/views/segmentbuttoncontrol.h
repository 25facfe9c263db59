#pragma once
// The effects' segment button: the library's, never copied with a view tree.
#include "lyrgui/lib/controls/csegmentbutton.h"

namespace LYRGUI {

class SegmentButtonControl : public CSegmentButton {
public:
    // No listener, tag -1, no segments.
    explicit SegmentButtonControl(const CRect& size) : CSegmentButton(size, nullptr, -1) {}

    CBaseObject* clone() const override { return nullptr; }
};

} // namespace LYRGUI
