// Every effect's output pinned to the bit: a hash of every rendered sample, with parameters
// gliding or steady, in blocks of varied length, both sample types, for a table of runs.
// Work that only makes an effect cheaper must leave these hashes as they are; a change of
// sound updates them on purpose. Native only: the C runtime's maths functions under
// Windows may differ in the last bits.
#include <gtest/gtest.h>

#include <cinttypes>
#include <cstdio>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "tests/stability/effectrun.h"

namespace Corvane::Lyr::Testing {
namespace {

// Steady sets the parameters once and leaves them. Gliding also sends new values during the
// blocks, and Hostile does the same while replacing some of the noise samples with extreme ones.
enum class Motion { Steady, Gliding, Hostile };
using Values = std::vector<std::pair<uint32_t, double>>;
// Compared directly with parameter ids, so it means "nothing pinned" only as long as no effect
// uses this id itself.
constexpr uint32_t kNone = 0xffffffffu;

// One row of the table. The seed feeds both the parameter engine and the noise, so a row describes
// its whole input, and the same input is rendered once as float and once as double.
struct HashedRun {
    const char* effect;
    int32_t channels;
    Motion motion;
    uint32_t seed;
    double level; // of the white noise
    uint32_t pinnedId; // a parameter held at pinnedValue all along (kNone: none)
    double pinnedValue;
    uint64_t hash32;
    uint64_t hash64;
};

// The ten lengths add up to 973 samples and the 120 blocks go through them 12 times, which makes
// 11676 samples per channel. Changing a length or the block count changes the input and so every
// hash.
constexpr int32_t kBlockLengths[] = {1, 8, 13, 256, 64, 7, 512, 3, 100, 9};
constexpr int kBlocks = 120;

// Takes the hash so far and returns it extended, so calls can be chained over channels and blocks.
// It works on the bytes in memory: 0.0 and -0.0 give different hashes, and so do two NaNs with
// different bits. The multiplication wraps modulo 2^64, which is well defined for unsigned types.
uint64_t fnv1a(uint64_t h, const void* data, size_t bytes)
{
    const auto* p = static_cast<const unsigned char*>(data);
    for (size_t i = 0; i < bytes; ++i) {
        h ^= p[i];
        h *= 0x100000001b3ull;
    }
    return h;
}

// Hostile input: now and then a sample far beyond full scale, infinite or not a number.
double hostile(std::minstd_rand& engine, double x)
{
    // Four of the 97 remainders replace the sample, about 4 in 100. Each call takes one draw from
    // the engine that also moves the parameters, even when x comes back unchanged, so adding or
    // dropping a call shifts all later parameter moves.
    switch (engine() % 97) {
    case 0: return 300.0;
    case 1: return -1e6;
    case 2: return std::numeric_limits<double>::infinity();
    case 3: return std::numeric_limits<double>::quiet_NaN();
    default: return x;
    }
}

// Parameters every run holds at a value: Brisano's random step deviations (each new kernel
// takes its seed from the device) at none.
bool heldAtZero(const EffectClass& effect, uint32_t id)
{
    // These two are left out of the starting values and of the moves alike; if either place forgot
    // them, the hash would differ from one kernel to the next.
    return std::strcmp(effect.name, "Brisano") == 0 && (id == 270 || id == 271);
}

// Renders one row from a new effect instance and hashes its output. It returns 0 when the effect
// does not get ready; no row holds 0, so this shows up as a mismatch. The hash depends on the
// order of the engine's draws, so a reordered or additional draw changes it even if the effect
// renders as before.
uint64_t outputHash(const EffectClass& effect, const HashedRun& run, int32_t sampleSize)
{
    EffectRun r(effect, sampleSize, 48000.0, run.channels);
    if (!r.ready())
        return 0;
    std::minstd_rand engine(run.seed);
    // One draw mapped to 0..1 with both ends included: the engine's smallest number gives 0.0 and
    // its largest 1.0. The engine's sequence is fixed by the C++ standard, while the results of
    // the library's distributions are not.
    auto uniform = [&] { return double(engine() - engine.min()) / double(engine.max() - engine.min()); };
    const std::vector<HostParameter> parameters = hostParameters(effect);
    // Steady runs take one set of values at the start; the others get new ones all along.
    Values start;
    // Only parameters that reach the last branch take a draw. Pinning one therefore also shifts
    // the values of those listed after it, so a pinned row is not the unpinned row of the same
    // seed with one value replaced.
    for (const HostParameter& p : parameters)
        start.emplace_back(p.id, isBypass(p) || heldAtZero(effect, p.id) ? 0.0
                                 : p.id == run.pinnedId               ? run.pinnedValue
                                                                      : uniform());
    r.setNext(start);
    WhiteNoise noise(run.seed, run.level);
    // Carried through all blocks, so one differing bit anywhere in the output changes the result.
    uint64_t h = 0xcbf29ce484222325ull;
    const bool wide = sampleSize == LYR3::kSample64;
    for (int k = 0; k < kBlocks; ++k) {
        const int32_t n = kBlockLengths[k % std::size(kBlockLengths)];
        // Returns before any draw in a Steady run, whose engine is then used for the starting
        // values only.
        const auto before = [&](LYR3::Host::ProcessBlock& block) {
            if (run.motion == Motion::Steady)
                return;
            for (const HostParameter& p : parameters) {
                // Bypass goes on in blocks 20, 60 and 100 and off again ten blocks later. All of
                // these have length 1, so offset 0 is the only one possible, and each bypassed
                // stretch covers one full round of the lengths.
                if (isBypass(p)) {
                    // A bypass that comes and goes now and then.
                    if (k % 40 == 20 || k % 40 == 30)
                        block.inputChanges().add(p.id, 0, k % 40 == 20 ? 1.0 : 0.0);
                } else if (p.id != run.pinnedId && !heldAtZero(effect, p.id) && engine() % 3 != 0) {
                    // Reached in about two of three blocks for each free parameter. The remainder
                    // keeps the offset within 0..n-1, so the change falls inside this block even
                    // when n is 1.
                    block.inputChanges().add(p.id, int32_t(engine() % uint32_t(n)), uniform());
                }
            }
        };
        r.process(
            n,
            [&](int32_t, int64_t) {
                const double x = noise.next();
                // The noise advances for hostile samples too, so a replaced sample does not shift
                // the ones after it. Other runs never call hostile() and take no draws from the
                // engine here.
                return run.motion == Motion::Hostile ? hostile(engine, x) : x;
            },
            before);
        // Hashes the n samples of one channel, then those of the next, block by block. With
        // several channels the block lengths thus decide the order of the bytes as well. Only the
        // n rendered samples count, not what lies behind them in the buffer.
        for (int32_t c = 0; c < run.channels; ++c) {
            if (wide)
                h = fnv1a(h, r.block().output64(c), sizeof(double) * size_t(n));
            else
                h = fnv1a(h, r.block().output32(c), sizeof(float) * size_t(n));
        }
    }
    return h;
}

// An unknown name is recorded as a failure without ending the test, so the remaining rows still
// run. The fallback is static because the caller keeps the returned reference.
const EffectClass& effectNamed(const char* name)
{
    for (const EffectClass& e : effectClasses())
        if (std::strcmp(e.name, name) == 0)
            return e;
    static const EffectClass none{};
    ADD_FAILURE() << "no effect " << name;
    return none;
}

// The first hash belongs to float, the second to double. Within one effect every row has its own
// seed, and a new row needs an unused one: the failure line shows effect, channels and seed, but
// not motion, level or pin.
const HashedRun kRuns[] = {
    // clang-format off
    {"Quarnel", 2, Motion::Gliding, 1, 0.5, kNone, 0.0, 0xafebfad2ee459776ull, 0xf648ae7e68593e8dull},
    {"Quarnel", 2, Motion::Gliding, 2, 0.9, kNone, 0.0, 0x4dfc377277a71b20ull, 0x0b80bf4f274047b5ull},
    {"Quarnel", 1, Motion::Gliding, 3, 0.5, kNone, 0.0, 0xabe72633d4983a22ull, 0xed4a6646cd6e7e42ull},
    {"Quarnel", 6, Motion::Gliding, 4, 0.5, kNone, 0.0, 0x7d9ccb1b03d4f7e2ull, 0x5714bf9573e0887eull},
    {"Quarnel", 2, Motion::Gliding, 5, 0.5, 0, 0.1, 0x2d39a5716b151a0eull, 0x188fde19585b58d7ull},
    {"Quarnel", 2, Motion::Gliding, 6, 0.5, 0, 0.3, 0x67001744b036c813ull, 0xe208bdd16c6957a6ull},
    {"Quarnel", 2, Motion::Gliding, 7, 0.5, 0, 0.6, 0xae3de1d86f121535ull, 0x0bbdcfe86a733e6cull},
    {"Quarnel", 4, Motion::Gliding, 8, 0.5, 0, 0.9, 0x20ba780fa1510c39ull, 0xd8c6cf1a7f773e2dull},
    {"Quarnel", 2, Motion::Steady, 9, 0.5, 0, 0.1, 0x055e3cd84340863aull, 0x866e5dadf4bacc6eull},
    {"Quarnel", 2, Motion::Steady, 10, 0.5, 0, 0.3, 0xb200df582996cfc4ull, 0xa704997069de94d9ull},
    {"Quarnel", 5, Motion::Steady, 11, 0.5, 0, 0.6, 0x75bd0fcf741b8b43ull, 0x8e775873829c4141ull},
    {"Quarnel", 2, Motion::Steady, 12, 0.5, 0, 0.9, 0x11d0b6adcea53f9dull, 0x9098194d90a10775ull},
    {"Quarnel", 2, Motion::Hostile, 13, 0.5, kNone, 0.0, 0xa43e0140a4c27e2full, 0xfb0e4d7e0d7583baull},
    {"Quarnel", 3, Motion::Hostile, 14, 200.0, kNone, 0.0, 0x1a5d074c878b0f5dull, 0xb259c886d1665066ull},
    {"Halvix", 2, Motion::Gliding, 1, 0.5, kNone, 0.0, 0xb43ec4ad1088e1daull, 0xfcb0c76915f723c4ull},
    {"Halvix", 2, Motion::Gliding, 2, 0.9, kNone, 0.0, 0xf858d184214cc917ull, 0xe943c3bfb946737aull},
    {"Halvix", 2, Motion::Gliding, 3, 0.5, 10, 1.0, 0x94ddc58067281293ull, 0x4654f0b854557bccull},
    {"Halvix", 2, Motion::Steady, 4, 0.5, kNone, 0.0, 0x6ecf45e9f2e7dc0dull, 0x5b8cbf0867270cdfull},
    {"Halvix", 2, Motion::Steady, 5, 0.7, 10, 1.0, 0x72b81031afec0a3cull, 0x150860e28099bdbcull},
    {"Halvix", 2, Motion::Steady, 6, 0.7, kNone, 0.0, 0xa721afcfee281b7bull, 0x9f774738f893d414ull},
    {"Dravik", 2, Motion::Gliding, 1, 0.5, kNone, 0.0, 0x24ebb3b79eb116a2ull, 0x65eeb320e0d1d11bull},
    {"Dravik", 2, Motion::Steady, 2, 0.5, kNone, 0.0, 0x8c4e2a66178d9e78ull, 0xda5e052ae0172334ull},
    {"Pemmet", 2, Motion::Gliding, 1, 0.5, kNone, 0.0, 0x88b402a51e65b1ebull, 0x9e384daeab8a9266ull},
    {"Pemmet", 2, Motion::Steady, 2, 0.5, kNone, 0.0, 0x06396d0ae7997b40ull, 0x6a9e4ea1beeeb5f9ull},
    {"Sulvadra", 2, Motion::Gliding, 1, 0.5, kNone, 0.0, 0xbd873523faf5405bull, 0xc7c9cbe33468d3e4ull},
    {"Sulvadra", 2, Motion::Steady, 2, 0.5, kNone, 0.0, 0x8e93699f72dba874ull, 0x79f52fbe3c786406ull},
    {"Fennoch", 2, Motion::Gliding, 1, 0.5, kNone, 0.0, 0xe2650bcf249a3a55ull, 0x3fd2eb61bdb043ceull},
    {"Fennoch", 2, Motion::Steady, 2, 0.5, kNone, 0.0, 0xfb6ac4fad5fc05deull, 0x313e9b71dbef0c1full},
    {"Tarrow", 2, Motion::Gliding, 1, 0.5, kNone, 0.0, 0x085bd58b0cd471e3ull, 0xaa8b20da8b3ce19bull},
    {"Tarrow", 2, Motion::Steady, 2, 0.5, kNone, 0.0, 0x9853311973d9ea21ull, 0x4d8271b708f0c089ull},
    {"Brisano", 2, Motion::Gliding, 1, 0.5, kNone, 0.0, 0xc703d28784888626ull, 0xaae2925749f9795full},
    {"Brisano", 2, Motion::Steady, 2, 0.5, kNone, 0.0, 0x74b418bc59bf024bull, 0x0187070b4f8de48bull},
    {"Wexmoor", 2, Motion::Gliding, 1, 0.5, kNone, 0.0, 0x9b1e132a084ef146ull, 0x447c0acb0daa0ab7ull},
    {"Wexmoor", 2, Motion::Steady, 2, 0.5, kNone, 0.0, 0x4d17e8e0a6b5a4a8ull, 0xb0029658454c2f7cull},
    // clang-format on
};

TEST(OutputHash, EveryRunRendersTheSameBits)
{
#ifdef _WIN32
    // Returns from the test at this point, so the loop below does not run on Windows.
    GTEST_SKIP() << "pinned to the native C runtime's maths";
#endif
    for (const HashedRun& run : kRuns) {
        const EffectClass& effect = effectNamed(run.effect);
        const uint64_t h32 = outputHash(effect, run, LYR3::kSample32);
        const uint64_t h64 = outputHash(effect, run, LYR3::kSample64);
        char line[160];
        // Carries both hashes in the table's order and notation, so an intended change of sound
        // can be copied into the row. The padding to 16 digits keeps leading zeros, as in
        // 0x085b....
        std::snprintf(line, sizeof line, "{\"%s\", %d, seed %u: 0x%016" PRIx64 "ull, 0x%016" PRIx64 "ull}", run.effect,
                      run.channels, run.seed, h32, h64);
        // Neither check ends the test, so one run reports every row that changed.
        EXPECT_EQ(h32, run.hash32) << line;
        EXPECT_EQ(h64, run.hash64) << line;
    }
}

} // namespace
} // namespace Corvane::Lyr::Testing
