#pragma once
// Makes a sub-controller that watches one parameter of the effect's container, by id:
// none when there is no parent or the container lacks the parameter.
#include "framework/controller/parametercontainer.h"
#include "lyrgui/uidescription/icontroller.h"

namespace Corvane::Lyr {

template <class SubController>
LYRGUI::IController* makeParameterSubController(LYRGUI::IController* parent,
                                                LYR3::Controller::ParameterContainer* container, LYR3::ParamID id)
{
    LYR3::Controller::Parameter* parameter = container ? container->parameterById(id) : nullptr;
    if (!parent || !parameter)
        return nullptr;
    return new SubController(parent, *parameter);
}

} // namespace Corvane::Lyr
