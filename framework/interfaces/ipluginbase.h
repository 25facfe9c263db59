#pragma once
#include "framework/base/funknown.h"

namespace LYR3 {

// Base of IComponent and IEditController.
class IPluginBase : public FUnknown {
public:
    virtual int32_t initialize(FUnknown* context) = 0; // slot 3
    virtual int32_t terminate() = 0;                    // slot 4

    static const FUID iid;
};

} // namespace LYR3
