// A host reuses its process-data record from block to block, silence flags included:
// every effect assigns the output flags of what it renders instead of leaving the old ones.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "tests/stability/effectrun.h"

namespace Corvane::Lyr::Testing {
namespace {

constexpr int kWarmBlocks = EffectRun::kNotePeriod / EffectRun::kBlock; // the next block starts a note

class SilenceFlags : public ::testing::TestWithParam<EffectClass> {};

TEST_P(SilenceFlags, RenderedSoundClearsStaleFlagsAndSilenceSetsThem)
{
    const EffectClass& effect = GetParam();
    for (int32_t channels : {1, 2, 6}) {
        for (int32_t sampleSize : {LYR3::kSample32, LYR3::kSample64}) {
            const std::string type = std::string(sampleSize == LYR3::kSample64 ? "double" : "float") + ", " +
                                     std::to_string(channels) + " channels";
            const uint64_t allChannels = (uint64_t{1} << channels) - 1;
            EffectRun run(effect, sampleSize, 44100.0, channels);
            if (!run.accepted() && channels != 2)
                continue;
            ASSERT_TRUE(run.ready());
            WhiteNoise noise(3);
            run.run(int64_t(kWarmBlocks) * EffectRun::kBlock, noise);

            // Sound into a record whose output flags still say silent.
            const double peak = run.process(
                EffectRun::kBlock, [&](int32_t, int64_t) { return noise.next(); },
                [](LYR3::Host::ProcessBlock& b) { b.data().outputs[0].silenceFlags = ~uint64_t{0}; });
            ASSERT_GT(peak, 0.0) << effect.name << ", " << type;
            EXPECT_EQ(run.block().outputSilence() & allChannels, 0u) << effect.name << ", " << type;

            // Silent input, flagged so, into a record whose flags say sound.
            for (uint64_t before : {uint64_t{0}, ~uint64_t{0}}) {
                const double quiet = run.process(EffectRun::kBlock, [](int32_t, int64_t) { return 0.0; },
                                                 [&](LYR3::Host::ProcessBlock& b) {
                                                     b.setInputSilence(allChannels);
                                                     b.data().outputs[0].silenceFlags = before;
                                                 });
                const uint64_t after = run.block().outputSilence() & allChannels;
                if (effect.soundsOnSilence) {
                    EXPECT_GT(quiet, 0.0) << effect.name << ", " << type;
                    EXPECT_EQ(after, 0u) << effect.name << ", " << type << ", before " << before;
                } else {
                    EXPECT_EQ(quiet, 0.0) << effect.name << ", " << type;
                    EXPECT_EQ(after, allChannels) << effect.name << ", " << type << ", before " << before;
                }
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(AllEffects, SilenceFlags, ::testing::ValuesIn(effectClasses()), effectName);

} // namespace
} // namespace Corvane::Lyr::Testing
