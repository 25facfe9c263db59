#pragma once
// 64-bit FNV-1a over a text's bytes: the hash of every name-keyed map of the UI
// description.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace LYRGUI::Detail {

constexpr uint64_t fnv1a64(std::string_view text)
{
    uint64_t hash = 0xcbf29ce484222325ULL;
    for (const char c : text) {
        hash ^= static_cast<uint8_t>(c);
        hash *= 0x100000001b3ULL;
    }
    return hash;
}

struct Fnv1aHash {
    size_t operator()(std::string_view text) const { return static_cast<size_t>(fnv1a64(text)); }
};

// The maps start with this many buckets (and a maximum load factor of 1).
inline constexpr size_t kInitialBucketCount = 8;

} // namespace LYRGUI::Detail
