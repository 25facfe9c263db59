#pragma once
// How a frame reports to the editor that owns it.
#include <cstdint>

#include "lyrgui/lib/crect.h"

namespace LYRGUI {

class CFrame;

class LYRGUIEditorInterface {
public:
    virtual ~LYRGUIEditorInterface() noexcept = default;
    // -1: no override of the library-wide knob mode.
    virtual int32_t queryKnobMode() const { return -1; }
    virtual void onBeginEdit(int32_t controlTag) { (void)controlTag; }
    virtual void onEndEdit(int32_t controlTag) { (void)controlTag; }
    virtual bool approveSizeChange(const CRect& newRect, const CRect& currentRect)
    {
        (void)newRect;
        (void)currentRect;
        return true;
    }
    virtual CFrame* getFrame() const { return frame; }

protected:
    CFrame* frame{nullptr};
};

} // namespace LYRGUI
