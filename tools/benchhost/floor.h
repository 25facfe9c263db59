#pragma once
// The floor the effects are measured against: a processor whose kernel only applies a
// smoothed gain, on the same frame, adapter and host path as every effect, so that
// "ours/floor" shows what an effect costs beyond the frame.
#include "framework/base/funknown.h"
#include "tools/benchhost/workload.h"

namespace Bench {

// A new processor holding one reference (the class list's creation-function shape).
LYR3::FUnknown* createFloorProcessor(void* context);
// Its Gain moving in every block.
const Workload& floorWorkload();

} // namespace Bench
