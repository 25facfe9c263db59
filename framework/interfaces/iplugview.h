/*
 * Declares the contract between an editor view and the host window around it. The host reaches the
 * view through IPlugView, and setHostFrame gives the view an IHostViewFrame whose resizeView takes
 * the view itself and a new size. The remaining interfaces are separate small contracts, each with
 * its own iid. The trailing numbers count virtual methods from 3 in declaration order, so
 * inserting, removing or reordering a method changes what callers built against the old order
 * reach.
 */
#pragma once
// The editor view and its host frame.
#include <cstddef>

#include "framework/base/funknown.h"

namespace LYR3 {

// Holds edges, not a width and height: 10, 20, 110, 70 spans 100 by 50.
struct ViewRect {
    int32_t left;
    int32_t top;
    int32_t right;
    int32_t bottom;
};
// Four 32-bit fields without padding, because the rect crosses the host boundary by pointer.
static_assert(sizeof(ViewRect) == 16);

// Declared early because the view and its frame name each other.
class IHostViewFrame;

class IPlugView : public FUnknown {
public:
    virtual int32_t supportsPlatformType(const char* type) = 0;            // 3: "HWND"
    virtual int32_t attachToParent(void* parent, const char* type) = 0;    // 4
    virtual int32_t detach() = 0;                                          // 5
    virtual int32_t onWheel(float distance) = 0;                           // 6
    virtual int32_t handleKeyDown(char16_t character, int16_t virtualKey, int16_t modifiers) = 0; // 7
    virtual int32_t handleKeyUp(char16_t character, int16_t virtualKey, int16_t modifiers) = 0;   // 8
    virtual int32_t querySize(ViewRect* rect) = 0;                         // 9
    virtual int32_t applySize(ViewRect* rect) = 0;                         // 10
    virtual int32_t onFocus(bool state) = 0;                               // 11
    virtual int32_t setHostFrame(IHostViewFrame* frame) = 0;               // 12
    virtual int32_t canBeResized() = 0;                                    // 13
    virtual int32_t constrainSize(ViewRect* rect) = 0;                     // 14

    // Only declared here; using it needs one definition in a source file.
    static const FUID iid;
};

// The host's frame around a view; answers kResultOk when it accepts the new size.
class IHostViewFrame : public FUnknown {
public:
    virtual int32_t resizeView(IPlugView* view, ViewRect* newSize) = 0; // 3

    static const FUID iid; // chosen by us
};
using IPlugFrame = IHostViewFrame;

class IParameterFinder : public FUnknown {
public:
    virtual int32_t findParameterAt(int32_t x, int32_t y, uint32_t* id) = 0; // 3

    static const FUID iid;
};

class IPlugViewContentScaleSupport : public FUnknown {
public:
    virtual int32_t setContentScale(float factor) = 0; // 3

    static const FUID iid;
};

class IUIBehavior : public FUnknown {
public:
    // "KnobMode": "Circular", "Relative Circular", "Linear"; "SliderMode": "Jump",
    // "Touch", "Ramp", "Relative".
    virtual int32_t setBehavior(const char* key, const char* value) = 0; // 3

    static const FUID iid;
};

class IPlugViewRenderScaleSupport : public FUnknown {
public:
    // Takes a double where setContentScale takes a float; an override must repeat the exact type.
    virtual int32_t setRenderScale(double factor) = 0; // 3

    static const FUID iid;
};

} // namespace LYR3
