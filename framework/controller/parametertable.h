#pragma once
// An effect's host parameters as data: one declaration per parameter (texts, role,
// default, unit and form), added to the container in table order, which is the order the
// host enumerates. Every controller declares its parameters through this one table type.
//
//   constexpr ParameterDeclaration kParameters[] = {
//       {kMixId, "Mix", "Mix", "%", 1.0, kPercent},
//       {kBypassId, "Bypass", "", "", 0.0, kOffOn, ParameterRole::Bypass},
//   };
//   declareParameters(*container, kParameters);
#include <cstdint>
#include <span>
#include <utility>

#include "framework/controller/parametercontainer.h"
#include "framework/interfaces/iunitinfo.h"

namespace LYR3::Controller {

// The flags a declared parameter starts with.
enum class ParameterRole {
    Automatable, // flag 0x1
    Bypass,      // flags 0x10000 and 0x1
    ReadOnly,    // flag 0x2: set by what the effect reports or loads, never automated
};

// The builder that gives a declared parameter its form (Parameter's make... builders);
// each sets the value to the declared default.
struct ParameterForm {
    enum class Kind : uint8_t { Range, List, OnOff, Stepped };

    Kind kind = Kind::Range;
    double minimum = 0.0;  // Range
    double maximum = 1.0;  // Range
    int32_t precision = 0; // Range: decimals shown
    int32_t count = 0;     // Stepped
    int32_t offset = 0;    // Stepped
    bool listFlag = false; // Stepped: flag 0x8 too, so hosts offer it as a choice
    std::span<const char* const> texts{}; // List: the entries
    const char* offText = nullptr;        // OnOff
    const char* onText = nullptr;         // OnOff
};

constexpr ParameterForm rangeForm(double minimum, double maximum, int32_t precision)
{
    return {.kind = ParameterForm::Kind::Range, .minimum = minimum, .maximum = maximum, .precision = precision};
}
// The texts must outlive the table: give a static array.
constexpr ParameterForm listForm(std::span<const char* const> texts)
{
    return {.kind = ParameterForm::Kind::List, .texts = texts};
}
constexpr ParameterForm onOffForm(const char* offText, const char* onText)
{
    return {.kind = ParameterForm::Kind::OnOff, .offText = offText, .onText = onText};
}
constexpr ParameterForm steppedForm(int32_t count, int32_t offset, bool listFlag = false)
{
    return {.kind = ParameterForm::Kind::Stepped, .count = count, .offset = offset, .listFlag = listFlag};
}

// The forms most parameters share.
inline constexpr ParameterForm kPercent = rangeForm(0, 100, 0);
inline constexpr ParameterForm kOffOn = onOffForm("off", "on");
inline constexpr ParameterForm kMonoStereo = onOffForm("Mono", "Stereo");

// Conversions that replace those of the form, for a parameter whose texts or plain
// values follow a mapping of its own; an empty entry keeps the form's.
struct ParameterConversions {
    double (*toPlain)(double normalized) = nullptr;
    double (*toNormalized)(double plain) = nullptr;
    int32_t (*toString)(double normalized, String128& text) = nullptr;
    int32_t (*fromString)(const char16_t* text, double& normalized) = nullptr;
};

struct ParameterDeclaration {
    ParamID id;
    const char* title;
    const char* shortTitle; // "" sets none
    const char* units;      // "" sets none
    double defaultValue;    // normalized
    ParameterForm form;
    ParameterRole role = ParameterRole::Automatable;
    int32_t unitId = kRootUnitId;
    const ParameterConversions* conversions = nullptr;
};

using ParameterTable = std::span<const ParameterDeclaration>;

// The declared parameter, not yet in a container: texts, role flags, unit and default,
// then its form (value at the default), then its own conversions.
Parameter declareParameter(const ParameterDeclaration& declaration);

// Adds every declared parameter in table order. prepare(parameter) runs on each before
// it goes into the container, so listeners attached there come ahead of the
// container's own.
template <class Prepare>
void declareParameters(ParameterContainer& container, ParameterTable table, Prepare&& prepare)
{
    for (const ParameterDeclaration& declaration : table) {
        Parameter p = declareParameter(declaration);
        prepare(p);
        container.addParameter(std::move(p));
    }
}

inline void declareParameters(ParameterContainer& container, ParameterTable table)
{
    declareParameters(container, table, [](Parameter&) {});
}

} // namespace LYR3::Controller
