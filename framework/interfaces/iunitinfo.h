/*
 * Describes a controller's units and program lists as fixed-layout records read by index. Units
 * form a tree through parentUnitId, and programListId links a unit to a list. Counts bound the
 * index passed to the record calls, while the later program calls take the list's id instead.
 */
#pragma once
// Units and program lists of a controller.
#include <cstddef>

#include "framework/interfaces/ibstream.h"
#include "framework/interfaces/lyr3types.h"

namespace LYR3 {

constexpr int32_t kRootUnitId = 0;
// Must differ from kRootUnitId, since 0 is a real unit that others can name as parent.
constexpr int32_t kNoParentUnitId = -1;
constexpr int32_t kNoProgramListId = -1;

struct UnitRecord {
    int32_t id;
    int32_t parentUnitId; // kNoParentUnitId for the root
    String128 name;
    int32_t programListId; // kNoProgramListId for none
};
// Two ids take 8 bytes and the name 128 * 2 = 256, so programListId sits at 264 and the record
// ends at 268. A changed field breaks the build here, not the exchange with the host.
static_assert(sizeof(UnitRecord) == 268 && offsetof(UnitRecord, name) == 8 &&
              offsetof(UnitRecord, programListId) == 264);

struct ProgramListRecord {
    int32_t id;
    String128 name;
    int32_t programCount;
};
// One id less before the name than in UnitRecord: 4 + 256 = 260, plus the count gives 264.
static_assert(sizeof(ProgramListRecord) == 264 && offsetof(ProgramListRecord, name) == 4 &&
              offsetof(ProgramListRecord, programCount) == 260);

class IUnitInfo : public FUnknown {
public:
    virtual int32_t unitCount() = 0;                                                         // 3
    virtual int32_t unitRecordAt(int32_t index, UnitRecord* record) = 0;                     // 4
    virtual int32_t programListCount() = 0;                                                  // 5
    virtual int32_t programListRecordAt(int32_t index, ProgramListRecord* record) = 0;       // 6
    // A String128 parameter is really a char16_t pointer, so the compiler checks no length and the
    // caller must supply room for all 128 units.
    virtual int32_t programNameAt(int32_t listId, int32_t programIndex, String128 name) = 0; // 7
    virtual int32_t programAttribute(int32_t listId, int32_t programIndex, const char* attributeId,
                                     String128 value) = 0;                                    // 8
    virtual int32_t offersPitchNames(int32_t listId, int32_t programIndex) = 0;              // 9
    virtual int32_t pitchName(int32_t listId, int32_t programIndex, int16_t pitch, String128 name) = 0; // 10
    virtual int32_t currentUnit() = 0;                                                       // 11
    virtual int32_t chooseUnit(int32_t unitId) = 0;                                          // 12
    // The unit id is written through the pointer; the return value is only a status.
    virtual int32_t unitForBus(int32_t mediaType, int32_t direction, int32_t busIndex, int32_t channel,
                               int32_t* unitId) = 0;                                         // 13
    virtual int32_t applyUnitProgramData(int32_t listOrUnitId, int32_t programIndex, IHostStream* stream) = 0; // 14

    static const FUID iid;
};

} // namespace LYR3
