/*
 * Builds the tree of units, keeps each child's parent id in step with the unit it hangs under, and
 * flattens the tree into a plain list of records. Names pass through setName128, which converts
 * into a fresh field and touches the target only on success.
 */
#include "framework/controller/unitinfo.h"

#include <algorithm>
#include <cstring>

#include "framework/base/textconvert.h"
#include "framework/base/textfield.h"

namespace LYR3::Controller {

namespace {

// Whole-field copy: no bytes of an earlier name stay behind the terminator.
bool setName128(String128& field, StringView utf8) {
    String128 fresh{};
    if (!copyToString128(utf8, fresh))
        return false;
    std::memcpy(field, fresh, sizeof fresh);
    return true;
}

// Depth first: a root with children A and B, where A holds A1, comes out as root, A, A1, B.
void appendFlattened(const Unit& unit, std::vector<UnitRecord>& out) {
    out.push_back(unit.record);
    for (const Unit& child : unit.children)
        appendFlattened(child, out);
}

} // namespace

Unit::Unit() {
    std::memset(&record, 0, sizeof record);
}

// The delegated constructor zeroes the record first, so a refused name leaves an empty one.
Unit::Unit(int32_t id, StringView name, int32_t programListId) : Unit() {
    record.id = id;
    record.parentUnitId = kNoParentUnitId;
    setName128(record.name, name);
    record.programListId = programListId;
}

Unit makeRootUnit() {
    return Unit(kRootUnitId, "Root", kNoProgramListId);
}

Unit& addUnit(Unit& parent, int32_t id, StringView name, int32_t programListId) {
    // Growing the vector may move the earlier siblings, so references to them must not be used
    // after this.
    Unit& child = parent.children.emplace_back(id, name, programListId);
    child.record.parentUnitId = parent.record.id;
    return child;
}

Unit& addUnitCopy(Unit& parent, const Unit& unit) {
    Unit& child = parent.children.emplace_back(unit);
    // Only the top of the copy needs a new parent id; the units below still refer to ids that came
    // along unchanged.
    child.record.parentUnitId = parent.record.id;
    return child;
}

void removeUnit(std::vector<Unit>& units, int32_t id) {
    auto it = std::find_if(units.begin(), units.end(), [id](const Unit& u) { return u.record.id == id; });
    // The subtree goes with the unit. Only this vector is searched, not the children of its units.
    if (it != units.end())
        units.erase(it);
}

std::vector<UnitRecord> flatten(const Unit& unit) {
    std::vector<UnitRecord> out;
    appendFlattened(unit, out);
    return out;
}

std::string UnitRecordView::name() const {
    // A name that cannot be converted reads as empty.
    return utf16ToUtf8(r_.name, kString128Units).value_or(std::string());
}

bool UnitRecordView::setName(StringView utf8) {
    return setName128(r_.name, utf8);
}

std::string ProgramListRecordView::name() const {
    return utf16ToUtf8(r_.name, kString128Units).value_or(std::string());
}

bool ProgramListRecordView::setName(StringView utf8) {
    return setName128(r_.name, utf8);
}

} // namespace LYR3::Controller
