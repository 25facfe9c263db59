// Wexmoor's creation functions for the bundle's class list.
#include "framework/adapters/editcontrolleradapter.h"
#include "framework/adapters/audioeffectadapter.h"
#include "source/classlist.h"
#include "source/wexmoor/wexmoorcontroller.h"
#include "source/wexmoor/wexmooreffect.h"

// Effect is looked up in Wexmoor's namespace because of the qualified name, so it cannot be
// mistaken for another effect's class of the same short name.
LYR3::FUnknown* Corvane::Lyr::Wexmoor::createProcessorObject(void* context)
{
    return LYR3::Processor::AudioEffectAdapter<Effect>::createProcessorObject(context);
}

// Only the adapter and the wrapped class differ here.
LYR3::FUnknown* Corvane::Lyr::Wexmoor::createControllerObject(void* context)
{
    return LYR3::Controller::EditControllerAdapter<Controller>::createControllerObject(context);
}
