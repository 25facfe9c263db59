#pragma once
// A parameter display that shows a fixed text, optionally shortened with ".." at
// its head or tail to fit the width.
#include <cstdint>
#include <memory>

#include "lyrgui/lib/controls/cparamdisplay.h"
#include "lyrgui/lib/listenerlist.h"
#include "lyrgui/lib/utf8text.h"

namespace LYRGUI {

class CTextLabel;

class ITextLabelListener {
public:
    virtual ~ITextLabelListener() noexcept = default;
    virtual void onTextLabelTruncatedTextChanged(CTextLabel* label) = 0;
};

class CTextLabel : public CParamDisplay {
public:
    enum TextTruncateMode : int32_t {
        kTruncateNone = 0,
        kTruncateHead = 1,
        kTruncateTail = 2,
    };

    CTextLabel(const CRect& size, const Utf8Text& text = nullptr, CBitmap* background = nullptr,
               int32_t style = 0);
    CTextLabel(const CTextLabel& other);
    ~CTextLabel() noexcept override;

    CBaseObject* clone() const override { return new CTextLabel(*this); }
    void draw(CDrawContext* context) override;
    void setViewRect(const CRect& rect, bool invalidate = true) override;
    bool sizeToContent() override;
    void valueChanged() override;
    void markDirty() override;

    virtual void setText(const Utf8Text& text);
    virtual const Utf8Text& getText() const { return text; }
    virtual void setTextTruncateMode(int32_t mode);

    int32_t getTextTruncateMode() const { return textTruncateMode; }
    // Empty whenever no shortening is in effect.
    const Utf8Text& getTruncatedText() const { return truncatedText; }
    void registerTextLabelListener(ITextLabelListener* listener);
    void unregisterTextLabelListener(ITextLabelListener* listener);

private:
    void calculateTruncatedText();

    int32_t textTruncateMode{kTruncateNone};
    Utf8Text text;
    Utf8Text truncatedText;
    std::unique_ptr<ListenerList<ITextLabelListener>> listeners;
};

} // namespace LYRGUI
