#pragma once
// An on/off button whose bitmap holds six pictures, a normal, a hovered and a pressed
// look for each state (off 0 to 2, on 3 to 5, or the other way round when inverse),
// that may also work as an action button: every click fires and falls back to off.
#include "lyrgui/lib/controls/conoffbutton.h"

namespace LYRGUI {

class SixStateButton : public COnOffButton {
public:
    // Bits of the view's flag word that a control leaves free.
    static constexpr uint32_t kHovered = 1u << 12;
    static constexpr uint32_t kBitmapInverse = 1u << 13;
    static constexpr uint32_t kActionButton = 1u << 14;
    static constexpr int32_t kPictureCount = 6;

    // No listener, tag -1, no background, style 0.
    explicit SixStateButton(const CRect& size);

    void draw(CDrawContext* context) override;
    MouseEventResult onMouseUp(CPoint& where, const CButtonState& buttons) override;
    MouseEventResult onMouseEntered(CPoint& where, const CButtonState& buttons) override;
    MouseEventResult onMouseExited(CPoint& where, const CButtonState& buttons) override;
    // As wide as the bitmap and a sixth of its height; false without a bitmap.
    bool sizeToContent() override;
    // The pressed picture shows exactly while the edit runs.
    void startEdit() override;
    void finishEdit() override;

    // The picture index the button shows now.
    int32_t pictureIndex() const;

    bool isHovered() const { return hasViewFlag(kHovered); }
    void setHovered(bool state) { setViewFlag(kHovered, state); }
    bool isBitmapInverse() const { return hasViewFlag(kBitmapInverse); }
    void setBitmapInverse(bool state) { setViewFlag(kBitmapInverse, state); }
    bool isActionButton() const { return hasViewFlag(kActionButton); }
    void setActionButton(bool state) { setViewFlag(kActionButton, state); }
};

} // namespace LYRGUI
