/*
 * Declares the controller side of the binary contract with the host. IEditController describes
 * parameters by index but reads, converts and sets them by ParamID, with values normalized at the
 * boundary. The smaller interfaces derive from FUnknown directly, so their slots start again at 3
 * and each can be offered separately through its iid.
 */
#pragma once
// The edit controller interfaces and the parameter description record.
#include <cstddef>

#include "framework/interfaces/ibstream.h"
#include "framework/interfaces/icomponenthandler.h"
#include "framework/interfaces/ipluginbase.h"
#include "framework/interfaces/lyr3types.h"

namespace LYR3 {

// A forward declaration is enough, because only a pointer to the view is used here.
class IPlugView;

// The host reads this record by byte offset, so field order and sizes are fixed.
struct ParameterInfo {
    // The flags are single bits and combine with or: an automatable list parameter carries 0x1 |
    // 0x8 = 0x9.
    static constexpr uint32_t kCanAutomate = 0x1;
    static constexpr uint32_t kIsReadOnly = 0x2;
    static constexpr uint32_t kIsList = 0x8;
    static constexpr uint32_t kIsBypass = 0x10000;

    ParamID id;
    String128 title;
    String128 shortTitle;
    String128 units;
    // A four-way choice has stepCount 3, which puts its normalized values at 0, 1/3, 2/3 and 1.
    int32_t stepCount; // 0 continuous, else discrete values - 1
    double defaultNormalizedValue;
    int32_t unitId;
    uint32_t flags;
};
static_assert(sizeof(ParameterInfo) == 792);
// The three texts take 256 bytes each, so stepCount lies at 4 + 3 * 256 = 772. It ends at 776, a
// multiple of 8, and the double follows without padding.
static_assert(offsetof(ParameterInfo, title) == 4 && offsetof(ParameterInfo, shortTitle) == 260 &&
              offsetof(ParameterInfo, units) == 516 && offsetof(ParameterInfo, stepCount) == 772 &&
              offsetof(ParameterInfo, defaultNormalizedValue) == 776 && offsetof(ParameterInfo, unitId) == 784 &&
              offsetof(ParameterInfo, flags) == 788);

// Slots start at 5 because initialize and terminate of IPluginBase take 3 and 4.
class IEditController : public IPluginBase {
public:
    virtual int32_t restoreComponentState(IHostStream* stream) = 0;                        // 5
    virtual int32_t restoreState(IHostStream* stream) = 0;                                 // 6
    virtual int32_t storeState(IHostStream* stream) = 0;                                   // 7
    virtual int32_t countParameters() = 0;                                                 // 8
    virtual int32_t describeParameter(int32_t index, ParameterInfo* info) = 0;             // 9
    // String128 as a parameter is just a pointer, so no size reaches the callee; it must keep to
    // 128 units including the terminator.
    virtual int32_t parameterValueToText(ParamID id, double normalizedValue, String128 text) = 0; // 10
    // The value comes back through the pointer, which leaves the return value free to report text
    // that cannot be converted.
    virtual int32_t parameterTextToValue(ParamID id, const char16_t* text, double* normalizedValue) = 0; // 11
    virtual double normalizedToPlain(ParamID id, double normalizedValue) = 0;             // 12
    virtual double plainToNormalized(ParamID id, double plainValue) = 0;                  // 13
    virtual double parameterNormalizedValue(ParamID id) = 0;                              // 14
    virtual int32_t setParameterNormalizedValue(ParamID id, double normalizedValue) = 0;  // 15
    virtual int32_t attachComponentHandler(IComponentHandler* handler) = 0;               // 16
    // One reference for the caller, or null.
    virtual IPlugView* createView(const char* name) = 0;                                  // 17

    static const FUID iid;
};

class IEditController2 : public FUnknown {
public:
    virtual int32_t selectKnobMode(int32_t mode) = 0; // 3
    virtual int32_t openHelp(bool onlyCheck) = 0;     // 4
    virtual int32_t openAboutBox(bool onlyCheck) = 0; // 5

    static const FUID iid;
};

class IEditControllerHostEditing : public FUnknown {
public:
    virtual int32_t hostBeginsEdit(ParamID id) = 0; // 3
    virtual int32_t hostEndsEdit(ParamID id) = 0;   // 4

    static const FUID iid;
};

class IMidiMapping : public FUnknown {
public:
    virtual int32_t midiControllerAssignment(int32_t busIndex, int16_t channel, int16_t controller,
                                             ParamID* id) = 0; // 3

    static const FUID iid; // chosen by us
};

class IAutomationState : public FUnknown {
public:
    virtual int32_t setAutomationState(int32_t state) = 0; // 3

    static const FUID iid; // chosen by us
};

} // namespace LYR3
