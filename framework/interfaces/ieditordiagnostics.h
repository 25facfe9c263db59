#pragma once
// Ours, for the stand-in host and tests: how an open editor's pixels reach the screen
// and where the time of its first paint went. Hosts never ask for it.
#include "framework/base/funknown.h"

namespace LYR3 {

class IEditorDiagnostics : public FUnknown {
public:
    // The open frame's paint path ("composition", "window", "copy", "gdi"); "" without a
    // frame or before its first paint chose one.
    virtual const char* paintPath() = 0; // 3
    // Milliseconds per start phase since the library loaded, in the order document,
    // views, bitmaps, fonts, device, draw; answers how many it wrote.
    virtual int32_t startPhases(double* milliseconds, int32_t count) = 0; // 4

    static const FUID iid; // chosen by us
};

} // namespace LYR3
