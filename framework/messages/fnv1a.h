#pragma once
// 64-bit FNV-1a over bytes: xor each byte in, then multiply.
#include <cstdint>
#include <string_view>

namespace LYR3 {

constexpr uint64_t kFnv1aOffsetBasis = 0xcbf29ce484222325ull;
constexpr uint64_t kFnv1aPrime = 0x100000001b3ull;

constexpr uint64_t fnv1a64(std::string_view bytes)
{
    uint64_t h = kFnv1aOffsetBasis;
    for (char c : bytes) {
        h ^= static_cast<uint8_t>(c);
        h *= kFnv1aPrime;
    }
    return h;
}

} // namespace LYR3
