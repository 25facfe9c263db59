/*
 * Binds the effect to its description and creates its kernels.
 */
#include "source/fennoch/fennocheffect.h"

#include "source/fennoch/fennochdescription.h"
#include "source/fennoch/fennochkernel.h"

namespace Corvane::Lyr::Fennoch {

Effect::Effect() : DescribedEffect(kDescription) {}

// The kernel derives its resting coefficient from this rate once, at construction.
bool Effect::createKernel() { return makeKernel<KernelProcessor>(processSetup.sampleRate); }

} // namespace Corvane::Lyr::Fennoch
