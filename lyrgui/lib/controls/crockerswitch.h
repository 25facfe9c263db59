#pragma once
// A three-position spring switch: it rests in the middle (0 of -1..1) and holds an
// end while pressed, while a key is down, or until 200 ms after the last wheel turn.
#include <cstdint>

#include "lyrgui/lib/controls/ccontrol.h"
#include "lyrgui/lib/controls/imultibitmapcontrol.h"
#include "lyrgui/lib/controls/multiframebitmapview.h"
#include "lyrgui/lib/sharedpointer.h"

namespace LYRGUI {

class CLYRGUITimer;

class CRockerSwitch : public CControl, public MultiFrameBitmapView, public IMultiBitmapControl {
public:
    enum Style : int32_t {
        kHorizontal = 1 << 0,
        kVertical = 1 << 1,
    };
    static constexpr uint32_t kSpringBackTime = 200;

    CRockerSwitch(const CRect& size, IControlListener* listener, int32_t tag,
                  double heightOfOneImage, CBitmap* background, const CPoint& offset = CPoint(),
                  int32_t style = kHorizontal);
    CRockerSwitch(const CRect& size, IControlListener* listener, int32_t tag, CBitmap* background,
                  const CPoint& offset, int32_t style = kHorizontal);
    CRockerSwitch(const CRect& size, IControlListener* listener, int32_t tag, CBitmap* background,
                  int32_t style = kHorizontal);
    CRockerSwitch(const CRockerSwitch& other);
    ~CRockerSwitch() noexcept override;

    MessageResult notify(CBaseObject* sender, MessageId message) override;
    CBaseObject* clone() const override;
    void draw(CDrawContext* context) override;
    void onMouseWheelEvent(MouseWheelEvent& event) override;
    MouseEventResult onMouseDown(CPoint& where, const CButtonState& buttons) override;
    MouseEventResult onMouseUp(CPoint& where, const CButtonState& buttons) override;
    MouseEventResult onMouseMoved(CPoint& where, const CButtonState& buttons) override;
    MouseEventResult onMouseCancel() override;
    void onKeyboardEvent(KeyboardEvent& event) override;
    bool sizeToContent() override;
    void setNumSubPixmaps(int32_t count) override;
    // A key held while the focus goes closes its level.
    void onFocusLost() override;
    // The spring and any held key go with the control.
    bool onRemoved(CView* parent) override;

    int32_t getStyle() const { return style; }
    const CPoint& getOffset() const { return offset; }
    bool isSpringPending() const { return springTimer != nullptr; }

private:
    void init(double heightOfOne);
    float middle() const { return getMin() + (getMax() - getMin()) / 2.f; }
    bool isStyleKey(VirtualKey key) const;
    // Back to the middle, closing the level a key opened.
    void releaseKey();

    CPoint offset;
    int32_t style;
    SharedPointer<CLYRGUITimer> springTimer;
    float startValue{0.f};
    bool mouseEditing{false};
    bool keyOpenedEdit{false};
    bool springOpenedEdit{false};
};

} // namespace LYRGUI
