// Sulvadra's creation functions for the bundle's class list.
#include "framework/adapters/editcontrolleradapter.h"
#include "framework/adapters/audioeffectadapter.h"
#include "source/classlist.h"
#include "source/sulvadra/sulvadracontroller.h"
#include "source/sulvadra/sulvadraeffect.h"

// Effect needs no qualifier in the body, since the function's qualified name opens Sulvadra's
// scope there.
LYR3::FUnknown* Corvane::Lyr::Sulvadra::createProcessorObject(void* context)
{
    return LYR3::Processor::AudioEffectAdapter<Effect>::createProcessorObject(context);
}

LYR3::FUnknown* Corvane::Lyr::Sulvadra::createControllerObject(void* context)
{
    // The bare Controller is Sulvadra's class, whereas LYR3::Controller is a namespace.
    return LYR3::Controller::EditControllerAdapter<Controller>::createControllerObject(context);
}
