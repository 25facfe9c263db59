// Tarrow's creation functions for the bundle's class list.
#include "framework/adapters/editcontrolleradapter.h"
#include "framework/adapters/audioeffectadapter.h"
#include "source/classlist.h"
#include "source/tarrow/tarrowcontroller.h"
#include "source/tarrow/tarroweffect.h"

// The qualified name puts the body in Tarrow's namespace, so the bare Effect means Tarrow's own;
// the function must already be declared in that namespace.
LYR3::FUnknown* Corvane::Lyr::Tarrow::createProcessorObject(void* context)
{
    return LYR3::Processor::AudioEffectAdapter<Effect>::createProcessorObject(context);
}

// Same lookup for Controller, with context handed on unchanged.
LYR3::FUnknown* Corvane::Lyr::Tarrow::createControllerObject(void* context)
{
    return LYR3::Controller::EditControllerAdapter<Controller>::createControllerObject(context);
}
