// Halvix's creation functions for the bundle's class list.
#include "framework/adapters/editcontrolleradapter.h"
#include "framework/adapters/audioeffectadapter.h"
#include "source/classlist.h"
#include "source/halvix/halvixcontroller.h"
#include "source/halvix/halvixeffect.h"

// The adapter template builds the object around Effect; context passes through unchanged and the
// adapter's result is returned as it is.
LYR3::FUnknown* Corvane::Lyr::Halvix::createProcessorObject(void* context)
{
    return LYR3::Processor::AudioEffectAdapter<Effect>::createProcessorObject(context);
}

// Same route for Controller, as an object separate from the processor.
LYR3::FUnknown* Corvane::Lyr::Halvix::createControllerObject(void* context)
{
    return LYR3::Controller::EditControllerAdapter<Controller>::createControllerObject(context);
}
