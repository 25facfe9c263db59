// Every effect under a host that sends whatever it likes (see hostilehost.h), in sessions
// from a fixed generator, so this build (and the Windows one under Wine) meets the same
// sessions as the fuzzer's seeds do, run after run.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

#include "tests/support/alleffects.h"
#include "tests/support/hostilehost.h"

namespace LYR3::Testing {
namespace {

TEST(HostileHost, everyEffectHoldsUpInBothSampleTypes)
{
    std::mt19937 random(20261231);
    for (const EffectClass& effect : effectClasses()) {
        for (int session = 0; session < 200; ++session) {
            std::vector<uint8_t> bytes(32 + random() % 900);
            for (uint8_t& b : bytes)
                b = static_cast<uint8_t>(random());
            // The first byte's sample-type bit: both types in turn.
            bytes[0] = static_cast<uint8_t>((bytes[0] & ~0x10) | (session % 2 ? 0x10 : 0));
            const char* failure = runHostileSession(effect.processor, bytes.data(), bytes.size());
            EXPECT_EQ(failure, nullptr) << effect.name << ", session " << session << ": " << failure;
        }
    }
}

} // namespace
} // namespace LYR3::Testing
