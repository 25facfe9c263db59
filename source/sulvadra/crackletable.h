#pragma once
// The crackle the engine plays: a constant table of signed 8-bit samples, mostly
// silence with short clicks (tools/gen_sulvadra_crackle.py writes crackletable.cpp).
#include <cstdint>

namespace Corvane::Lyr::Sulvadra {

inline constexpr int32_t kCrackleTableSize = 81850;
extern const int8_t kCrackleTable[kCrackleTableSize];

} // namespace Corvane::Lyr::Sulvadra
