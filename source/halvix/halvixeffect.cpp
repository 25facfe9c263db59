#include "source/halvix/halvixeffect.h"

#include <bit>

#include "source/halvix/halvixdescription.h"
#include "source/halvix/halvixkernel.h"

namespace Corvane::Lyr::Halvix {

Effect::Effect() : DescribedEffect(kDescription) {}

// The kernel always works on two channels: any one pair of speakers, the same on both sides.
bool Effect::checkBusArrangements(const Arrangements& inputs, const Arrangements& outputs)
{
    return inputs.size() == 1 && outputs.size() == 1 && inputs[0] == outputs[0] && std::popcount(inputs[0]) == 2;
}

bool Effect::createKernel()
{
    return makeSampleKernel<KernelProcessor>(processSetup.sampleRate);
}

} // namespace Corvane::Lyr::Halvix
