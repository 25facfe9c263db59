#pragma once
// The base of every interactive view: one float value kept within a minimum and a
// maximum, a tag that links it to an outside parameter, a main listener and any
// number of further ones, and a nested edit bracket of which only the outermost
// begin and end reach the listeners and the frame's editor.
#include <cstdint>
#include <memory>

#include "lyrgui/lib/cbuttonstate.h"
#include "lyrgui/lib/cview.h"
#include "lyrgui/lib/events.h"
#include "lyrgui/lib/ifocusdrawing.h"

namespace LYRGUI {

class IControlListener;

class CControl : public CView, public IFocusDrawing {
public:
    // Decide whether a mouse-down asks for the reset to the default value. Read
    // through these pointers at every use, so the editor hosting may replace them.
    using DefaultValueEventCheck = bool (*)(CControl* control, const MouseButtonEvent& event);
    using DefaultValueButtonCheck = bool (*)(CControl* control, CButtonState buttons);

    // The modifier bits (under the mask 0xF0) of a default-value click; Control.
    static int32_t defaultValueModifier;
    static DefaultValueEventCheck defaultValueEventCheck;
    static DefaultValueButtonCheck defaultValueButtonCheck;

    CControl(const CRect& size, IControlListener* listener = nullptr, int32_t tag = -1,
             CBitmap* background = nullptr);
    // Keeps the value model; the further listeners and an open edit stay behind.
    CControl(const CControl& other);
    ~CControl() noexcept override;

    // Every concrete control copies and draws itself.
    CBaseObject* clone() const override = 0;
    void draw(CDrawContext* context) override = 0;

    // Also dirty while the value differs from the last drawn one.
    bool isDirty() const override;
    // An edit still open closes here, while the frame can still hear its end.
    bool onRemoved(CView* parent) override;
    void setDirty(bool state = true) override;

    // Clamps to [getMin(), getMax()]; tells nobody and redraws nothing.
    virtual void setValue(float value);
    virtual float getValue() const;
    virtual void setValueNormalized(float normalized);
    virtual float getValueNormalized() const;
    virtual void setMin(float minValue);
    virtual float getMin() const;
    virtual void setMax(float maxValue);
    virtual float getMax() const;
    virtual void setOldValue(float oldValue);
    virtual float getOldValue() const;
    // Not clamped.
    virtual void setDefaultValue(float defaultValue);
    virtual float getDefaultValue() const;
    virtual void clampValue();
    // Tells the main listener, then the further ones; every call notifies.
    virtual void valueChanged();
    // Only the main listener hears of a tag change.
    virtual void setTag(int32_t tag);
    virtual int32_t getTag() const;
    virtual void startEdit();
    virtual void finishEdit();
    virtual IControlListener* getListener() const;
    virtual void setListener(IControlListener* listener);
    // The normalized step of one wheel notch.
    virtual void setWheelInc(float increment);
    virtual float getWheelInc() const;

    bool isEditing() const;
    void registerControlListener(IControlListener* listener);
    void unregisterControlListener(IControlListener* listener);

    // --- IFocusDrawing ---
    bool focusDrawnOnTop() override;
    // A ring of the frame's focus width around the visible rectangle, for an
    // even-odd fill.
    bool getFocusPath(CGraphicsPath& outPath) override;

protected:
    // Writes the value past the bounds, for controls whose value is not a position in
    // their range (the auto animation's pixel offset).
    void storeValueUnclamped(float newValue) { value = newValue; }

private:
    class Impl;

    IControlListener* listener;
    int32_t tag;
    float value{0.f};
    std::unique_ptr<Impl> impl;
};

} // namespace LYRGUI
