#pragma once
// The older button state that legacy mouse and wheel handlers take.
#include <cstdint>

namespace LYRGUI {

class CButtonState {
public:
    static constexpr int32_t kLeft = 1 << 1;
    static constexpr int32_t kMiddle = 1 << 2;
    static constexpr int32_t kRight = 1 << 3;
    static constexpr int32_t kShift = 1 << 4;
    static constexpr int32_t kControl = 1 << 5;
    static constexpr int32_t kAlt = 1 << 6;
    static constexpr int32_t kFourth = 1 << 8;
    static constexpr int32_t kFifth = 1 << 9;
    static constexpr int32_t kDoubleClick = 1 << 10;
    static constexpr int32_t kWheelInverted = 1 << 11;
    // Handlers that want the left button alone compare the button bits under this
    // mask with kLeft.
    static constexpr int32_t kButtonMask = kLeft | kMiddle | kRight | kFourth | kFifth;

    constexpr CButtonState(int32_t state = 0) : state(state) {}

    constexpr int32_t getButtonState() const { return state & kButtonMask; }
    constexpr int32_t getModifierState() const { return state & (kShift | kControl | kAlt); }
    constexpr bool isLeftButton() const { return getButtonState() == kLeft; }
    constexpr bool isRightButton() const { return getButtonState() == kRight; }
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
