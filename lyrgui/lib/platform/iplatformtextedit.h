#pragma once
// The platform's editing control that a text edit owns while it is being edited,
// and the callback through which the control asks its owner.
#include <cstdint>

#include "lyrgui/lib/ccolor.h"
#include "lyrgui/lib/cfontdesc.h"
#include "lyrgui/lib/cpoint.h"
#include "lyrgui/lib/crect.h"
#include "lyrgui/lib/events.h"
#include "lyrgui/lib/ireference.h"
#include "lyrgui/lib/sharedpointer.h"
#include "lyrgui/lib/utf8text.h"

namespace LYRGUI {

class IPlatformTextEditCallback {
public:
    virtual CColor editBackColor() const = 0;
    virtual CColor editFontColor() const = 0;
    virtual SharedPointer<CFontDesc> editFont() const = 0;
    // 0 left, 1 centre, 2 right.
    virtual int32_t editTextAlignment() const = 0;
    virtual const Utf8Text& editText() const = 0;
    virtual const Utf8Text& editPlaceholder() const = 0;
    // In frame coordinates.
    virtual CRect editRect() const = 0;
    virtual CRect editVisibleRect() const = 0;
    virtual CPoint editTextInset() const = 0;
    virtual void finishTextEditing(bool returnPressed) = 0;
    // Key-downs are offered to the owner first.
    virtual void forwardKeyboardEvent(KeyboardEvent& event) = 0;
    virtual void editTextChanged() = 0;
    virtual bool isSecureTextEdit() = 0;

protected:
    ~IPlatformTextEditCallback() noexcept = default;
};

class IPlatformTextEdit : public AtomicReferenceCounted {
public:
    virtual Utf8Text getText() const = 0;
    virtual bool setText(const Utf8Text& text) = 0;
    // The owner's size or clip changed.
    virtual bool adjustSize() = 0;
    virtual bool showsPlaceholder() const = 0;
};

} // namespace LYRGUI
