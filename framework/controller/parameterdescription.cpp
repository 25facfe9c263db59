#include "framework/controller/parameterdescription.h"

namespace LYR3::Controller {

Parameter makeDescribedParameter(ParamID id, StringView title, StringView shortTitle, StringView units,
                                 double defaultValue, ParameterRole role)
{
    Parameter p;
    p.setId(id).setTitle(title);
    if (!shortTitle.empty())
        p.setShortTitle(shortTitle);
    if (!units.empty())
        p.setUnits(units);
    switch (role) {
    case ParameterRole::Automatable: p.setFlagBit0(true); break;
    case ParameterRole::Bypass: p.setFlagBit16(true).setFlagBit0(true); break;
    case ParameterRole::ReadOnly: p.setFlagBit1(true); break;
    }
    p.setDefaultNormalizedValue(defaultValue);
    return p;
}

} // namespace LYR3::Controller
