/*
 * Turns bytes into Base64 text and back, three bytes against four characters at a time, through a
 * 24-bit group. Both directions rest on one alphabet, which the decoder reads through a reverse
 * table built at compile time.
 */
#include "lyrgui/uidescription/detail/base64.h"

#include <array>

namespace LYRGUI::Detail {
namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Indexed by every byte value, so that no input reads outside it.
constexpr std::array<uint8_t, 256> makeDecodeTable()
{
    // Zero-filled first, so a byte outside the alphabet looks up as 0, just as 'A' does.
    std::array<uint8_t, 256> table{};
    for (uint8_t i = 0; i < 64; ++i)
        table[static_cast<uint8_t>(kAlphabet[i])] = i;
    return table;
}
constexpr auto kDecode = makeDecodeTable();

} // namespace

std::string base64Encode(const void* bytes, size_t count)
{
    const auto* in = static_cast<const uint8_t*>(bytes);
    std::string text;
    text.reserve((count + 2) / 3 * 4);
    for (size_t i = 0; i < count; i += 3) {
        const size_t n = count - i < 3 ? count - i : 3;
        // Missing bytes count as zero bits: the single byte 0x4D gives the group 0x4D0000, indices
        // 19 and 16, and so "TQ==".
        const uint32_t group = (uint32_t(in[i]) << 16) | (n > 1 ? uint32_t(in[i + 1]) << 8 : 0) |
                               (n > 2 ? uint32_t(in[i + 2]) : 0);
        text += kAlphabet[(group >> 18) & 63];
        text += kAlphabet[(group >> 12) & 63];
        text += n > 1 ? kAlphabet[(group >> 6) & 63] : '=';
        text += n > 2 ? kAlphabet[group & 63] : '=';
    }
    return text;
}

std::vector<uint8_t> base64Decode(std::string_view text)
{
    std::vector<uint8_t> bytes;
    bytes.reserve((text.size() + 3) / 4 * 3);
    for (size_t i = 0; i < text.size(); i += 4) {
        char group[4] = {'=', '=', '=', '='};
        for (size_t k = 0; k < 4 && i + k < text.size(); ++k)
            group[k] = text[i + k];
        uint32_t value = 0;
        for (const char c : group)
            value = (value << 6) | (c == '=' ? 0 : kDecode[static_cast<uint8_t>(c)]);
        const bool last = i + 4 >= text.size();
        // Padding shortens the last group only: "TQ" is filled up to "TQ==" and keeps one byte,
        // 0x4D. An '=' in an earlier group is zero bits, and that group still yields three bytes.
        const size_t keep = !last ? 3 : group[2] == '=' ? 1 : group[3] == '=' ? 2 : 3;
        bytes.push_back(static_cast<uint8_t>(value >> 16));
        if (keep > 1)
            bytes.push_back(static_cast<uint8_t>(value >> 8));
        if (keep > 2)
            bytes.push_back(static_cast<uint8_t>(value));
    }
    return bytes;
}

} // namespace LYRGUI::Detail
