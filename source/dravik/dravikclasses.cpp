// Dravik's creation functions for the bundle's class list.
#include "framework/adapters/editcontrolleradapter.h"
#include "framework/adapters/audioeffectadapter.h"
#include "source/classlist.h"
#include "source/dravik/dravikcontroller.h"
#include "source/dravik/dravikeffect.h"

// The qualified name puts the body in Dravik's scope, so plain Effect is found there although no
// namespace is opened.
LYR3::FUnknown* Corvane::Lyr::Dravik::createProcessorObject(void* context)
{
    return LYR3::Processor::AudioEffectAdapter<Effect>::createProcessorObject(context);
}

// Controller is looked up in Dravik's scope in the same way.
LYR3::FUnknown* Corvane::Lyr::Dravik::createControllerObject(void* context)
{
    return LYR3::Controller::EditControllerAdapter<Controller>::createControllerObject(context);
}
