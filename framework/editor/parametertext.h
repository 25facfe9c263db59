#pragma once
// A parameter's own texts as the editor's text controls take them: value to UTF-8 for
// displays, typed UTF-8 to a value for text edits.
#include <cstddef>
#include <string_view>

#include "framework/controller/parameter.h"

namespace LYR3::UI {

// The parameter's text of a normalized value, at most capacity - 1 bytes and cut at a
// code-point boundary, zero-terminated. False (buffer left zeroed) without a conversion
// or when it fails.
bool valueTextOfParameter(const Controller::Parameter& parameter, double normalized, char* buffer,
                          size_t capacity);

// The normalized value of a typed text (cut to 127 UTF-16 units, never inside a
// surrogate pair); the parameter's current value when it has no conversion or refuses
// the text.
double valueOfParameterText(const Controller::Parameter& parameter, std::string_view utf8);

} // namespace LYR3::UI
