#pragma once
// The description every effect gives a host parameter before its form (range, list or
// on/off): id, texts, flags and default.
#include "framework/base/stringview.h"
#include "framework/controller/parameter.h"

namespace LYR3::Controller {

enum class ParameterRole {
    Automatable, // flag 0x1
    Bypass,      // flags 0x10000 and 0x1
    ReadOnly,    // flag 0x2: set by what the effect reports or loads, never automated
};

// The role of an effect's ordinary parameter: its Bypass, or automatable.
constexpr ParameterRole roleOf(ParamID id, ParamID bypassId)
{
    return id == bypassId ? ParameterRole::Bypass : ParameterRole::Automatable;
}

// A new parameter with id and title, short title and units (an empty text sets nothing),
// the flags of its role and its default. The builder that gives it its form then sets its
// value to that default.
Parameter makeDescribedParameter(ParamID id, StringView title, StringView shortTitle, StringView units,
                                 double defaultValue, ParameterRole role = ParameterRole::Automatable);

} // namespace LYR3::Controller
