/*
 * Ties Tarrow's processor to its description and builds each kernel with the sample rate of that
 * moment.
 */
#include "source/tarrow/tarroweffect.h"

#include "source/tarrow/tarrowdescription.h"
#include "source/tarrow/tarrowkernel.h"

namespace Corvane::Lyr::Tarrow {

Effect::Effect() : DescribedEffect(kDescription) {}

bool Effect::createKernel() { return makeKernel<KernelProcessor>(processSetup.sampleRate); }

} // namespace Corvane::Lyr::Tarrow
