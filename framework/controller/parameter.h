#pragma once
// One parameter of an effect as its edit controller sees it: the description the host
// reads, the current normalized value (0 to 1 as the host exchanges it), the edit
// state, four conversion functions and the listeners told of every change.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "framework/base/stringview.h"
#include "framework/controller/parameterlistener.h"
#include "framework/interfaces/ieditcontroller.h"
#include "framework/interfaces/lyr3types.h"

namespace LYR3::Controller {

// Value to text: writes a zero-terminated text into the 128-unit buffer; 0 success,
// 1 failure (the buffer untouched).
using ToStringFunction = std::function<int32_t(double normalized, String128& text)>;
// Text to value: reads a zero-terminated text; 0 success, 1 failure (out untouched).
using FromStringFunction = std::function<int32_t(const char16_t* text, double& normalized)>;
using ToPlainFunction = std::function<double(double normalized)>;
using ToNormalizedFunction = std::function<double(double plain)>;

// The taper record of makePowerTaper, owned by the caller; the fifth double after e is
// not read by the conversions.
struct PowerTaper {
    double a, b, c, d, e, unused, q, r, lo, hi;
};

class Parameter {
public:
    static constexpr uint32_t kCanAutomate = ParameterInfo::kCanAutomate; // 0x1
    static constexpr uint32_t kIsReadOnly = ParameterInfo::kIsReadOnly;   // 0x2
    static constexpr uint32_t kIsList = ParameterInfo::kIsList;           // 0x8
    static constexpr uint32_t kIsBypass = ParameterInfo::kIsBypass;       // 0x10000
    // Values closer than this count as unchanged.
    static constexpr double kEpsilon = 2.220446049250313e-16;

    // All zero: empty texts, id 0, no functions, no listeners.
    Parameter();
    // Carries description, value, functions and listeners; the new object is not editing.
    Parameter(Parameter&& other) noexcept;
    Parameter& operator=(Parameter&& other) noexcept;
    Parameter(const Parameter&) = delete;
    Parameter& operator=(const Parameter&) = delete;
    ~Parameter();

    // Description. Setters answer the parameter so calls chain; the text setters take
    // UTF-8 and leave the field as it was when the text needs 128 units or more.
    Parameter& setId(ParamID id);
    Parameter& setTitle(StringView utf8);
    Parameter& setShortTitle(StringView utf8);
    Parameter& setUnits(StringView utf8);
    // Sets the default; the current value stays.
    Parameter& setDefaultNormalizedValue(double value);
    Parameter& setStepCountValue(int32_t stepCount);
    // The unit the parameter belongs to (0, the root, unless set); tells no listener.
    Parameter& setUnitId(int32_t unitId);
    Parameter& setFlagBit0(bool on);  // automatable
    Parameter& setFlagBit1(bool on);  // read-only
    Parameter& setFlagBit3(bool on);  // list
    Parameter& setFlagBit16(bool on); // bypass

    ParamID id() const { return info_.id; }
    int32_t stepCount() const { return info_.stepCount; }
    double defaultNormalizedValue() const { return info_.defaultNormalizedValue; }
    int32_t unitId() const { return info_.unitId; }
    uint32_t flags() const { return info_.flags; }
    bool flagBit0() const { return (info_.flags & kCanAutomate) != 0; }
    bool flagBit1() const { return (info_.flags & kIsReadOnly) != 0; }
    bool flagBit3() const { return (info_.flags & kIsList) != 0; }
    bool flagBit16() const { return (info_.flags & kIsBypass) != 0; }
    // The 792-byte record the host receives byte for byte.
    const ParameterInfo& info() const { return info_; }
    std::string title() const;
    std::string shortTitle() const;
    std::string units() const;

    // Value and editing.
    double normalizedValue() const { return value_; }
    // Stores x (not limited to 0..1) and tells the listeners when it differs from the
    // current value by more than kEpsilon, or always while read-only. Answers 0.
    int32_t setNormalizedValue(double x);
    // Edits do not nest: the flag is a bool.
    void startEdit();
    void finishEdit();
    bool isEditing() const { return editing_; }

    // Conversions; without a function the value itself.
    double toPlain(double normalized) const;
    double toNormalized(double plain) const;
    bool hasToString() const { return static_cast<bool>(toString_); }
    bool hasFromString() const { return static_cast<bool>(fromString_); }
    // The text functions; 0x80004001 when none is installed. They never throw.
    int32_t toString(double normalized, String128& text) const;
    int32_t fromString(const char16_t* text, double& normalized) const;

    // Replace one stored function; nothing is told.
    Parameter& setToPlainFunction(ToPlainFunction f);
    Parameter& setToNormalizedFunction(ToNormalizedFunction f);
    Parameter& setToStringFunction(ToStringFunction f);
    Parameter& setFromStringFunction(FromStringFunction f);

    // Builders: each installs one conversion family and tells the listeners of the new
    // description. "Set to the default" means setNormalizedValue(default), so set the
    // default before building. They need max > min, count >= 2 and at least two texts.
    Parameter& makeContinuous(double min, double max, int32_t precision);  // value unchanged
    Parameter& makeRange(double min, double max, int32_t precision);       // value set to the default
    Parameter& makeList(const std::vector<std::string>& texts);            // value unchanged
    Parameter& makeStringList(const std::vector<std::string>& texts);      // default, then flag 0x8
    Parameter& makeStepped(int32_t count, int32_t offset);                 // value set to the default
    Parameter& makeOnOff(StringView offText, StringView onText);           // value set to the default
    // Keeps the pointer: the record must outlive the parameter. Step count and value stay.
    Parameter& makePowerTaper(const PowerTaper* taper, int32_t precision);

    // Listeners (not owned). Changes made during a notification wait for its end.
    void addListener(IParameterListener* listener) { listeners_.add(listener); }
    void removeListener(IParameterListener* listener) { listeners_.remove(listener); }
    const ParameterListenerList& listeners() const { return listeners_; }

private:
    void setFlag(uint32_t bit, bool on);
    void notify(ParameterListenerList::Slot slot) { listeners_.notify(slot, *this); }
    void resetToDefault() { setNormalizedValue(info_.defaultNormalizedValue); }

    ToStringFunction toString_;
    FromStringFunction fromString_;
    ParameterInfo info_;
    double value_ = 0.0;
    bool editing_ = false;
    ParameterListenerList listeners_;
    ToPlainFunction toPlain_;
    ToNormalizedFunction toNormalized_;
};

} // namespace LYR3::Controller
