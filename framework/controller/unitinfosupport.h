#pragma once
// Optional second base of an effect's Controller that publishes units. The controller
// frame builds the unit list at initialize and answers the host's unit questions from
// it; a controller without this base has no units.
#include <cstdint>
#include <optional>
#include <vector>

#include "framework/controller/unitinfo.h"
#include "framework/io/ibstreamwrapper.h"

namespace LYR3::Controller {

class UnitInfoSupport {
public:
    // Adds the controller's units under root (addUnit); false keeps the unit list as it was.
    virtual bool registerUnits(Unit& root) = 0;
    virtual std::optional<int32_t> unitForBus(int32_t mediaType, int32_t direction, int32_t busIndex,
                                              int32_t channel);
    virtual int32_t currentUnit();
    virtual bool chooseUnit(int32_t unitId);
    virtual bool applyUnitProgramData(int32_t listOrUnitId, IO::IBStreamWrapper& stream);

    // Copies record index into out; false, out untouched, outside 0..count-1.
    bool copyUnitRecord(int32_t index, UnitRecord& out) const;

    // The flattened unit tree, root first; empty until initialize fills it.
    std::vector<UnitRecord> units;

protected:
    // A mixin of the controller, never deleted through this base: the hooks keep the
    // first slots.
    UnitInfoSupport() = default;
    UnitInfoSupport(const UnitInfoSupport&) = default;
    UnitInfoSupport& operator=(const UnitInfoSupport&) = default;
    ~UnitInfoSupport() = default;
};

} // namespace LYR3::Controller
