// Quarnel's creation functions for the bundle's class list.
#include "framework/adapters/editcontrolleradapter.h"
#include "framework/adapters/audioeffectadapter.h"
#include "source/classlist.h"
#include "source/quarnel/quarnelcontroller.h"
#include "source/quarnel/quarneleffect.h"

// Connects the class list's two creation functions to the framework adapters, one instantiated
// over Effect, the other over Controller; each passes its context on unchanged and returns the
// adapter's result.
LYR3::FUnknown* Corvane::Lyr::Quarnel::createProcessorObject(void* context)
{
    return LYR3::Processor::AudioEffectAdapter<Effect>::createProcessorObject(context);
}

LYR3::FUnknown* Corvane::Lyr::Quarnel::createControllerObject(void* context)
{
    return LYR3::Controller::EditControllerAdapter<Controller>::createControllerObject(context);
}
