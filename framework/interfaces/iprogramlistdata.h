/*
 * Declares interfaces that move the data of a program or a unit through a host stream, plus a
 * separate prefetch query.
 */
#pragma once
// Program and unit data exchange through host streams.
#include "framework/base/funknown.h"
#include "framework/interfaces/ibstream.h"

namespace LYR3 {

class IProgramListData : public FUnknown {
public:
    virtual int32_t supportsProgramData(int32_t listId) = 0;                                        // 3
    virtual int32_t exportProgramData(int32_t listId, int32_t programIndex, IHostStream* stream) = 0; // 4
    virtual int32_t importProgramData(int32_t listId, int32_t programIndex, IHostStream* stream) = 0; // 5

    static const FUID iid;
};

// Keyed by unit id alone, where IProgramListData needs a list id and a program index.
class IUnitData : public FUnknown {
public:
    virtual int32_t supportsUnitData(int32_t unitId) = 0;                    // 3
    virtual int32_t exportUnitData(int32_t unitId, IHostStream* stream) = 0; // 4
    virtual int32_t importUnitData(int32_t unitId, IHostStream* stream) = 0; // 5

    static const FUID iid; // chosen by us
};

class IPrefetchableSupport : public FUnknown {
public:
    // The answer goes through the pointer; the return value is a separate status code.
    virtual int32_t prefetchableSupport(uint32_t* prefetchable) = 0; // 3

    static const FUID iid; // chosen by us
};

} // namespace LYR3
