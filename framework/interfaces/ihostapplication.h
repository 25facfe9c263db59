#pragma once
// The host context's object factory (queried on the context given to initialize).
#include "framework/base/funknown.h"
#include "framework/interfaces/lyr3types.h"

namespace LYR3 {

class IHostFactory : public FUnknown {
public:
    virtual int32_t hostName(String128 name) = 0; // 3
    // kResultOk gives a new object holding one reference; any other result gives nothing.
    virtual int32_t createInstance(const IdBytes classId, const IdBytes iid, void** obj) = 0; // 4

    static const FUID iid;
};

} // namespace LYR3
