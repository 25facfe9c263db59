#pragma once
// A bar of lit LEDs: the part up to the value comes from the "on" bitmap (the
// background), the rest from the "off" bitmap. The bar snaps to whole LEDs, rises
// at once and falls back by a fixed step per drawing.
#include <cstdint>

#include "lyrgui/lib/controls/ccontrol.h"
#include "lyrgui/lib/sharedpointer.h"

namespace LYRGUI {

class CVuMeter : public CControl {
public:
    enum Style : int32_t {
        kHorizontal = 1 << 0,
        kVertical = 1 << 1,
    };

    CVuMeter(const CRect& size, CBitmap* onBitmap, CBitmap* offBitmap, int32_t nbLed,
             int32_t style = kVertical);
    CVuMeter(const CVuMeter& other);
    ~CVuMeter() noexcept override;

    CBaseObject* clone() const override { return new CVuMeter(*this); }
    void draw(CDrawContext* context) override;
    // The view's flag only: the old value is the level shown.
    void setDirty(bool state = true) override;
    void setViewRect(const CRect& rect, bool invalidate = true) override;
    bool sizeToContent() override;
    void onIdle() override;

    virtual void setDecreaseStepValue(float value) { decreaseValue = value; }
    virtual CBitmap* getOnBitmap() const { return getBackground(); }
    virtual CBitmap* getOffBitmap() const { return offBitmap.get(); }
    virtual void setOnBitmap(CBitmap* bitmap) { setBackground(bitmap); }
    virtual void setOffBitmap(CBitmap* bitmap) { offBitmap = bitmap; }

    // Plain stores: the UI description writes them and redraws itself.
    void setNbLed(int32_t count) { nbLed = count; }
    int32_t getNbLed() const { return nbLed; }
    void setStyle(int32_t newStyle) { style = newStyle; }
    int32_t getStyle() const { return style; }
    float getDecreaseStepValue() const { return decreaseValue; }

private:
    SharedPointer<CBitmap> offBitmap;
    int32_t nbLed;
    int32_t style;
    float decreaseValue{0.1f};
    CRect rectOn;
    CRect rectOff;
};

} // namespace LYRGUI
