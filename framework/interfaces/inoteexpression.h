/*
 * Declares the note-expression queries a host can put to the controller, and the records they
 * fill. Types are listed by bus, channel and index, while text conversion names them by typeId.
 * The physical mapping is a separate interface with its own iid.
 */
#pragma once
// Note-expression interfaces of the controller (answered as not implemented).
#include <cstddef>

#include "framework/base/funknown.h"
#include "framework/interfaces/lyr3types.h"

namespace LYR3 {

// Layouts chosen by us.
struct NoteExpressionValueDescription {
    double defaultValue;
    double minimum;
    double maximum;
    // The int32_t after three doubles is padded to the alignment of 8, making the record 32 bytes.
    int32_t stepCount;
};

struct NoteExpressionTypeInfo {
    uint32_t typeId;
    String128 title;
    String128 shortTitle;
    String128 units;
    int32_t unitId;
    NoteExpressionValueDescription valueDescription;
    ParamID associatedParameterId;
    int32_t flags;
};
// The id, three texts and unitId take 4 + 768 + 4 = 776 bytes, so the nested record starts
// aligned; its 32 bytes and the two last fields bring the total to 816.
static_assert(sizeof(NoteExpressionTypeInfo) == 816 &&
              offsetof(NoteExpressionTypeInfo, valueDescription) == 776);

struct PhysicalUIMap {
    uint32_t physicalUITypeId;
    uint32_t noteExpressionTypeId;
};
struct PhysicalUIMapList {
    // The number of entries map points to; the array lies outside this record.
    uint32_t count;
    PhysicalUIMap* map;
};

class INoteExpressionController : public FUnknown {
public:
    virtual int32_t noteExpressionCount(int32_t busIndex, int16_t channel) = 0; // 3
    virtual int32_t describeNoteExpression(int32_t busIndex, int16_t channel, int32_t index,
                                           NoteExpressionTypeInfo* info) = 0; // 4
    virtual int32_t noteExpressionValueToText(int32_t busIndex, int16_t channel, uint32_t typeId,
                                              double value, String128 text) = 0; // 5
    virtual int32_t noteExpressionTextToValue(int32_t busIndex, int16_t channel, uint32_t typeId,
                                              const char16_t* text, double* value) = 0; // 6

    static const FUID iid; // chosen by us
};

class INoteExpressionPhysicalUIMapping : public FUnknown {
public:
    virtual int32_t physicalUIMapping(int32_t busIndex, int16_t channel, PhysicalUIMapList* list) = 0; // 3

    static const FUID iid; // chosen by us
};

} // namespace LYR3
