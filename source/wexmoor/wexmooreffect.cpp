/*
 * The kernel takes the sample rate only when built, so a changed rate needs a new kernel.
 */
#include "source/wexmoor/wexmooreffect.h"

#include "source/wexmoor/wexmoordescription.h"
#include "source/wexmoor/wexmoorkernel.h"

namespace Corvane::Lyr::Wexmoor {

Effect::Effect() : DescribedEffect(kDescription) {}

bool Effect::createKernel() { return makeKernel<KernelProcessor>(processSetup.sampleRate); }

} // namespace Corvane::Lyr::Wexmoor
