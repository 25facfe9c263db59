#pragma once
// Scale factors carried in bitmap names: "knob#2x.png" and "knob_1.5x.png" are the
// 2x and 1.5x versions of "knob".
#include <optional>
#include <string>
#include <string_view>

namespace LYRGUI::Detail {

// The number between the last separator before the last "x." and that 'x'; none
// when there is no such number or it is not above 0.
std::optional<double> scaleFactorFromFileName(std::string_view name,
                                              std::string_view separators = "#_");
// For a name ending in 'x', the text before its last '#', else before its last '_';
// otherwise, and without either, the empty text.
std::string baseNameOfScaledName(std::string_view name);

} // namespace LYRGUI::Detail
