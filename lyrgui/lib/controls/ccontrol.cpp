#include "lyrgui/lib/controls/ccontrol.h"

#include <utility>

#include "lyrgui/lib/assertion.h"
#include "lyrgui/lib/cframe.h"
#include "lyrgui/lib/cgraphicspath.h"
#include "lyrgui/lib/controlqueries.h"
#include "lyrgui/lib/controls/algorithm.h"
#include "lyrgui/lib/controls/icontrollistener.h"
#include "lyrgui/lib/iviewlistener.h"
#include "lyrgui/lib/listenerlist.h"

namespace LYRGUI {
namespace {

constexpr int32_t kModifierMask = 0xF0;

bool isDefaultValueButtonState(CControl*, CButtonState buttons)
{
    return buttons.getButtonState() == CButtonState::kLeft &&
           (static_cast<int32_t>(buttons) & kModifierMask) == CControl::defaultValueModifier;
}

bool isDefaultValueEvent(CControl* control, const MouseButtonEvent& event)
{
    if (event.buttonState != MouseButton::Left)
        return false;
    return CControl::defaultValueButtonCheck(control, mouseEventToButtonState(event));
}

// The view core asks these about views above it; installed once at load, keeping
// whatever other layers have installed already.
[[maybe_unused]] const bool controlQueriesInstalled = [] {
    ControlQueries queries = setControlQueries(ControlQueries{});
    queries.isControl = [](const CView* view) {
        return dynamic_cast<const CControl*>(view) != nullptr;
    };
    queries.modifierClick = [](CView* view, CButtonState buttons) -> int32_t {
        auto* control = dynamic_cast<CControl*>(view);
        IControlListener* listener = control ? control->getListener() : nullptr;
        return listener ? listener->onModifierClick(control, buttons) : 0;
    };
    setControlQueries(queries);
    return true;
}();

} // namespace

int32_t CControl::defaultValueModifier = CButtonState::kControl;
CControl::DefaultValueEventCheck CControl::defaultValueEventCheck = isDefaultValueEvent;
CControl::DefaultValueButtonCheck CControl::defaultValueButtonCheck = isDefaultValueButtonState;

// The part of the value model every control shares, and the Control-click reset,
// which sees a mouse-down before the control's own handlers.
class CControl::Impl : public ViewEventListenerAdapter {
public:
    void onViewEvent(CView* view, Event& event) override
    {
        if (event.type != EventType::MouseDown)
            return;
        auto* control = static_cast<CControl*>(view);
        if (!control || !defaultValueEventCheck ||
            !defaultValueEventCheck(control, static_cast<const MouseButtonEvent&>(event)))
            return;
        if (control->getDefaultValue() != control->getValue()) {
            control->startEdit();
            control->setValue(control->getDefaultValue());
            control->valueChanged();
            control->finishEdit();
            control->setDirty(true);
        }
        event.consume();
        event.flags |= EventFlags::NoFollowUpEvents;
    }

    ListenerList<IControlListener> subListeners;
    float oldValue{1.f};
    float defaultValue{0.5f};
    float minValue{0.f};
    float maxValue{1.f};
    float wheelIncrement{0.1f};
    int32_t editCounter{0};
};

CControl::CControl(const CRect& size, IControlListener* listener, int32_t tag,
                   CBitmap* background)
    : CView(size), listener(listener), tag(tag), impl(std::make_unique<Impl>())
{
    setTransparency(false);
    setMouseEnabled(true);
    setBackground(background);
    registerViewEventListener(impl.get());
}

CControl::CControl(const CControl& other)
    : CView(other), IFocusDrawing(other), listener(other.listener), tag(other.tag),
      value(other.value), impl(std::make_unique<Impl>())
{
    impl->oldValue = other.impl->oldValue;
    impl->defaultValue = other.impl->defaultValue;
    impl->minValue = other.impl->minValue;
    impl->maxValue = other.impl->maxValue;
    impl->wheelIncrement = other.impl->wheelIncrement;
    registerViewEventListener(impl.get());
}

CControl::~CControl() noexcept
{
    unregisterViewEventListener(impl.get());
    impl.reset();
}

bool CControl::onRemoved(CView* parent)
{
    if (isAttached() && impl->editCounter > 0) {
        impl->editCounter = 1;
        finishEdit();
    }
    return CView::onRemoved(parent);
}

bool CControl::isDirty() const { return impl->oldValue != value || CView::isDirty(); }

void CControl::setDirty(bool state)
{
    CView::setDirty(state);
    if (state)
        impl->oldValue = value == -1.f ? 0.f : -1.f;
    else
        impl->oldValue = value;
}

void CControl::setValue(float newValue) { value = clampToRange(newValue, getMin(), getMax()); }

float CControl::getValue() const { return value; }

void CControl::setValueNormalized(float normalized)
{
    const float minValue = getMin();
    const float maxValue = getMax();
    if (maxValue - minValue == 0.f) {
        value = minValue;
        return;
    }
    setValue(plainFromNormalized(clampToUnit(normalized), minValue, maxValue));
}

float CControl::getValueNormalized() const
{
    const float minValue = getMin();
    const float maxValue = getMax();
    if (maxValue - minValue == 0.f)
        return 0.f;
    return normalizedFromPlain(value, minValue, maxValue);
}

void CControl::setMin(float minValue)
{
    impl->minValue = minValue;
    clampValue();
}

float CControl::getMin() const { return impl->minValue; }

void CControl::setMax(float maxValue)
{
    impl->maxValue = maxValue;
    clampValue();
}

float CControl::getMax() const { return impl->maxValue; }

void CControl::setOldValue(float oldValue) { impl->oldValue = oldValue; }

float CControl::getOldValue() const { return impl->oldValue; }

void CControl::setDefaultValue(float defaultValue) { impl->defaultValue = defaultValue; }

float CControl::getDefaultValue() const { return impl->defaultValue; }

void CControl::clampValue() { value = clampToRange(value, getMin(), getMax()); }

void CControl::valueChanged()
{
    if (listener)
        listener->onValueChanged(this);
    impl->subListeners.forEach([this](IControlListener* l) { l->onValueChanged(this); });
}

void CControl::setTag(int32_t newTag)
{
    if (listener)
        listener->onTagWillChange(this);
    const int32_t oldTag = std::exchange(tag, newTag);
    // Searches for a control by its tag may have kept what they found.
    if (oldTag != newTag) {
        if (CFrame* frame = isAttached() ? getFrame() : nullptr)
            frame->onControlTagChanged(oldTag, newTag);
        else if (isSubview())
            CFrame::onDetachedTreeChanged();
    }
    if (listener)
        listener->onTagDidChange(this);
}

int32_t CControl::getTag() const { return tag; }

void CControl::startEdit()
{
    if (++impl->editCounter != 1)
        return;
    if (listener)
        listener->onBeginEdit(this);
    impl->subListeners.forEach([this](IControlListener* l) { l->onBeginEdit(this); });
    if (CFrame* frame = getFrame())
        frame->startEdit(getTag());
}

void CControl::finishEdit()
{
    if (impl->editCounter <= 0)
        return;
    if (--impl->editCounter != 0)
        return;
    if (CFrame* frame = getFrame())
        frame->finishEdit(getTag());
    if (listener)
        listener->onEndEdit(this);
    impl->subListeners.forEach([this](IControlListener* l) { l->onEndEdit(this); });
}

IControlListener* CControl::getListener() const { return listener; }

void CControl::setListener(IControlListener* newListener) { listener = newListener; }

void CControl::setWheelInc(float increment) { impl->wheelIncrement = increment; }

float CControl::getWheelInc() const { return impl->wheelIncrement; }

bool CControl::isEditing() const { return impl->editCounter > 0; }

void CControl::registerControlListener(IControlListener* subListener)
{
    // A null entry would be called at the next notification.
    if (!subListener)
        return;
    LYRGUI_ASSERT_TEXT(listener != subListener, "listener != subListener",
                       "the subListener is already the main listener");
    impl->subListeners.add(subListener);
}

void CControl::unregisterControlListener(IControlListener* subListener)
{
    impl->subListeners.remove(subListener);
}

bool CControl::focusDrawnOnTop() { return false; }

bool CControl::getFocusPath(CGraphicsPath& outPath)
{
    if (!wantsFocus())
        return true;
    const double focusWidth = frameFocusWidth(*this);
    CRect r = getVisibleViewRect();
    if (r.left >= r.right || r.top >= r.bottom)
        return true;
    outPath.addRect(r);
    r.extend(focusWidth, focusWidth);
    outPath.addRect(r);
    return true;
}

} // namespace LYRGUI
