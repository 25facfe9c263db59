#include "framework/controller/loadedvalues.h"

#include <algorithm>
#include <vector>

namespace LYR3::Controller {

bool applyLoadedValue(ParameterContainer& container, ParamID id, double value) {
    Parameter* p = container.parameterById(id);
    if (!p)
        return false;
    p->setNormalizedValue(sanitizeNormalized(value, p->defaultNormalizedValue()));
    return true;
}

void applyLoadedValues(ParameterContainer& container, const ParameterValueMap& values) {
    // Id order, so listeners that reshape one parameter from another (a sync switch
    // before its speed) see the same sequence on every load.
    std::vector<ParamID> ids;
    ids.reserve(values.size());
    for (const auto& [id, value] : values)
        ids.push_back(id);
    std::sort(ids.begin(), ids.end());
    for (ParamID id : ids)
        applyLoadedValue(container, id, values.at(id));
}

} // namespace LYR3::Controller
