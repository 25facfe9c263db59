/*
 * Ties the shared effect description to Pemmet's kernel template and supplies the factory function
 * that wraps the effect in the framework's adapter.
 */
#include "source/pemmet/pemmeteffect.h"

#include "framework/adapters/audioeffectadapter.h"
#include "source/pemmet/pemmetdescription.h"
#include "source/pemmet/pemmetkernel.h"

namespace Corvane::Lyr::Pemmet {

Effect::Effect() : DescribedEffect(kDescription) {}

bool Effect::createKernel() { return makeKernel<KernelProcessor>(processSetup); }

} // namespace Corvane::Lyr::Pemmet

LYR3::FUnknown* Corvane::Lyr::Pemmet::createProcessorObject(void* context)
{
    return LYR3::Processor::AudioEffectAdapter<Effect>::createProcessorObject(context);
}
