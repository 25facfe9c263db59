#pragma once
// A seed from the system's random device; a fixed one where the device fails, so a
// missing entropy source never stops the effect or its editor.
#include <cstdint>
#include <random>

namespace Corvane::Lyr::Brisano {

inline uint32_t randomDeviceSeed()
{
    try {
        std::random_device device;
        return device();
    } catch (...) {
        return std::mt19937::default_seed;
    }
}

} // namespace Corvane::Lyr::Brisano
