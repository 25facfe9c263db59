#pragma once
// A push button drawn by the library alone: a rounded outline filled with a
// vertical gradient, an optional icon and a one-line title. It kicks (max while
// pressed, min on release) or toggles between min and max; at max it shows its
// highlighted colours, gradient and icon.
#include <cstdint>

#include "lyrgui/lib/cbitmap.h"
#include "lyrgui/lib/ccolor.h"
#include "lyrgui/lib/cfontdesc.h"
#include "lyrgui/lib/cgradient.h"
#include "lyrgui/lib/cgraphicspath.h"
#include "lyrgui/lib/controls/ccontrol.h"
#include "lyrgui/lib/sharedpointer.h"
#include "lyrgui/lib/textfitting.h"
#include "lyrgui/lib/utf8text.h"

namespace LYRGUI {

class CTextButton : public CControl {
public:
    enum Style : int32_t {
        kKickStyle = 0,
        kOnOffStyle = 1,
    };

    CTextButton(const CRect& size, IControlListener* listener = nullptr, int32_t tag = -1,
                const Utf8Text& title = nullptr, int32_t style = kKickStyle);
    ~CTextButton() noexcept override;

    // A text button is not copied.
    CBaseObject* clone() const override { return nullptr; }
    void draw(CDrawContext* context) override;
    MouseEventResult onMouseDown(CPoint& where, const CButtonState& buttons) override;
    MouseEventResult onMouseUp(CPoint& where, const CButtonState& buttons) override;
    MouseEventResult onMouseMoved(CPoint& where, const CButtonState& buttons) override;
    MouseEventResult onMouseCancel() override;
    void onKeyboardEvent(KeyboardEvent& event) override;
    void setViewRect(const CRect& rect, bool invalidate = true) override;
    bool sizeToContent() override;
    bool onRemoved(CView* parent) override;
    bool getFocusPath(CGraphicsPath& outPath) override;

    virtual void setTitle(const Utf8Text& title);
    virtual void setFont(CFontDesc* font);
    virtual void setTextColor(const CColor& color);
    virtual void setTextColorHighlighted(const CColor& color);
    virtual void setGradient(CGradient* gradient);
    virtual void setGradientHighlighted(CGradient* gradient);
    virtual void setFrameColor(const CColor& color);
    virtual void setFrameColorHighlighted(const CColor& color);
    virtual void setFrameWidth(double width);
    virtual void setRoundRadius(double radius);
    virtual void setStyle(int32_t style);
    virtual void setIcon(CBitmap* icon);
    virtual void setIconHighlighted(CBitmap* icon);
    virtual void setIconPosition(IconPosition position);
    virtual void setTextMargin(double margin);
    virtual void setTextAlignment(int32_t alignment);

    const Utf8Text& getTitle() const { return title; }
    CFontDesc* getFont() const { return font.get(); }
    const CColor& getTextColor() const { return textColor; }
    const CColor& getTextColorHighlighted() const { return textColorHighlighted; }
    CGradient* getGradient() const { return gradient.get(); }
    CGradient* getGradientHighlighted() const { return gradientHighlighted.get(); }
    const CColor& getFrameColor() const { return frameColor; }
    const CColor& getFrameColorHighlighted() const { return frameColorHighlighted; }
    double getFrameWidth() const { return frameWidth; }
    double getRoundRadius() const { return roundRadius; }
    int32_t getStyle() const { return style; }
    CBitmap* getIcon() const { return icon.get(); }
    CBitmap* getIconHighlighted() const { return iconHighlighted.get(); }
    IconPosition getIconPosition() const { return iconPosition; }
    double getTextMargin() const { return textMargin; }
    int32_t getTextAlignment() const { return textAlignment; }

private:
    bool isInside(const CPoint& where) const;

    SharedPointer<CFontDesc> font;
    // Made at the first draw with both gradients; dropped whenever its shape changes.
    SharedPointer<CGraphicsPath> outlinePath;
    SharedPointer<CBitmap> icon;
    SharedPointer<CBitmap> iconHighlighted;
    SharedPointer<CGradient> gradient;
    SharedPointer<CGradient> gradientHighlighted;
    CColor textColor{0, 0, 0, 255};
    CColor frameColor{0, 0, 0, 255};
    CColor textColorHighlighted{255, 255, 255, 255};
    CColor frameColorHighlighted{0, 0, 0, 255};
    double frameWidth{1.};
    double roundRadius{6.};
    double textMargin{0.};
    int32_t textAlignment{1};
    IconPosition iconPosition{IconPosition::Left};
    int32_t style;
    Utf8Text title;
    // The value when the current mouse gesture began.
    float savedValue{0.f};
};

} // namespace LYRGUI
