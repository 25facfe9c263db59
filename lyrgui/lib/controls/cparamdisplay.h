#pragma once
// The control that shows its value as text, and the base of every text-drawing
// control: the value-to-text conversion, a background of bitmap or filled and
// framed (rounded) rectangle with optional 3D edges, and the text with its font,
// colours, alignment, inset, shadow and rotation.
#include <cstdint>
#include <functional>
#include <string>

#include "lyrgui/lib/ccolor.h"
#include "lyrgui/lib/cfontdesc.h"
#include "lyrgui/lib/controls/ccontrol.h"
#include "lyrgui/lib/sharedpointer.h"
#include "lyrgui/lib/utf8text.h"

namespace LYRGUI {

class CParamDisplay : public CControl {
public:
    enum Style : int32_t {
        kShadowText = 1 << 0,
        k3DIn = 1 << 1,
        k3DOut = 1 << 2,
        kNoTextStyle = 1 << 3,
        kNoDrawStyle = 1 << 4,
        kRoundRectStyle = 1 << 5,
        kNoFrame = 1 << 6,
        // Kept apart: only setAntialias changes it.
        kAntialias = 1 << 7,
    };
    static constexpr std::size_t kValueTextBufferSize = 256;

    using ValueToStringFunction = std::function<bool(float value, std::string& result,
                                                     CParamDisplay* display)>;
    // The character form: a zero-filled buffer of kValueTextBufferSize bytes.
    using ValueToStringBufferFunction =
        std::function<bool(float value, char* utf8Buffer, CParamDisplay* display)>;

    CParamDisplay(const CRect& size, CBitmap* background = nullptr, int32_t style = 0);
    CParamDisplay(const CParamDisplay& other);
    ~CParamDisplay() noexcept override;

    CBaseObject* clone() const override;
    void draw(CDrawContext* context) override;
    bool getFocusPath(CGraphicsPath& outPath) override;

    virtual void setFont(CFontDesc* font);
    virtual void setFontColor(const CColor& color);
    virtual void setBackColor(const CColor& color);
    virtual void setFrameColor(const CColor& color);
    virtual void setShadowColor(const CColor& color);
    virtual void setShadowTextOffset(const CPoint& offset);
    virtual void setAntialias(bool state);
    virtual void setHoriAlign(int32_t align);
    virtual void setTextInset(const CPoint& inset);
    // Degrees, kept within [0, 360]; an angle that is not a number is 0.
    virtual void setTextRotation(double angle);
    virtual void setRoundRectRadius(double radius);
    virtual void setFrameWidth(double width);
    virtual void setStyle(int32_t style);
    virtual void setPrecision(uint8_t precision);
    virtual void setBackOffset(const CPoint& offset);
    virtual void drawBack(CDrawContext* context, CBitmap* newBack = nullptr);
    virtual void drawPlatformText(CDrawContext* context, const Utf8Text& text, const CRect& rect);
    virtual void drawPlatformText(CDrawContext* context, const Utf8Text& text);
    virtual void markDirty() { setDirty(true); }

    void setValueToStringFunction(const ValueToStringBufferFunction& function);
    void setValueToStringFunction(ValueToStringBufferFunction&& function);
    // The shown text of a value: the installed function's, or the number format of
    // the precision when there is none or it declines.
    std::string valueText(float value);
    // Only the installed function's text: false without one or when it declines.
    bool convertValue(float value, std::string& text);

    // The names the UI description uses.
    void setBackgroundOffset(const CPoint& offset) { setBackOffset(offset); }
    void setFontAntialias(bool state) { setAntialias(state); }
    void setTextAlignment(int32_t align) { setHoriAlign(align); }
    void setTextShadowOffset(const CPoint& offset) { setShadowTextOffset(offset); }
    void setValuePrecision(uint8_t precision) { setPrecision(precision); }

    int32_t getStyle() const { return style & ~kAntialias; }
    bool getAntialias() const { return (style & kAntialias) != 0; }
    int32_t getHoriAlign() const { return horiAlign; }
    int32_t getTextAlignment() const { return horiAlign; }
    uint8_t getPrecision() const { return valuePrecision; }
    uint8_t getValuePrecision() const { return valuePrecision; }
    CFontDesc* getFont() const { return fontDesc.get(); }
    const CColor& getFontColor() const { return fontColor; }
    const CColor& getBackColor() const { return backColor; }
    const CColor& getFrameColor() const { return frameColor; }
    const CColor& getShadowColor() const { return shadowColor; }
    const CPoint& getTextInset() const { return textInset; }
    const CPoint& getShadowTextOffset() const { return shadowTextOffset; }
    const CPoint& getTextShadowOffset() const { return shadowTextOffset; }
    const CPoint& getBackOffset() const { return backOffset; }
    const CPoint& getBackgroundOffset() const { return backOffset; }
    double getRoundRectRadius() const { return roundRectRadius; }
    double getFrameWidth() const { return frameWidth; }
    double getTextRotation() const { return textRotation; }
    bool hasValueToStringFunction() const { return static_cast<bool>(valueToString); }

    // The number text of a value at a precision, printed in the classic locale and
    // cut to 254 bytes as a 255-byte buffer holds it.
    static std::string formatNumber(float value, uint8_t precision);

protected:
    // Changes the text colour for one draw: nothing is marked dirty, so the frame is
    // asked for no further drawing from inside this one.
    void storeFontColorForDraw(const CColor& color) { fontColor = color; }

private:
    ValueToStringFunction valueToString;
    int32_t horiAlign{1};
    int32_t style;
    uint8_t valuePrecision{2};
    SharedPointer<CFontDesc> fontDesc;
    CColor fontColor{255, 255, 255, 255};
    CColor backColor{0, 0, 0, 255};
    CColor frameColor{0, 0, 0, 255};
    CColor shadowColor{255, 0, 0, 255};
    CPoint textInset;
    CPoint shadowTextOffset{1., 1.};
    CPoint backOffset;
    double roundRectRadius{6.};
    double frameWidth{1.};
    double textRotation{0.};
};

} // namespace LYRGUI
