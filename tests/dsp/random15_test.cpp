// The 15-bit random source: its range, its reproducible sequence and an injected one.
#include <gtest/gtest.h>

#include <vector>

#include "framework/dsp/random15.h"

namespace Corvane::Lyr::DSP {
namespace {

TEST(Random15, CoversFifteenBitsUniformly)
{
    Random15 r;
    std::vector<int> quarters(4);
    uint32_t low = Random15::kMax, high = 0;
    for (int i = 0; i < 100000; ++i) {
        const uint32_t v = r.next();
        ASSERT_LE(v, Random15::kMax);
        low = std::min(low, v);
        high = std::max(high, v);
        ++quarters[v / 8192];
    }
    EXPECT_EQ(low, 0u);
    EXPECT_EQ(high, 32767u);
    for (int q : quarters)
        EXPECT_NEAR(q, 25000, 600);
}

// Seed 1 gives the classic sequence; the same seed gives the same values again.
TEST(Random15, RepeatsFromItsSeed)
{
    Random15 a;
    for (uint32_t expected : {16838u, 5758u, 10113u, 17515u, 31051u})
        EXPECT_EQ(a.next(), expected);
    Random15 b(99), c(99);
    for (int i = 0; i < 100; ++i)
        ASSERT_EQ(b.next(), c.next());
    b.seed(1);
    EXPECT_EQ(b.next(), 16838u);
}

TEST(Random15, InjectedDrawsAreKeptToFifteenBits)
{
    Random15 r;
    uint32_t calls = 0;
    r.inject([](void* c) { return 0x12345u + (*static_cast<uint32_t*>(c))++; }, &calls);
    EXPECT_EQ(r.next(), 0x12345u & 0x7fff);
    EXPECT_EQ(r.next(), 0x12346u & 0x7fff);
    EXPECT_EQ(calls, 2u);
    r.inject(nullptr, nullptr);
    EXPECT_EQ(r.next(), 16838u);
}

} // namespace
} // namespace Corvane::Lyr::DSP
