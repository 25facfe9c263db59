#pragma once
// What a step view tells the one who binds its steps: every step value it changes,
// whether the user or the binder moved it.
#include <cstdint>

namespace Corvane::Lyr::Brisano {

class IStepViewListener {
public:
    virtual ~IStepViewListener() = default;
    virtual void onStepValueEdited(uint32_t stepIndex, float value) = 0;
};

} // namespace Corvane::Lyr::Brisano
