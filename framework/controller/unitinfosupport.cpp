/*
 * Supplies the answers for a controller that overrides none of the optional hooks: no unit for a
 * bus, the root as current unit, and refusal of selection and program data.
 */
#include "framework/controller/unitinfosupport.h"

namespace LYR3::Controller {

std::optional<int32_t> UnitInfoSupport::unitForBus(int32_t, int32_t, int32_t, int32_t) {
    return std::nullopt;
}

int32_t UnitInfoSupport::currentUnit() {
    return kRootUnitId;
}

bool UnitInfoSupport::chooseUnit(int32_t) {
    return false;
}

bool UnitInfoSupport::applyUnitProgramData(int32_t, IO::IBStreamWrapper&) {
    return false;
}

bool UnitInfoSupport::copyUnitRecord(int32_t index, UnitRecord& out) const {
    // With three records, 0 to 2 are accepted.
    if (index < 0 || size_t(index) >= units.size())
        return false;
    out = units[size_t(index)];
    return true;
}

} // namespace LYR3::Controller
