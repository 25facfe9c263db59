// Fennoch's creation functions for the bundle's class list.
#include "framework/adapters/editcontrolleradapter.h"
#include "framework/adapters/audioeffectadapter.h"
#include "source/classlist.h"
#include "source/fennoch/fennochcontroller.h"
#include "source/fennoch/fennocheffect.h"

// The adapter template builds the host object around Effect; the context is handed on unread.
LYR3::FUnknown* Corvane::Lyr::Fennoch::createProcessorObject(void* context)
{
    return LYR3::Processor::AudioEffectAdapter<Effect>::createProcessorObject(context);
}

// The edit controller goes through its own adapter, so neither function touches the other's
// object.
LYR3::FUnknown* Corvane::Lyr::Fennoch::createControllerObject(void* context)
{
    return LYR3::Controller::EditControllerAdapter<Controller>::createControllerObject(context);
}
