#pragma once
// The root interface and the result codes of every call across the host boundary.
#include <cstdint>

#include "framework/base/fuid.h"

namespace Corvane {

constexpr int32_t kResultOk = 0;
constexpr int32_t kResultTrue = kResultOk;
constexpr int32_t kResultFalse = 1;
constexpr int32_t kNotImplemented = static_cast<int32_t>(0x80004001u);
constexpr int32_t kNoInterface = static_cast<int32_t>(0x80004002u);
constexpr int32_t kInternalError = static_cast<int32_t>(0x80004005u);
constexpr int32_t kResultFailure = kInternalError;
constexpr int32_t kInvalidArgument = static_cast<int32_t>(0x80070057u);

// Interfaces carry no virtual destructor: it would add slots and shift every
// operation. The protected destructor keeps code from deleting through them.
class FUnknown {
public:
    // Slot 0. A null out pointer answers kInvalidArgument and is not touched; an
    // unknown id stores null and answers kNoInterface.
    virtual int32_t queryInterface(const IdBytes iid, void** obj) = 0;
    // Slot 1.
    virtual uint32_t addRef() = 0;
    // Slot 2.
    virtual uint32_t release() = 0;

    static const FUID iid;

protected:
    FUnknown() = default;
    FUnknown(const FUnknown&) = default;
    FUnknown& operator=(const FUnknown&) = default;
    ~FUnknown() = default;
};

} // namespace Corvane

namespace LYR3 {
using Corvane::FUID;
using Corvane::FUnknown;
using Corvane::IdBytes;
using Corvane::kInternalError;
using Corvane::kInvalidArgument;
using Corvane::kNoInterface;
using Corvane::kNotImplemented;
using Corvane::kResultFailure;
using Corvane::kResultFalse;
using Corvane::kResultOk;
using Corvane::kResultTrue;
} // namespace LYR3
