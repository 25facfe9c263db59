#pragma once
// A text label the user can edit. While it has the focus it owns a platform text
// edit, which shows and edits the text and asks the control for its look; Return or
// the loss of focus commits the typed text (Escape restores the old one first),
// through an optional text-to-value conversion.
#include <cstdint>
#include <functional>
#include <memory>

#include "lyrgui/lib/controls/ctextlabel.h"
#include "lyrgui/lib/listenerlist.h"
#include "lyrgui/lib/platform/iplatformtextedit.h"

namespace LYRGUI {

class CTextEdit;

class ITextEditListener {
public:
    virtual ~ITextEditListener() noexcept = default;
    virtual void onTextEditPlatformControlCreated(CTextEdit* textEdit) = 0;
    virtual void onTextEditPlatformControlRemoved(CTextEdit* textEdit) = 0;
};

class CTextEdit : public CTextLabel, public IPlatformTextEditCallback {
public:
    enum Style : int32_t {
        kDoubleClickStyle = 1 << 8,
    };
    // The value goes in as the current one; false: the text did not convert.
    using StringToValueFunction =
        std::function<bool(const char* text, float& value, CTextEdit* textEdit)>;

    CTextEdit(const CRect& size, IControlListener* listener, int32_t tag,
              const Utf8Text& text = nullptr, CBitmap* background = nullptr, int32_t style = 0);
    CTextEdit(const CTextEdit& other);
    ~CTextEdit() noexcept override;

    CBaseObject* clone() const override { return new CTextEdit(*this); }
    void draw(CDrawContext* context) override;
    MouseEventResult onMouseDown(CPoint& where, const CButtonState& buttons) override;
    void onKeyboardEvent(KeyboardEvent& event) override;
    void setViewRect(const CRect& rect, bool invalidate = true) override;
    void onParentSizeChanged() override;
    void onFocusLost() override;
    void onFocusGained() override;
    bool wantsFocus() const override;
    // An edit still open ends here: the platform control must not outlive the tree.
    bool onRemoved(CView* parent) override;
    void setValue(float value) override;
    void valueChanged() override;
    // A text edit is never rotated.
    void setTextRotation(double) override {}
    void setText(const Utf8Text& text) override;

    virtual void setImmediateTextChange(bool state) { immediateTextChange = state; }
    virtual void setPlaceholderString(const Utf8Text& text) { placeholder = text; }

    void setSecureStyle(bool state)
    {
        if (state != secureStyle)
            secureStyle = state;
    }
    bool getSecureStyle() const { return secureStyle; }
    bool getImmediateTextChange() const { return immediateTextChange; }
    const Utf8Text& getPlaceholderString() const { return placeholder; }
    void setStringToValueFunction(StringToValueFunction&& function)
    {
        stringToValue = std::move(function);
    }
    bool hasStringToValueFunction() const { return static_cast<bool>(stringToValue); }
    IPlatformTextEdit* getPlatformTextEdit() const { return platformControl; }
    bool isBeingEdited() const { return platformControl != nullptr; }

    void registerTextEditListener(ITextEditListener* listener);
    void unregisterTextEditListener(ITextEditListener* listener);

    // --- IPlatformTextEditCallback ---
    CColor editBackColor() const override { return getBackColor(); }
    CColor editFontColor() const override { return getFontColor(); }
    SharedPointer<CFontDesc> editFont() const override;
    int32_t editTextAlignment() const override { return getHoriAlign(); }
    const Utf8Text& editText() const override { return getText(); }
    const Utf8Text& editPlaceholder() const override { return placeholder; }
    CRect editRect() const override;
    CRect editVisibleRect() const override;
    CPoint editTextInset() const override { return getTextInset(); }
    void finishTextEditing(bool returnPressed) override;
    void forwardKeyboardEvent(KeyboardEvent& event) override;
    void editTextChanged() override;
    bool isSecureTextEdit() override { return secureStyle; }

protected:
    void drawPlaceholder(CDrawContext* context, const CRect& rect);
    // The text as it is drawn when not editing: a bullet per byte in secure style.
    Utf8Text shownText() const;

private:
    // Takes the platform control away and commits its text; the parents hear of the
    // lost focus only when asked.
    void endEditing(bool tellParents);
    void commit(IPlatformTextEdit& control);
    // The label's text, also in the platform control while editing.
    void showText(const Utf8Text& text);

    SharedPointer<IPlatformTextEdit> platformControl;
    StringToValueFunction stringToValue;
    bool immediateTextChange{false};
    bool secureStyle{false};
    mutable SharedPointer<CFontDesc> scaledFont;
    Utf8Text placeholder;
    std::unique_ptr<ListenerList<ITextEditListener>> textEditListeners;
};

} // namespace LYRGUI
