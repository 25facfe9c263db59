#include "framework/processor/parameterhandover.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <thread>

#include "framework/processor/processentry.h"
#include "tests/support/toyeffect.h"
#include "tools/hostobjects/processblock.h"

using Corvane::Lyr::Toy::Effect;
using Corvane::Lyr::Toy::kBypass;
using Corvane::Lyr::Toy::kGain;
using LYR3::ParameterValueMap;
using LYR3::Processor::ParameterHandOver;
using LYR3::Processor::PublishedParameters;

TEST(ParameterHandOver, UnappliedValuesLastUntilTheAudioThreadParksTheirMap)
{
    ParameterHandOver h;
    EXPECT_EQ(h.unapplied(), nullptr);
    h.publish({{1, 0.1}});
    ASSERT_NE(h.unapplied(), nullptr);
    EXPECT_EQ(h.unapplied()->at(1), 0.1);
    PublishedParameters* taken = h.take();
    ASSERT_NE(h.unapplied(), nullptr); // taken, not yet in the ramps
    h.publish({{1, 0.2}});             // a load while the audio thread applies the first
    h.park(taken);
    ASSERT_NE(h.unapplied(), nullptr); // the second still waits
    EXPECT_EQ(h.unapplied()->at(1), 0.2);
    h.park(h.take());
    EXPECT_EQ(h.unapplied(), nullptr);
}

TEST(ParameterHandOver, NewerPublicationReplacesAnUntakenOne)
{
    ParameterHandOver h;
    h.publish({{1, 0.1}});
    h.publish({{1, 0.2}});
    PublishedParameters* taken = h.take();
    ASSERT_NE(taken, nullptr);
    EXPECT_EQ(taken->values.at(1), 0.2);
    EXPECT_EQ(h.take(), nullptr);
    h.park(taken);
}

TEST(ParameterHandOver, TwoLoadsRacingOneBlockLoseNoMap)
{
    ParameterHandOver h;
    h.publish({{1, 0.1}});
    PublishedParameters* first = h.take(); // the audio thread is inside its block
    h.publish({{1, 0.2}});                 // a second load meanwhile: nothing consumed yet
    h.park(first);
    PublishedParameters* second = h.take(); // next block
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->values.at(1), 0.2);
    h.park(second); // the first map still waits: both are kept for the UI thread
    h.reclaim();    // frees both (LeakSanitizer checks that nothing is lost)
    EXPECT_FALSE(h.hasPending());
}

// A UI thread loads states while an audio thread processes; the last published state
// wins and every map is freed (LeakSanitizer), whatever the interleaving.
TEST(ParameterHandOver, UiLoadsWhileAudioProcesses)
{
    Effect effect;
    effect.initDefaults(effect.ramps());
    effect.ramps().reserveChanged();
    effect.processSetup = {LYR3::kRealtime, LYR3::kSample32, 64, 48000.0};
    effect.prepareProcessing(effect.processSetup);
    effect.channelCount = 2;
    effect.createKernel();
    ASSERT_NE(effect.kernel, nullptr);

    constexpr int kLoads = 2000;
    std::atomic<bool> done{false};
    std::atomic<bool> badRead{false};
    std::thread audio([&] {
        LYR3::Host::ProcessBlock b(LYR3::kSample32, 2, 2, 64);
        b.fillInput(0.5);
        while (!done.load()) {
            b.beginBlock(64);
            effect.process<float>(b.data());
        }
    });
    for (int i = 0; i < kLoads; ++i) {
        const double v = (i % 2) ? 0.25 : 0.75;
        effect.publishParameters({{kGain, v}, {kBypass, 0.0}, {99, 0.5}});
        // Saving meanwhile reads only values that were ever set, never a torn one.
        const double saved = effect.rampValues().at(kGain);
        if (saved != 1.0 && saved != 0.25 && saved != 0.75)
            badRead = true;
    }
    done = true;
    audio.join();
    EXPECT_FALSE(badRead.load());

    // The audio thread runs on until the last state has glided in (at most 64 queued
    // segments of 480 samples).
    LYR3::Host::ProcessBlock b(LYR3::kSample32, 2, 2, 512);
    for (int i = 0; i < 70; ++i) {
        b.beginBlock(512);
        effect.process<float>(b.data());
    }
    EXPECT_TRUE(effect.ramps().find(kGain)->isSettled());
    EXPECT_EQ(effect.ramps().find(kGain)->currentValue(), 0.25);
    EXPECT_EQ(effect.ramps().find(kGain)->normalizedValue(), 0.25);
    EXPECT_EQ(effect.ramps().find(99), nullptr);
}

TEST(ParameterHandOver, LoadedValuesAreClampedAndNotNumbersBecomeDefaults)
{
    Effect effect;
    effect.initDefaults(effect.ramps());
    effect.ramps().reserveChanged();
    effect.processSetup.symbolicSampleSize = LYR3::kSample32;
    effect.createKernel(); // its flush plays what was queued
    effect.ramps().find(kGain)->setImmediate(0.3); // away from its default 1.0
    effect.ramps().find(kGain)->minimumLength = 0;
    effect.ramps().find(kBypass)->minimumLength = 0;
    effect.publishParameters({{kGain, std::nan("")}, {kBypass, 7.0}});
    LYR3::Host::ProcessBlock b(LYR3::kSample32, 2, 2, 8);
    b.beginBlock(0);
    effect.process<float>(b.data());
    EXPECT_EQ(effect.ramps().find(kGain)->currentValue(), 1.0);
    EXPECT_EQ(effect.ramps().find(kBypass)->currentValue(), 1.0);
    effect.publishParameters({{kGain, 0.4}, {kBypass, -2.0}});
    effect.process<float>(b.data());
    EXPECT_EQ(effect.ramps().find(kGain)->currentValue(), 0.4);
    EXPECT_EQ(effect.ramps().find(kBypass)->currentValue(), 0.0);
}
