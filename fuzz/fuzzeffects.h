#pragma once
// The nine effects' creation functions in one order, so that a seed's first byte picks the
// same effect in every fuzz target.
#include <cstddef>

#include "framework/base/funknown.h"
#include "source/classlist.h"

namespace Fuzz {

using Create = LYR3::FUnknown* (*)(void*);

struct EffectClasses {
    Create processor;
    Create controller;
};

namespace E = Corvane::Lyr;
inline constexpr EffectClasses kEffects[] = {
    {E::Quarnel::createProcessorObject, E::Quarnel::createControllerObject},
    {E::Pemmet::createProcessorObject, E::Pemmet::createControllerObject},
    {E::Sulvadra::createProcessorObject, E::Sulvadra::createControllerObject},
    {E::Brisano::createProcessorObject, E::Brisano::createControllerObject},
    {E::Tarrow::createProcessorObject, E::Tarrow::createControllerObject},
    {E::Dravik::createProcessorObject, E::Dravik::createControllerObject},
    {E::Fennoch::createProcessorObject, E::Fennoch::createControllerObject},
    {E::Wexmoor::createProcessorObject, E::Wexmoor::createControllerObject},
    {E::Halvix::createProcessorObject, E::Halvix::createControllerObject},
};
inline constexpr size_t kEffectCount = sizeof(kEffects) / sizeof(kEffects[0]);

} // namespace Fuzz
