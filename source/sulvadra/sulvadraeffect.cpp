/*
 * Ties Sulvadra's constant description and its kernel template to the framework's effect base.
 */
#include "source/sulvadra/sulvadraeffect.h"

#include "source/sulvadra/sulvadradescription.h"
#include "source/sulvadra/sulvadrakernel.h"

namespace Corvane::Lyr::Sulvadra {

Effect::Effect() : DescribedEffect(kDescription) {}

// The rate fixes the band-pass coefficient at construction, so a new rate needs a new kernel.
bool Effect::createKernel() { return makeKernel<KernelProcessor>(processSetup.sampleRate); }

} // namespace Corvane::Lyr::Sulvadra
