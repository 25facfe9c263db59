#pragma once
// A check box: a box drawn from a six-image bitmap or as a vector box with a check
// mark or a cross, with its title to the right; normalized 0.5 is the mixed state.
#include <cstdint>

#include "lyrgui/lib/ccolor.h"
#include "lyrgui/lib/cfontdesc.h"
#include "lyrgui/lib/controls/ccontrol.h"
#include "lyrgui/lib/sharedpointer.h"
#include "lyrgui/lib/utf8text.h"

namespace LYRGUI {

class CCheckBox : public CControl {
public:
    enum Style : int32_t {
        kAutoSizeToFit = 1 << 0,
        kDrawCrossBox = 1 << 1,
    };

    CCheckBox(const CRect& size, IControlListener* listener = nullptr, int32_t tag = -1,
              const Utf8Text& title = nullptr, CBitmap* bitmap = nullptr, int32_t style = 0);
    CCheckBox(const CCheckBox& other);
    ~CCheckBox() noexcept override;

    CBaseObject* clone() const override { return new CCheckBox(*this); }
    void draw(CDrawContext* context) override;
    MouseEventResult onMouseDown(CPoint& where, const CButtonState& buttons) override;
    MouseEventResult onMouseUp(CPoint& where, const CButtonState& buttons) override;
    MouseEventResult onMouseMoved(CPoint& where, const CButtonState& buttons) override;
    MouseEventResult onMouseCancel() override;
    void onKeyboardEvent(KeyboardEvent& event) override;
    bool sizeToContent() override;
    void setBackground(CBitmap* background) override;
    bool getFocusPath(CGraphicsPath& outPath) override;
    // A press still held ends here with the bracket: no pressed look stays behind.
    bool onRemoved(CView* parent) override;

    virtual void setTitle(const Utf8Text& title);
    virtual void setFont(CFontDesc* font);
    virtual void setFontColor(const CColor& color);
    virtual void setBoxFrameColor(const CColor& color);
    virtual void setBoxFillColor(const CColor& color);
    virtual void setCheckMarkColor(const CColor& color);
    virtual int32_t getStyle() const { return style; }
    virtual void setStyle(int32_t style);
    virtual void setFrameWidth(double width);
    virtual void setRoundRectRadius(double radius);

    const Utf8Text& getTitle() const { return title; }
    CFontDesc* getFont() const { return font.get(); }
    const CColor& getFontColor() const { return fontColor; }
    const CColor& getBoxFrameColor() const { return boxFrameColor; }
    const CColor& getBoxFillColor() const { return boxFillColor; }
    const CColor& getCheckMarkColor() const { return checkMarkColor; }
    double getFrameWidth() const { return frameWidth; }
    double getRoundRectRadius() const { return roundRectRadius; }

    // In the parent's coordinates.
    CRect getBoxRect() const;

private:
    Utf8Text title;
    int32_t style;
    CColor fontColor{255, 255, 255, 255};
    CColor boxFrameColor{0, 0, 0, 255};
    CColor boxFillColor{255, 255, 255, 255};
    CColor checkMarkColor{255, 0, 0, 255};
    double frameWidth{1.};
    double roundRectRadius{0.};
    SharedPointer<CFontDesc> font;
    float previousValue{0.f};
    bool hilight{false};
};

} // namespace LYRGUI
