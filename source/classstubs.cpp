// Creation functions of the classes whose effect is not built yet: each answers no
// object, so the host sees the class but gets 0x80004002 when it creates it. An
// effect that becomes real defines its function in its own folder and deletes its
// line here (a function defined twice fails the link, so none is forgotten).
#include "source/classlist.h"

#define BREVANT_PROCESSOR_STUB(Effect)                                                                                \
    LYR3::FUnknown* Corvane::Lyr::Effect::createProcessorObject(void*) { return nullptr; }
#define BREVANT_CONTROLLER_STUB(Effect)                                                                               \
    LYR3::FUnknown* Corvane::Lyr::Effect::createControllerObject(void*) { return nullptr; }

