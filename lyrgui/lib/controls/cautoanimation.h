#pragma once
// Plays the sub-images of a bitmap one after the other on its own timer while it
// runs; a left click starts or stops it. With a multi-frame bitmap the value counts
// frames, with a plain strip it is the pixel offset of the shown sub-image.
#include <cstdint>

#include "lyrgui/lib/controls/ccontrol.h"
#include "lyrgui/lib/controls/imultibitmapcontrol.h"
#include "lyrgui/lib/controls/multiframebitmapview.h"
#include "lyrgui/lib/sharedpointer.h"

namespace LYRGUI {

class CLYRGUITimer;

class CAutoAnimation : public CControl, public MultiFrameBitmapView, public IMultiBitmapControl {
public:
    CAutoAnimation(const CRect& size, IControlListener* listener, int32_t tag, CBitmap* background,
                   const CPoint& offset = CPoint());
    CAutoAnimation(const CRect& size, IControlListener* listener, int32_t tag, int32_t subPixmaps,
                   double heightOfOneImage, CBitmap* background, const CPoint& offset = CPoint());
    CAutoAnimation(const CAutoAnimation& other);
    ~CAutoAnimation() noexcept override;

    CBaseObject* clone() const override { return new CAutoAnimation(*this); }
    void draw(CDrawContext* context) override;
    MouseEventResult onMouseDown(CPoint& where, const CButtonState& buttons) override;
    void setBackground(CBitmap* background) override;
    bool onRemoved(CView* parent) override;
    bool onAttached(CView* parent) override;
    void setNumSubPixmaps(int32_t count) override;

    virtual void startAnimation();
    virtual void stopAnimation();
    virtual void nextFrame();
    virtual void previousFrame();

    // 0 means no timer; a new time takes effect at once on a running timer.
    void setAnimationTime(int32_t milliseconds);
    int32_t getAnimationTime() const { return animationTime; }
    void setBitmapOffset(const CPoint& offset);
    const CPoint& getBitmapOffset() const { return bitmapOffset; }
    bool isAnimating() const { return running; }
    bool hasTimer() const { return timer != nullptr; }

private:
    void startTimer();

    int32_t animationTime{0};
    SharedPointer<CLYRGUITimer> timer;
    bool running{false};
    CPoint bitmapOffset;
    double totalHeightOfBitmap{0.};
};

} // namespace LYRGUI
