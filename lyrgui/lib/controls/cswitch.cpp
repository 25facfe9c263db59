#include "lyrgui/lib/controls/cswitch.h"

#include <algorithm>

#include "lyrgui/lib/saturate.h"
#include "lyrgui/lib/assertion.h"
#include "lyrgui/lib/cdrawcontext.h"
#include "lyrgui/lib/cmultiframebitmap.h"

namespace LYRGUI {
namespace {


// The zone under a distance from the view's edge; a zone width that is not above 0
// (a document may give one) has only the first zone.
int32_t zoneAt(double distance, double step)
{
    if (!(step > 0.))
        return 0;
    return saturatingTrunc(distance / step);
}

bool plainKeyDown(const KeyboardEvent& event)
{
    return event.type == EventType::KeyDown && event.modifiers == 0;
}

} // namespace

CSwitchBase::CSwitchBase(const CRect& size, IControlListener* listener, int32_t tag,
                         int32_t subPixmaps, double heightOfOneImage, int32_t, CBitmap* background,
                         const CPoint& offset)
    : CControl(size, listener, tag, background), offset(offset)
{
    this->subPixmaps = subPixmaps;
    invalid();
    this->heightOfOneImage = heightOfOneImage;
    setDefaultValue(0.f);
    setWantsFocus(true);
}

CSwitchBase::CSwitchBase(const CRect& size, IControlListener* listener, int32_t tag,
                         CBitmap* background, const CPoint& offset)
    : CControl(size, listener, tag, background), offset(offset)
{
    setDefaultValue(0.f);
    setWantsFocus(true);
}

CSwitchBase::CSwitchBase(const CSwitchBase& other)
    : CControl(other), MultiFrameBitmapView(), IMultiBitmapControl(), offset(other.offset)
{
    subPixmaps = other.subPixmaps;
    heightOfOneImage = other.heightOfOneImage;
}

CSwitchBase::~CSwitchBase() noexcept = default;

void CSwitchBase::setNumSubPixmaps(int32_t count)
{
    IMultiBitmapControl::setNumSubPixmaps(count);
    invalid();
}

void CSwitchBase::setInverseBitmap(bool state)
{
    if (state != inverseBitmap) {
        inverseBitmap = state;
        invalid();
    }
}

int32_t CSwitchBase::zoneCount() const
{
    if (auto* frames = asMultiFrameBitmap(getBackground())) {
        const int32_t last = getLastFrame() < 0 ? frames->getNumFrames() : getLastFrame();
        return last - getFirstFrame();
    }
    return subPixmaps;
}

float CSwitchBase::normalizedOfZone(int32_t zone) const
{
    const int32_t m = zoneCount();
    if (m < 2)
        return 0.f;
    return static_cast<float>(zone) / static_cast<float>(m - 1);
}

int32_t CSwitchBase::indexOfValue(float normalized) const
{
    if (auto* frames = asMultiFrameBitmap(getBackground()))
        return frameForNormalized(*frames, normalized);
    LYRGUI_ASSERT_TEXT(normalized >= 0. && normalized <= 1., "value >= 0. && value <= 1.",
                       "Only normalized values are allowed");
    const int32_t n = subPixmaps;
    if (n < 1)
        return 0;
    return std::clamp(saturatingTrunc(static_cast<float>(n) * normalized), 0, n - 1);
}

float CSwitchBase::valueOfIndex(int32_t index) const
{
    if (auto* frames = asMultiFrameBitmap(getBackground()))
        return normalizedForFrame(*frames, index);
    if (subPixmaps < 2)
        return 0.f;
    return static_cast<float>(index) / static_cast<float>(subPixmaps - 1);
}

bool CSwitchBase::stepToIndex(int32_t index)
{
    setValue(getMin() + (getMax() - getMin()) * valueOfIndex(index));
    clampValue();
    if (!isDirty())
        return false;
    invalid();
    startEdit();
    valueChanged();
    finishEdit();
    return true;
}

MouseEventResult CSwitchBase::onMouseDown(CPoint& where, const CButtonState& buttons)
{
    if (!(buttons & CButtonState::kLeft))
        return kMouseEventNotHandled;
    step = calculateStep();
    startEdit();
    startValue = getValue();
    return onMouseMoved(where, buttons);
}

MouseEventResult CSwitchBase::onMouseMoved(CPoint& where, const CButtonState&)
{
    if (!isEditing())
        return kMouseEventHandled;
    const float z = normalizedFromPoint(where);
    setValue(getMin() + (getMax() - getMin()) * (inverseBitmap ? 1.f - z : z));
    clampValue();
    if (isDirty()) {
        valueChanged();
        invalid();
    }
    return kMouseEventHandled;
}

MouseEventResult CSwitchBase::onMouseUp(CPoint&, const CButtonState&)
{
    if (isEditing())
        finishEdit();
    return kMouseEventHandled;
}

MouseEventResult CSwitchBase::onMouseCancel()
{
    if (isEditing()) {
        setValue(startValue);
        if (isDirty()) {
            valueChanged();
            invalid();
        }
        finishEdit();
    }
    return kMouseEventHandled;
}

bool CSwitchBase::sizeToContent() { return sizeMultiBitmapViewToContent(*this, heightOfOneImage); }

void CSwitchBase::draw(CDrawContext* context)
{
    CBitmap* background = getDrawBackground();
    if (background) {
        const float v = getValueNormalized();
        if (auto* frames = asMultiFrameBitmap(background)) {
            uint16_t frame = frameForNormalized(*frames, v);
            if (inverseBitmap)
                frame = invertedFrame(*frames, frame);
            frames->drawFrame(context, frame, getViewRect().getTopLeft());
        } else {
            const int32_t index = indexOfValue(inverseBitmap ? 1.f - v : v);
            context->drawBitmap(background, getViewRect(), CPoint(0., index * heightOfOneImage),
                                1.f);
        }
    }
    setDirty(false);
}

CHorizontalSwitch::CHorizontalSwitch(const CRect& size, IControlListener* listener, int32_t tag,
                                     CBitmap* background, const CPoint& offset)
    : CSwitchBase(size, listener, tag, background, offset)
{
    heightOfOneImage = size.getWidth();
    subPixmaps = background ? countOfImages(background->getWidth(), heightOfOneImage) : 0;
    invalid();
}

CHorizontalSwitch::CHorizontalSwitch(const CRect& size, IControlListener* listener, int32_t tag,
                                     int32_t subPixmaps, double heightOfOneImage,
                                     int32_t iMaxPositions, CBitmap* background,
                                     const CPoint& offset)
    : CSwitchBase(size, listener, tag, subPixmaps, heightOfOneImage, iMaxPositions, background,
                  offset)
{
}

double CHorizontalSwitch::calculateStep() const
{
    CBitmap* background = getBackground();
    if (auto* frames = asMultiFrameBitmap(background)) {
        const int32_t zones = zoneCount();
        return zones != 0 ? frames->getFrameSize().x / zones : 0.;
    }
    return background && subPixmaps > 0 ? background->getWidth() / subPixmaps : 0.;
}

float CHorizontalSwitch::normalizedFromPoint(const CPoint& point) const
{
    return normalizedOfZone(zoneAt(point.x - getViewRect().left, calculateStep()));
}

void CHorizontalSwitch::onKeyboardEvent(KeyboardEvent& event)
{
    if (!plainKeyDown(event))
        return;
    const float v = getValueNormalized();
    const int32_t i = indexOfValue(v);
    if (event.virt == VirtualKey::Left && i > 0) {
        if (stepToIndex(i - 1))
            event.consume();
    } else if (event.virt == VirtualKey::Right && v < 1.f) {
        if (stepToIndex(i + 1))
            event.consume();
    }
}

CVerticalSwitch::CVerticalSwitch(const CRect& size, IControlListener* listener, int32_t tag,
                                 CBitmap* background, const CPoint& offset)
    : CSwitchBase(size, listener, tag, background, offset)
{
    heightOfOneImage = size.getHeight();
    subPixmaps = background ? countOfImages(background->getHeight(), heightOfOneImage) : 0;
    invalid();
}

CVerticalSwitch::CVerticalSwitch(const CRect& size, IControlListener* listener, int32_t tag,
                                 int32_t subPixmaps, double heightOfOneImage,
                                 int32_t iMaxPositions, CBitmap* background, const CPoint& offset)
    : CSwitchBase(size, listener, tag, subPixmaps, heightOfOneImage, iMaxPositions, background,
                  offset)
{
}

double CVerticalSwitch::calculateStep() const
{
    if (auto* frames = asMultiFrameBitmap(getBackground())) {
        const int32_t zones = zoneCount();
        return zones != 0 ? frames->getFrameSize().y / zones : 0.;
    }
    return subPixmaps > 0 ? heightOfOneImage / subPixmaps : 0.;
}

float CVerticalSwitch::normalizedFromPoint(const CPoint& point) const
{
    return normalizedOfZone(zoneAt(point.y - getViewRect().top, calculateStep()));
}

void CVerticalSwitch::onKeyboardEvent(KeyboardEvent& event)
{
    if (!plainKeyDown(event))
        return;
    const float v = getValueNormalized();
    const int32_t i = indexOfValue(v);
    if (event.virt == VirtualKey::Up && i > 0) {
        if (stepToIndex(i - 1))
            event.consume();
    } else if (event.virt == VirtualKey::Down && v < 1.f) {
        if (stepToIndex(i + 1))
            event.consume();
    }
}

} // namespace LYRGUI
