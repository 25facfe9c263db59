#pragma once
// Parameter values that come from a state or a program reach the parameters limited to
// 0..1, NaN giving the parameter's default.
#include "framework/controller/parametercontainer.h"
#include "framework/state/parametervaluemap.h"

namespace LYR3::Controller {

// setNormalizedValue of parameter id with the value made safe; answers whether the
// container has the parameter.
bool applyLoadedValue(ParameterContainer& container, ParamID id, double value);
// Every value of the map, in id order, for the parameters the container has.
void applyLoadedValues(ParameterContainer& container, const ParameterValueMap& values);

} // namespace LYR3::Controller
