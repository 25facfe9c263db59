#pragma once
// Quarnel's processor and controller as the shared test host drives them.

#include "source/classlist.h"
#include "tests/support/effecthost.h"

namespace Corvane::Lyr::Quarnel::Testing {

struct Processor : LYR3::Testing::ProcessorHost {
    explicit Processor(int32_t sampleSize = LYR3::kSample32, int32_t channels = 2)
        : ProcessorHost(createProcessorObject, Setup{sampleSize, channels})
    {
    }
};

struct Controller : LYR3::Testing::ControllerHost {
    Controller() : ControllerHost(createControllerObject) {}
};

} // namespace Corvane::Lyr::Quarnel::Testing
