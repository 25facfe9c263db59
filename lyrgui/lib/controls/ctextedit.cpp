#include "lyrgui/lib/controls/ctextedit.h"

#include "lyrgui/lib/assertion.h"
#include "lyrgui/lib/cdrawcontext.h"
#include "lyrgui/lib/cframe.h"
#include "lyrgui/lib/controlqueries.h"
#include "lyrgui/lib/controls/controlmessages.h"
#include "lyrgui/lib/platform/iplatformframe.h"

namespace LYRGUI {
namespace {

// The frame asks whether its focus view is a text edit; installed once at load,
// keeping what other layers installed.
[[maybe_unused]] const bool textEditQueryInstalled = [] {
    ControlQueries queries = setControlQueries(ControlQueries{});
    queries.isTextEdit = [](const CView* view) {
        return dynamic_cast<const CTextEdit*>(view) != nullptr;
    };
    setControlQueries(queries);
    return true;
}();

const char kBullet[] = "\xE2\x80\xA2";

} // namespace

CTextEdit::CTextEdit(const CRect& size, IControlListener* listener, int32_t tag,
                     const Utf8Text& text, CBitmap* background, int32_t style)
    : CTextLabel(size, text, background, style)
{
    setTag(tag);
    setListener(listener);
    setWantsFocus(true);
}

CTextEdit::CTextEdit(const CTextEdit& other)
    : CTextLabel(other), stringToValue(other.stringToValue),
      immediateTextChange(other.immediateTextChange), secureStyle(other.secureStyle),
      scaledFont(other.scaledFont), placeholder(other.placeholder)
{
}

CTextEdit::~CTextEdit() noexcept
{
    LYRGUI_ASSERT_TEXT(platformControl == nullptr, "platformControl == nullptr", nullptr);
}

void CTextEdit::registerTextEditListener(ITextEditListener* listener)
{
    if (!listener)
        return;
    if (!textEditListeners)
        textEditListeners = std::make_unique<ListenerList<ITextEditListener>>();
    textEditListeners->add(listener);
}

void CTextEdit::unregisterTextEditListener(ITextEditListener* listener)
{
    if (textEditListeners)
        textEditListeners->remove(listener);
}

SharedPointer<CFontDesc> CTextEdit::editFont() const
{
    CFontDesc* font = getFont();
    if (!font)
        return nullptr;
    const double size = font->getSize() * getGlobalTransform().m11;
    if (size == font->getSize())
        return font;
    auto copy = adoptNew<CFontDesc>(*font);
    copy->setSize(size);
    scaledFont = copy;
    return copy;
}

CRect CTextEdit::editRect() const { return getGlobalTransform().transform(getViewRect()); }

CRect CTextEdit::editVisibleRect() const
{
    return getGlobalTransform().transform(getVisibleViewRect());
}

void CTextEdit::finishTextEditing(bool)
{
    SharedPointer<CTextEdit> self(this);
    if (CFrame* frame = getFrame(); frame && frame->getFocusView() == this)
        frame->setFocusView(nullptr);
}

void CTextEdit::forwardKeyboardEvent(KeyboardEvent& event)
{
    SharedPointer<CTextEdit> self(this);
    if (SharedPointer<CFrame> frame = getFrame())
        frame->platformOnEvent(event);
    if (!event.isConsumed() &&
        (event.virt == VirtualKey::Return || event.virt == VirtualKey::Escape)) {
        finishTextEditing(event.virt == VirtualKey::Return);
        event.consume();
    }
}

void CTextEdit::editTextChanged()
{
    if (platformControl && immediateTextChange) {
        // The platform field calls from outside the frame's events: nothing else
        // holds this control while a listener of the commit may remove it.
        SharedPointer<CTextEdit> self(this);
        SharedPointer<IPlatformTextEdit> control = platformControl;
        commit(*control);
    }
}

void CTextEdit::commit(IPlatformTextEdit& control)
{
    const Utf8Text typed = control.getText();
    if (typed == getText())
        return;
    startEdit();
    setText(typed);
    CControl::valueChanged();
    finishEdit();
}

void CTextEdit::showText(const Utf8Text& text)
{
    CTextLabel::setText(text);
    if (platformControl)
        platformControl->setText(getText());
}

void CTextEdit::setText(const Utf8Text& text)
{
    if (stringToValue) {
        float value = getValue();
        if (stringToValue(text.data(), value, this)) {
            CControl::setValue(value);
            if (hasValueToStringFunction()) {
                // A declining function leaves its buffer empty.
                std::string converted;
                convertValue(getValue(), converted);
                showText(Utf8Text(std::move(converted)));
            } else {
                showText(text);
            }
            return;
        }
    }
    showText(text);
}

void CTextEdit::setValue(float value)
{
    CControl::setValue(value);
    std::string converted;
    if (convertValue(getValue(), converted)) {
        showText(Utf8Text(std::move(converted)));
        return;
    }
    setText(Utf8Text(formatNumber(getValue(), getPrecision())));
}

void CTextEdit::valueChanged()
{
    if (stringToValue) {
        std::string converted;
        if (convertValue(getValue(), converted))
            setText(Utf8Text(std::move(converted)));
    }
    CControl::valueChanged();
}

MouseEventResult CTextEdit::onMouseDown(CPoint&, const CButtonState& buttons)
{
    if (!(buttons & CButtonState::kLeft))
        return kMouseEventNotHandled;
    if (CFrame* frame = getFrame(); frame && frame->getFocusView() == this)
        return kMouseEventNotHandled;
    if ((getStyle() & kDoubleClickStyle) && !buttons.isDoubleClick())
        return kMouseEventNotHandled;
    onFocusGained();
    return kMouseDownEventHandledButNoMoreEvents;
}

void CTextEdit::onFocusGained()
{
    CFrame* frame = getFrame();
    if (!frame)
        return;
    SharedPointer<CTextEdit> self(this);
    if (!platformControl) {
        if (IPlatformFrame* platformFrame = frame->getPlatformFrame())
            platformControl = platformFrame->createPlatformTextEdit(this);
        if (platformControl && textEditListeners)
            textEditListeners->forEach(
                [this](ITextEditListener* l) { l->onTextEditPlatformControlCreated(this); });
    }
    if (frame->getFocusView() != this)
        frame->setFocusView(this);
    CTextLabel::onFocusGained();
    invalid();
}

bool CTextEdit::wantsFocus() const
{
    if ((getStyle() & kDoubleClickStyle) && !platformControl)
        return false;
    return CTextLabel::wantsFocus();
}

void CTextEdit::onKeyboardEvent(KeyboardEvent& event)
{
    if (!platformControl || event.type != EventType::KeyDown ||
        (event.virt != VirtualKey::Escape && event.virt != VirtualKey::Return)) {
        CTextLabel::onKeyboardEvent(event);
        return;
    }
    SharedPointer<CTextEdit> self(this);
    if (event.virt == VirtualKey::Escape)
        platformControl->setText(getText());
    if (CFrame* frame = getFrame())
        frame->setFocusView(nullptr);
    onFocusLost();
    event.consume();
}

void CTextEdit::endEditing(bool tellParents)
{
    SharedPointer<CTextEdit> self(this);
    SharedPointer<IPlatformTextEdit> control = std::move(platformControl);
    platformControl = nullptr;
    commit(*control);
    control = nullptr;
    if (textEditListeners)
        textEditListeners->forEach(
            [this](ITextEditListener* l) { l->onTextEditPlatformControlRemoved(this); });
    if (tellParents)
        sendMessageToParents(this, kMsgLooseFocus);
}

void CTextEdit::onFocusLost()
{
    if (!platformControl)
        return;
    SharedPointer<CTextEdit> self(this);
    endEditing(true);
    CTextLabel::onFocusLost();
    invalid();
}

bool CTextEdit::onRemoved(CView* parent)
{
    // The frame drops a focus view without telling it while inactive, and the
    // parents are busy removing it: end the edit here, quietly.
    if (platformControl)
        endEditing(false);
    return CTextLabel::onRemoved(parent);
}

void CTextEdit::setViewRect(const CRect& rect, bool invalidate)
{
    CTextLabel::setViewRect(rect, invalidate);
    if (platformControl)
        platformControl->adjustSize();
}

void CTextEdit::onParentSizeChanged()
{
    if (platformControl)
        platformControl->adjustSize();
}

void CTextEdit::drawPlaceholder(CDrawContext* context, const CRect& rect)
{
    context->saveState();
    context->setGlobalAlpha(context->getGlobalAlpha() / 2.f);
    drawPlatformText(context, placeholder, rect);
    context->restoreState();
}

Utf8Text CTextEdit::shownText() const
{
    if (!secureStyle)
        return getText();
    std::string bullets;
    for (std::size_t i = 0; i < getText().length(); ++i)
        bullets += kBullet;
    return Utf8Text(std::move(bullets));
}

void CTextEdit::draw(CDrawContext* context)
{
    drawBack(context, nullptr);
    if (platformControl) {
        if (!platformControl->showsPlaceholder() && !placeholder.empty() &&
            platformControl->getText().empty())
            drawPlaceholder(context, getViewRect());
    } else if (getText().empty() && !placeholder.empty()) {
        drawPlaceholder(context, getViewRect());
    } else if (secureStyle) {
        drawPlatformText(context, shownText());
    } else {
        CTextLabel::draw(context);
    }
    setDirty(false);
}

} // namespace LYRGUI
