#pragma once
// Sliders: a handle moves along one axis and its position is the value. CSliderBase
// holds the travel, the mouse modes, the fine edit, the ramp, the wheel and the
// keys; CSlider adds the look; the horizontal and vertical sliders only add their
// orientation bit.
#include <cstdint>

#include "lyrgui/lib/ccolor.h"
#include "lyrgui/lib/controls/ccontrol.h"
#include "lyrgui/lib/controls/cmousewheeleditingsupport.h"
#include "lyrgui/lib/sharedpointer.h"

namespace LYRGUI {

class CLYRGUITimer;

enum class CSliderMode : int32_t {
    Touch = 0,         // only a press on the handle drags, keeping the grab offset
    RelativeTouch = 1, // a press anywhere drags without a jump
    FreeClick = 2,     // the handle's centre jumps to the pointer
    Ramp = 3,          // beside the handle the value ramps toward the pointer
    UseGlobal = 4,     // the library-wide mode decides
};

class CSliderBase : public CControl, public CMouseWheelEditingSupport {
public:
    enum Style : int32_t {
        kHorizontal = 1 << 0,
        kVertical = 1 << 1,
        kLeft = 1 << 2,   // horizontal, value grows to the right
        kRight = 1 << 3,  // horizontal, value grows to the left
        kTop = 1 << 4,    // vertical, value grows downward
        kBottom = 1 << 5, // vertical, value grows upward
    };
    static constexpr uint32_t kRampPeriod = 16;

    CSliderBase(const CRect& size, IControlListener* listener, int32_t tag);
    // A copy has no ramp of its own under way: the running one belongs to the
    // original and its callback names it.
    CSliderBase(const CSliderBase& other);
    ~CSliderBase() noexcept override;

    void onMouseWheelEvent(MouseWheelEvent& event) override;
    MouseEventResult onMouseDown(CPoint& where, const CButtonState& buttons) override;
    MouseEventResult onMouseUp(CPoint& where, const CButtonState& buttons) override;
    MouseEventResult onMouseMoved(CPoint& where, const CButtonState& buttons) override;
    MouseEventResult onMouseCancel() override;
    void onKeyboardEvent(KeyboardEvent& event) override;
    void setViewRect(const CRect& rect, bool invalidate = true) override;
    // A gesture or ramp still open goes with the control.
    bool onRemoved(CView* parent) override;

    // Exactly one orientation bit is expected; another style is reported and kept.
    void setStyle(int32_t style);
    int32_t getStyle() const { return style; }
    void setSliderMode(CSliderMode mode) { this->mode = mode; }
    CSliderMode getSliderMode() const { return mode; }
    CSliderMode getEffectiveSliderMode() const;
    static void setGlobalMode(CSliderMode mode);
    static CSliderMode getGlobalMode();
    void setOffsetHandle(const CPoint& offset);
    const CPoint& getOffsetHandle() const { return offsetHandle; }
    void setZoomFactor(float factor) { zoomFactor = factor; }
    float getZoomFactor() const { return zoomFactor; }

    // Both orientation bits behave as horizontal, neither as vertical.
    bool isStyleHorizontal() const { return (style & kHorizontal) != 0; }
    bool isInverseStyle() const;
    bool isStyleKeysInverted() const;

    // In the parent's coordinates.
    CRect calculateHandleRect(float normalized) const;
    bool isRamping() const { return rampTimer != nullptr; }

protected:
    // Recomputes the first and last pixel of the travel.
    void updatePositions();
    void setHandleSize(const CPoint& size);
    void setHandleRange(double range) { handleRange = range; }
    void setMinBase(double base) { minBase = base; }
    double getHandleRange() const { return handleRange; }

private:
    void doRampStep();
    // Along the slider's axis.
    double along(const CPoint& p) const { return isStyleHorizontal() ? p.x : p.y; }
    double viewStart() const;
    double normalizedValue() const;
    // The fine-edit slow-down; a factor that is not above 0 slows nothing.
    float fineZoom() const;
    void endGesture();

    SharedPointer<CLYRGUITimer> rampTimer;
    int32_t style{0};
    float zoomFactor{10.f};
    CSliderMode mode{CSliderMode::UseGlobal};
    CPoint offsetHandle;
    CPoint handleSize{1., 1.};
    double handleRange{0.};
    double minPos{0.};
    double maxPos{0.};
    double minBase{0.};
    CPoint lastPoint;
    float fineStart{0.f};
    bool fineStartTaken{false};
    float startValue{0.f};
    CButtonState storedButtons;
    double delta{0.};
    bool mouseEditing{false};
};

class CSlider : public CSliderBase {
public:
    enum DrawStyle : int32_t {
        kDrawFrame = 1 << 0,
        kDrawBack = 1 << 1,
        kDrawValue = 1 << 2,
        kDrawValueFromCenter = 1 << 3,
        kDrawInverted = 1 << 4,
    };

    // The handle's travel from its offset over the range, less the handle's size.
    CSlider(const CRect& size, IControlListener* listener, int32_t tag, const CPoint& offsetHandle,
            int32_t rangeHandle, CBitmap* handle, CBitmap* background,
            const CPoint& offset = CPoint(), int32_t style = kLeft | kHorizontal);
    // The travel between two pixel positions in the coordinates of the view's rectangle.
    CSlider(const CRect& size, IControlListener* listener, int32_t tag, int32_t minPos,
            int32_t maxPos, CBitmap* handle, CBitmap* background, const CPoint& offset = CPoint(),
            int32_t style = kLeft | kHorizontal);
    CSlider(const CSlider& other);
    ~CSlider() noexcept override;

    CBaseObject* clone() const override;
    void draw(CDrawContext* context) override;
    bool sizeToContent() override;

    virtual void setBackgroundOffset(const CPoint& offset) { backgroundOffset = offset; }
    virtual const CPoint& getBackgroundOffset() const { return backgroundOffset; }
    virtual void setHandle(CBitmap* handle);
    virtual CBitmap* getHandle() const { return handleBitmap.get(); }
    virtual void setDrawStyle(int32_t style);
    virtual void setFrameWidth(double width);
    virtual void setFrameColor(const CColor& color);
    virtual void setBackColor(const CColor& color);
    virtual void setValueColor(const CColor& color);

    // The names the UI description uses.
    void setHandleBitmap(CBitmap* handle) { setHandle(handle); }
    CBitmap* getHandleBitmap() const { return getHandle(); }
    int32_t getDrawStyle() const { return drawStyle; }
    double getFrameWidth() const { return frameWidth; }
    const CColor& getFrameColor() const { return frameColor; }
    const CColor& getBackColor() const { return backColor; }
    const CColor& getValueColor() const { return valueColor; }

private:
    CPoint backgroundOffset;
    SharedPointer<CBitmap> handleBitmap;
    double frameWidth{1.};
    int32_t drawStyle{0};
    CColor frameColor{127, 127, 127, 255};
    CColor backColor{0, 0, 0, 255};
    CColor valueColor{255, 255, 255, 255};
};

class CHorizontalSlider : public CSlider {
public:
    CHorizontalSlider(const CRect& size, IControlListener* listener, int32_t tag,
                      const CPoint& offsetHandle, int32_t rangeHandle, CBitmap* handle,
                      CBitmap* background, const CPoint& offset = CPoint(), int32_t style = kLeft);
    CHorizontalSlider(const CRect& size, IControlListener* listener, int32_t tag, int32_t minPos,
                      int32_t maxPos, CBitmap* handle, CBitmap* background,
                      const CPoint& offset = CPoint(), int32_t style = kLeft);
    CBaseObject* clone() const override { return new CHorizontalSlider(*this); }
};

class CVerticalSlider : public CSlider {
public:
    CVerticalSlider(const CRect& size, IControlListener* listener, int32_t tag,
                    const CPoint& offsetHandle, int32_t rangeHandle, CBitmap* handle,
                    CBitmap* background, const CPoint& offset = CPoint(), int32_t style = kBottom);
    CVerticalSlider(const CRect& size, IControlListener* listener, int32_t tag, int32_t minPos,
                    int32_t maxPos, CBitmap* handle, CBitmap* background,
                    const CPoint& offset = CPoint(), int32_t style = kBottom);
    CBaseObject* clone() const override { return new CVerticalSlider(*this); }
};

} // namespace LYRGUI
