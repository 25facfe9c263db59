#pragma once
// Plain types shared by the interfaces that cross the host boundary.
#include <cstdint>

#include "framework/base/funknown.h"

namespace LYR3 {

// A zero-terminated UTF-16 text field of 128 units (parameter, bus and unit names,
// value texts). Text fields of records are zero-terminated and unused bytes zero.
using String128 = char16_t[128];

using ParamID = uint32_t;
using SpeakerArrangement = uint64_t; // one bit per speaker; channel count = set bits

// Media types and bus directions.
constexpr int32_t kAudio = 0;
constexpr int32_t kEvent = 1;
constexpr int32_t kInput = 0;
constexpr int32_t kOutput = 1;

// Symbolic sample sizes of the process setup and process data.
constexpr int32_t kSample32 = 0;
constexpr int32_t kSample64 = 1;

} // namespace LYR3
