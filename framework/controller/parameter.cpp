#include "framework/controller/parameter.h"

#include <cmath>
#include <cstring>
#include <memory>
#include <utility>

#include "framework/base/funknown.h"
#include "framework/base/textconvert.h"
#include "framework/base/textfield.h"
#include "framework/controller/parameterconversions.h"

namespace LYR3::Controller {

namespace {

// Fills a whole field, so a shorter text leaves no bytes of an earlier one behind the
// terminator (the host receives the record byte for byte).
void setField(String128& field, StringView utf8) {
    String128 fresh{};
    if (copyToString128(utf8, fresh))
        std::memcpy(field, fresh, sizeof fresh);
}

std::string fieldText(const String128& field) {
    return utf16ToUtf8(field, kString128Units).value_or(std::string());
}

std::shared_ptr<const std::u16string> shared16(StringView utf8) {
    return std::make_shared<const std::u16string>(utf8ToUtf16(utf8).value_or(std::u16string()));
}

} // namespace

Parameter::Parameter() {
    std::memset(&info_, 0, sizeof info_);
}

Parameter::Parameter(Parameter&& other) noexcept
    : toString_(std::move(other.toString_)),
      fromString_(std::move(other.fromString_)),
      value_(other.value_),
      editing_(false),
      listeners_(std::move(other.listeners_)),
      toPlain_(std::move(other.toPlain_)),
      toNormalized_(std::move(other.toNormalized_)) {
    std::memcpy(&info_, &other.info_, sizeof info_);
}

Parameter& Parameter::operator=(Parameter&& other) noexcept {
    if (this != &other) {
        toString_ = std::move(other.toString_);
        fromString_ = std::move(other.fromString_);
        std::memcpy(&info_, &other.info_, sizeof info_);
        value_ = other.value_;
        editing_ = false;
        listeners_ = std::move(other.listeners_);
        toPlain_ = std::move(other.toPlain_);
        toNormalized_ = std::move(other.toNormalized_);
    }
    return *this;
}

Parameter::~Parameter() = default;

Parameter& Parameter::setId(ParamID id) {
    info_.id = id;
    notify(&IParameterListener::onInfoChanged);
    return *this;
}

Parameter& Parameter::setTitle(StringView utf8) {
    setField(info_.title, utf8);
    return *this;
}

Parameter& Parameter::setShortTitle(StringView utf8) {
    setField(info_.shortTitle, utf8);
    return *this;
}

Parameter& Parameter::setUnits(StringView utf8) {
    setField(info_.units, utf8);
    return *this;
}

std::string Parameter::title() const { return fieldText(info_.title); }
std::string Parameter::shortTitle() const { return fieldText(info_.shortTitle); }
std::string Parameter::units() const { return fieldText(info_.units); }

Parameter& Parameter::setDefaultNormalizedValue(double value) {
    info_.defaultNormalizedValue = value;
    notify(&IParameterListener::onInfoChanged);
    return *this;
}

Parameter& Parameter::setStepCountValue(int32_t stepCount) {
    info_.stepCount = stepCount;
    notify(&IParameterListener::onInfoChanged);
    return *this;
}

Parameter& Parameter::setUnitId(int32_t unitId) {
    info_.unitId = unitId;
    return *this;
}

void Parameter::setFlag(uint32_t bit, bool on) {
    if (on)
        info_.flags |= bit;
    else
        info_.flags &= ~bit;
    notify(&IParameterListener::onInfoChanged);
}

Parameter& Parameter::setFlagBit0(bool on) {
    setFlag(kCanAutomate, on);
    return *this;
}

Parameter& Parameter::setFlagBit1(bool on) {
    setFlag(kIsReadOnly, on);
    return *this;
}

Parameter& Parameter::setFlagBit3(bool on) {
    setFlag(kIsList, on);
    return *this;
}

Parameter& Parameter::setFlagBit16(bool on) {
    setFlag(kIsBypass, on);
    return *this;
}

int32_t Parameter::setNormalizedValue(double x) {
    if (flagBit1() || !(std::fabs(x - value_) <= kEpsilon)) {
        value_ = x;
        notify(&IParameterListener::onValueChanged);
    }
    return kResultOk;
}

void Parameter::startEdit() {
    editing_ = true;
    notify(&IParameterListener::onBeginEdit);
}

void Parameter::finishEdit() {
    editing_ = false;
    notify(&IParameterListener::onEndEdit);
}

double Parameter::toPlain(double normalized) const {
    return toPlain_ ? toPlain_(normalized) : normalized;
}

double Parameter::toNormalized(double plain) const {
    return toNormalized_ ? toNormalized_(plain) : plain;
}

int32_t Parameter::toString(double normalized, String128& text) const {
    if (!toString_)
        return kNotImplemented;
    try {
        return toString_(normalized, text);
    } catch (...) {
        return kResultFalse;
    }
}

int32_t Parameter::fromString(const char16_t* text, double& normalized) const {
    if (!fromString_)
        return kNotImplemented;
    try {
        return fromString_(text, normalized);
    } catch (...) {
        return kResultFalse;
    }
}

Parameter& Parameter::setToPlainFunction(ToPlainFunction f) {
    toPlain_ = std::move(f);
    return *this;
}

Parameter& Parameter::setToNormalizedFunction(ToNormalizedFunction f) {
    toNormalized_ = std::move(f);
    return *this;
}

Parameter& Parameter::setToStringFunction(ToStringFunction f) {
    toString_ = std::move(f);
    return *this;
}

Parameter& Parameter::setFromStringFunction(FromStringFunction f) {
    fromString_ = std::move(f);
    return *this;
}

namespace {

void install(Parameter& p, Conversions::Family f) {
    p.setToPlainFunction(std::move(f.toPlain));
    p.setToNormalizedFunction(std::move(f.toNormalized));
    p.setToStringFunction(std::move(f.toString));
    p.setFromStringFunction(std::move(f.fromString));
}

Conversions::SharedTexts sharedTexts(const std::vector<std::string>& texts) {
    auto converted = std::make_shared<std::vector<std::u16string>>();
    converted->reserve(texts.size());
    for (const std::string& t : texts)
        converted->push_back(utf8ToUtf16(t).value_or(std::u16string()));
    return converted;
}

} // namespace

Parameter& Parameter::makeContinuous(double min, double max, int32_t precision) {
    info_.stepCount = 0;
    install(*this, Conversions::continuous(min, max, precision));
    notify(&IParameterListener::onInfoChanged);
    return *this;
}

Parameter& Parameter::makeRange(double min, double max, int32_t precision) {
    makeContinuous(min, max, precision);
    resetToDefault();
    return *this;
}

Parameter& Parameter::makeList(const std::vector<std::string>& texts) {
    info_.stepCount = int32_t(texts.size()) - 1;
    install(*this, Conversions::list(sharedTexts(texts)));
    notify(&IParameterListener::onInfoChanged);
    return *this;
}

Parameter& Parameter::makeStringList(const std::vector<std::string>& texts) {
    makeList(texts);
    resetToDefault();
    setFlagBit3(true);
    return *this;
}

Parameter& Parameter::makeStepped(int32_t count, int32_t offset) {
    info_.stepCount = count - 1;
    install(*this, Conversions::stepped(count, offset));
    resetToDefault();
    notify(&IParameterListener::onInfoChanged);
    return *this;
}

Parameter& Parameter::makeOnOff(StringView offText, StringView onText) {
    info_.stepCount = 1;
    install(*this, Conversions::onOff(shared16(offText), shared16(onText)));
    resetToDefault();
    notify(&IParameterListener::onInfoChanged);
    return *this;
}

Parameter& Parameter::makePowerTaper(const PowerTaper* taper, int32_t precision) {
    if (!taper)
        return *this;
    install(*this, Conversions::powerTaper(taper, precision));
    notify(&IParameterListener::onInfoChanged);
    return *this;
}

} // namespace LYR3::Controller
