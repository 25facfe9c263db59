#pragma once
// The older button state that legacy mouse and wheel handlers take.
#include <cstdint>

namespace LYRGUI {

enum CButton : int32_t {
    kLButton = 1 << 1,
    kMButton = 1 << 2,
    kRButton = 1 << 3,
    kShift = 1 << 4,
    kControl = 1 << 5,
    kAlt = 1 << 6,
    kButton4 = 1 << 8,
    kButton5 = 1 << 9,
    kDoubleClick = 1 << 10,
    kMouseWheelInverted = 1 << 11,
};

// Handlers that want the left button alone compare the button bits under this mask.
constexpr int32_t kButtonStateMouseButtonMask = kLButton | kMButton | kRButton | kButton4 | kButton5;

class CButtonState {
public:
    constexpr CButtonState(int32_t state = 0) : state(state) {}

    constexpr int32_t getButtonState() const { return state & kButtonStateMouseButtonMask; }
    constexpr int32_t getModifierState() const { return state & (kShift | kControl | kAlt); }
    constexpr bool isLeftButton() const { return getButtonState() == kLButton; }
    constexpr bool isRightButton() const { return getButtonState() == kRButton; }
    constexpr bool isDoubleClick() const { return (state & kDoubleClick) != 0; }

    constexpr operator int32_t() const { return state; }
    constexpr CButtonState& operator|=(int32_t bits)
    {
        state |= bits;
        return *this;
    }

private:
    int32_t state;
};

} // namespace LYRGUI
