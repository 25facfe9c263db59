#pragma once
// Base64 of RFC 4648 with '=' padding and no line breaks. The decoder reports no
// errors: characters outside the alphabet decode as 0.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace LYRGUI::Detail {

std::string base64Encode(const void* bytes, size_t count);
// Three bytes per group of four characters; a short last group is completed with
// '=' and keeps one byte when its third character is '=', two when only its fourth is.
std::vector<uint8_t> base64Decode(std::string_view text);

} // namespace LYRGUI::Detail
