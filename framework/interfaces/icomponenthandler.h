#pragma once
// The host's handler of parameter edits and restart requests.
#include "framework/base/funknown.h"
#include "framework/interfaces/lyr3types.h"

namespace LYR3 {

// Restart flags the bundle sends.
constexpr int32_t kRestartParamValuesChanged = 4;
constexpr int32_t kRestartLatencyChanged = 8;
constexpr int32_t kRestartParamTitlesChanged = 16;

class IComponentHandler : public FUnknown {
public:
    virtual int32_t beginEdit(ParamID id) = 0;                         // 3
    virtual int32_t performEdit(ParamID id, double normalizedValue) = 0; // 4
    virtual int32_t endEdit(ParamID id) = 0;                           // 5
    virtual int32_t restartComponent(int32_t flags) = 0;               // 6

    static const FUID iid; // chosen by us
};

// The host's bracket around edits of several parameters that belong together, reached
// through the component handler.
class IGroupEditHandler : public FUnknown {
public:
    virtual int32_t startGroupEdit() = 0;  // 3
    virtual int32_t finishGroupEdit() = 0; // 4

    static const FUID iid;
};

} // namespace LYR3
