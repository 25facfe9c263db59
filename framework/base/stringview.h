#pragma once
// A UTF-8 text view: pointer and byte count, no terminator needed.
#include <string_view>

namespace LYR3 {
using StringView = std::string_view;
} // namespace LYR3
