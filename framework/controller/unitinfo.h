#pragma once
// Units: a tree of parameter groups under one root unit, flattened into the records the
// host reads; and views on unit and program-list records.
#include <cstdint>
#include <string>
#include <vector>

#include "framework/base/stringview.h"
#include "framework/interfaces/iunitinfo.h"

namespace LYR3::Controller {

struct Unit {
    Unit();
    // parentUnitId -1; a name needing 128 units or more leaves the name empty.
    Unit(int32_t id, StringView name, int32_t programListId);

    std::vector<Unit> children;
    UnitRecord record;
};

// id 0, parent -1, "Root", program list -1, no children.
Unit makeRootUnit();
// Appends Unit(id, name, programListId) under parent, with the parent's id as its
// parent; answers the new child (valid until parent's children change).
Unit& addUnit(Unit& parent, int32_t id, StringView name, int32_t programListId = kNoProgramListId);
// Appends a copy of unit with its subtree, reparented under parent.
Unit& addUnitCopy(Unit& parent, const Unit& unit);
// Erases the first unit whose record id is id; nothing when there is none.
void removeUnit(std::vector<Unit>& units, int32_t id);
// The unit's record, then each child flattened in order: parents before children.
std::vector<UnitRecord> flatten(const Unit& unit);

// Reads and writes one unit record it does not own; names are UTF-8, and a name that
// needs 128 units or more is refused (false, the old name stays).
class UnitRecordView {
public:
    explicit UnitRecordView(UnitRecord& record) : r_(record) {}
    int32_t id() const { return r_.id; }
    void setId(int32_t id) { r_.id = id; }
    int32_t parentUnitId() const { return r_.parentUnitId; }
    void setParentUnitId(int32_t id) { r_.parentUnitId = id; }
    std::string name() const;
    bool setName(StringView utf8);
    int32_t programListId() const { return r_.programListId; }
    void setProgramListId(int32_t id) { r_.programListId = id; }

private:
    UnitRecord& r_;
};

class ProgramListRecordView {
public:
    explicit ProgramListRecordView(ProgramListRecord& record) : r_(record) {}
    int32_t id() const { return r_.id; }
    void setId(int32_t id) { r_.id = id; }
    std::string name() const;
    bool setName(StringView utf8);
    int32_t programCount() const { return r_.programCount; }
    void setProgramCount(int32_t count) { r_.programCount = count; }

private:
    ProgramListRecord& r_;
};

} // namespace LYR3::Controller
