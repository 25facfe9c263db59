// NaN or infinite input reaches the filters and delays that carry signal from block to
// block; once finite input returns, every effect is finite and within its gain again
// within a block or two, and still sounds.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "tests/stability/effectrun.h"

namespace Corvane::Lyr::Testing {
namespace {

constexpr double kRate = 44100.0;
constexpr int kWarmBlocks = 8;
constexpr int kPoisonBlock = kWarmBlocks;
constexpr int kBlocks = kWarmBlocks + 1 + int(kRate) / EffectRun::kBlock; // a second after it

struct Poison {
    const char* name;
    double value;
    bool wholeBlock; // else one sample in the middle of the block
};

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();
const Poison kPoisons[] = {
    {"NaN block", kNaN, true}, {"+inf block", kInf, true}, {"-inf block", -kInf, true},
    {"one NaN", kNaN, false},  {"one +inf", kInf, false},
};

// The largest output magnitude of every block, the poison (if any) fed in its block.
// None when the effect does not take the channel count.
std::vector<double> blockPeaks(const EffectClass& effect, int32_t sampleSize, int32_t channels,
                               const std::vector<std::pair<uint32_t, double>>& values, const Poison* poison)
{
    EffectRun run(effect, sampleSize, kRate, channels);
    std::vector<double> peaks;
    if (!run.ready())
        return peaks;
    run.setNext(values);
    WhiteNoise noise(5);
    const int64_t poisonStart = int64_t(kPoisonBlock) * EffectRun::kBlock;
    const int64_t poisonEnd = poisonStart + EffectRun::kBlock;
    for (int k = 0; k < kBlocks; ++k)
        peaks.push_back(run.process(EffectRun::kBlock, [&](int32_t, int64_t t) {
            const double x = noise.next();
            if (!poison || t < poisonStart || t >= poisonEnd)
                return x;
            return poison->wholeBlock || t == poisonStart + EffectRun::kBlock / 2 ? poison->value : x;
        }));
    return peaks;
}

using Values = std::vector<std::pair<uint32_t, double>>;

// Every poison in turn against the same run without it, for one setting and layout.
void checkRecovery(const EffectClass& effect, const std::string& settingName, const Values& values,
                   int32_t channels, int32_t sampleSize)
{
    const double bound = WhiteNoise(0).amplitude() * std::pow(10.0, effect.largestGainDb / 20.0);
    const std::vector<double> clean = blockPeaks(effect, sampleSize, channels, values, nullptr);
    if (clean.empty() && channels != 2)
        return;
    double cleanTail = 0.0;
    for (int k = kPoisonBlock + 2; k < int(clean.size()); ++k)
        cleanTail = std::max(cleanTail, clean[k]);
    for (const Poison& poison : kPoisons) {
        const std::vector<double> peaks = blockPeaks(effect, sampleSize, channels, values, &poison);
        ASSERT_EQ(peaks.size(), size_t(kBlocks));
        const std::string where = std::string(effect.name) + ", " + settingName + ", " +
                                  (sampleSize == LYR3::kSample64 ? "double" : "float") + ", " +
                                  std::to_string(channels) + " channels, " + poison.name;
        // The block after the poisoned one may still carry it (a held sample).
        double tail = 0.0;
        for (int k = kPoisonBlock + 2; k < kBlocks; ++k) {
            ASSERT_TRUE(std::isfinite(peaks[k])) << where << ": block " << k - kPoisonBlock << " after";
            ASSERT_LT(peaks[k], bound) << where << ": block " << k - kPoisonBlock << " after";
            tail = std::max(tail, peaks[k]);
        }
        // Restarted, not silenced for good.
        if (cleanTail > 1e-6)
            EXPECT_GT(tail, 0.01 * cleanTail) << where;
    }
}

class Poisoned : public ::testing::TestWithParam<EffectClass> {};

TEST_P(Poisoned, FiniteInputBringsFiniteOutputBackWithinTwoBlocks)
{
    const EffectClass& effect = GetParam();
    Values ones;
    for (const HostParameter& p : hostParameters(effect))
        ones.emplace_back(p.id, isBypass(p) ? 0.0 : 1.0);
    for (const auto& [settingName, values] : {std::pair<std::string, Values>{"defaults", {}}, {"all 1", ones}})
        for (int32_t channels : {1, 2, 6})
            for (int32_t sampleSize : {LYR3::kSample32, LYR3::kSample64})
                checkRecovery(effect, settingName, values, channels, sampleSize);
}

INSTANTIATE_TEST_SUITE_P(AllEffects, Poisoned, ::testing::ValuesIn(effectClasses()), effectName);

} // namespace
} // namespace Corvane::Lyr::Testing
