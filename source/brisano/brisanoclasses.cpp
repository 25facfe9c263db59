// Brisano's creation functions for the bundle's class list.
#include "framework/adapters/editcontrolleradapter.h"
#include "framework/adapters/audioeffectadapter.h"
#include "source/brisano/brisanocontroller.h"
#include "source/brisano/brisanoeffect.h"
#include "source/classlist.h"

// Makes the processor by wrapping Effect in the framework's adapter; context is passed through
// unread.
LYR3::FUnknown* Corvane::Lyr::Brisano::createProcessorObject(void* context)
{
    return LYR3::Processor::AudioEffectAdapter<Effect>::createProcessorObject(context);
}

// The counterpart for the edit controller, wrapping Controller in its own adapter.
LYR3::FUnknown* Corvane::Lyr::Brisano::createControllerObject(void* context)
{
    return LYR3::Controller::EditControllerAdapter<Controller>::createControllerObject(context);
}
