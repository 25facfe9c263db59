/*
 * Hands kDescription to the base and has makeKernel choose among the KernelProcessor
 * instantiations.
 */
#include "source/quarnel/quarneleffect.h"

#include "source/quarnel/quarneldescription.h"
#include "source/quarnel/quarnelkernel.h"

namespace Corvane::Lyr::Quarnel {

Effect::Effect() : DescribedEffect(kDescription) {}

bool Effect::createKernel() { return makeKernel<KernelProcessor>(); }

} // namespace Corvane::Lyr::Quarnel
