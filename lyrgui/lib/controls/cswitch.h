#pragma once
// Switches: one of several equal sub-images of a bitmap, chosen by the zone of the
// view under the pointer (across for the horizontal switch, down for the vertical
// one) or stepped with the arrow keys.
#include <cstdint>

#include "lyrgui/lib/controls/ccontrol.h"
#include "lyrgui/lib/controls/imultibitmapcontrol.h"
#include "lyrgui/lib/controls/multiframebitmapview.h"

namespace LYRGUI {

class CSwitchBase : public CControl, public MultiFrameBitmapView, public IMultiBitmapControl {
public:
    CSwitchBase(const CRect& size, IControlListener* listener, int32_t tag, int32_t subPixmaps,
                double heightOfOneImage, int32_t iMaxPositions, CBitmap* background,
                const CPoint& offset = CPoint());
    CSwitchBase(const CRect& size, IControlListener* listener, int32_t tag, CBitmap* background,
                const CPoint& offset = CPoint());
    CSwitchBase(const CSwitchBase& other);
    ~CSwitchBase() noexcept override;

    void draw(CDrawContext* context) override;
    MouseEventResult onMouseDown(CPoint& where, const CButtonState& buttons) override;
    MouseEventResult onMouseUp(CPoint& where, const CButtonState& buttons) override;
    MouseEventResult onMouseMoved(CPoint& where, const CButtonState& buttons) override;
    MouseEventResult onMouseCancel() override;
    bool sizeToContent() override;
    void setNumSubPixmaps(int32_t count) override;

    // The pixel width of one selection zone.
    virtual double calculateStep() const = 0;
    virtual float normalizedFromPoint(const CPoint& point) const = 0;

    void setInverseBitmap(bool state);
    bool getInverseBitmap() const { return inverseBitmap; }
    const CPoint& getOffset() const { return offset; }

protected:
    // The sub-image of a normalized value, and the normalized value of one.
    int32_t indexOfValue(float normalized) const;
    float valueOfIndex(int32_t index) const;
    // The number of zones: the frame range of a multi-frame bitmap, else the count.
    int32_t zoneCount() const;
    // z over the last zone index, 0 with fewer than two zones.
    float normalizedOfZone(int32_t zone) const;
    // Sets the value of an index and reports it inside its own bracket; false when
    // nothing changed.
    bool stepToIndex(int32_t index);

private:
    CPoint offset;
    double step{0.};
    float startValue{0.f};
    bool inverseBitmap{false};
};

class CHorizontalSwitch : public CSwitchBase {
public:
    // One image per view width, as many as the bitmap's width holds.
    CHorizontalSwitch(const CRect& size, IControlListener* listener, int32_t tag,
                      CBitmap* background, const CPoint& offset = CPoint());
    CHorizontalSwitch(const CRect& size, IControlListener* listener, int32_t tag,
                      int32_t subPixmaps, double heightOfOneImage, int32_t iMaxPositions,
                      CBitmap* background, const CPoint& offset = CPoint());
    CBaseObject* clone() const override { return new CHorizontalSwitch(*this); }
    void onKeyboardEvent(KeyboardEvent& event) override;
    double calculateStep() const override;
    float normalizedFromPoint(const CPoint& point) const override;
};

class CVerticalSwitch : public CSwitchBase {
public:
    // One image per view height, as many as the bitmap's height holds.
    CVerticalSwitch(const CRect& size, IControlListener* listener, int32_t tag,
                    CBitmap* background, const CPoint& offset = CPoint());
    CVerticalSwitch(const CRect& size, IControlListener* listener, int32_t tag,
                    int32_t subPixmaps, double heightOfOneImage, int32_t iMaxPositions,
                    CBitmap* background, const CPoint& offset = CPoint());
    CBaseObject* clone() const override { return new CVerticalSwitch(*this); }
    void onKeyboardEvent(KeyboardEvent& event) override;
    double calculateStep() const override;
    float normalizedFromPoint(const CPoint& point) const override;
};

} // namespace LYRGUI
