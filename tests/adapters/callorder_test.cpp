// Host calls in every order a host might make them: each call out of the life cycle's
// order answers a failure and changes nothing, and no order makes any effect sound
// anything but finite samples.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "tests/support/alleffects.h"
#include "tools/hostobjects/hostmemorystream.h"

namespace LYR3::Testing {
namespace {

// The processor's faces, with one noise block at hand.
struct Raw {
    // The initializer `block(sampleSize, ...)` reads the parameter, not the member of the same
    // name, which is declared after block and so is still unset at that point.
    Raw(CreateFunction create, int32_t sampleSize)
        : block(sampleSize, 2, 2, 256), sampleSize(sampleSize)
    {
        // The created reference is adopted and dropped when the constructor ends, so component and
        // audio alone keep the processor alive. A face that is not there leaves a null pointer,
        // which the test checks before it runs a sequence.
        auto object = InterfacePtr<FUnknown>::adopt(create(nullptr));
        component = InterfacePtr<IComponent>::query(object.get());
        audio = InterfacePtr<IAudioProcessor>::query(object.get());
    }
    ~Raw()
    {
        // Deactivation has to come first, because terminate is refused while the component is
        // active. The answers are ignored, since a sequence may leave the processor in a state
        // where terminate fails.
        if (component) {
            component->setComponentActive(false);
            component->terminate();
        }
    }

    int32_t initialize() { return component->initialize(context.get()); }
    int32_t arrange()
    {
        SpeakerArrangement stereo = 3;
        return audio->acceptBusArrangements(&stereo, 1, &stereo, 1);
    }
    int32_t setUp(double rate = 48000.0)
    {
        ProcessSetup setup{kRealtime, sampleSize, 256, rate};
        return audio->configureProcessing(&setup);
    }
    int32_t activate(bool on = true) { return component->setComponentActive(on); }
    // A failed ASSERT leaves only this helper, so the calling sequence still runs its next steps.
    void start()
    {
        ASSERT_EQ(initialize(), kResultOk);
        ASSERT_EQ(arrange(), kResultOk);
        ASSERT_EQ(setUp(), kResultOk);
        ASSERT_EQ(activate(), kResultOk);
        ASSERT_EQ(audio->setProcessingState(true), kResultOk);
    }
    // Serves as a witness: a refused initialize must not add buses and a refused terminate must
    // not drop them.
    int32_t inputBuses() { return component->countBuses(kAudio, kInput); }

    // Blocks of noise; answers whether every output sample was finite and, through
    // passed, whether the output was the input.
    bool processNoise(int blocks, bool* passed = nullptr)
    {
        bool finite = true, same = true;
        // One signal spans the whole run, so block b reads on from sample b * 256: block 2 starts
        // at 512.
        const Signal noise = whiteNoise(2, 256 * blocks, 99);
        for (int b = 0; b < blocks; ++b) {
            for (int32_t c = 0; c < 2; ++c)
                for (int32_t i = 0; i < 256; ++i) {
                    const double v = noise[c][b * 256 + i];
                    if (sampleSize == kSample64)
                        block.input64(c)[i] = v;
                    else
                        block.input32(c)[i] = float(v);
                }
            // With the output zeroed first, a process call that writes nothing cannot pass for one
            // that copies the noise through.
            block.fillOutput(0.0);
            block.beginBlock(256);
            EXPECT_EQ(audio->process(&block.data()), kResultOk);
            for (int32_t c = 0; c < 2; ++c)
                for (int32_t i = 0; i < 256; ++i) {
                    // The input is read back from the block, not from noise: in 32-bit runs the
                    // value was rounded to float, and the exact comparison would fail against the
                    // double.
                    const double in = sampleSize == kSample64 ? block.input64(c)[i] : block.input32(c)[i];
                    const double out = sampleSize == kSample64 ? block.output64(c)[i] : block.output32(c)[i];
                    finite = finite && std::isfinite(out);
                    same = same && out == in;
                }
        }
        if (passed)
            *passed = same;
        return finite;
    }

    // Declared first and so destroyed last, after the processor's faces have been released.
    InterfacePtr<Host::HostContext> context = Host::HostContext::make();
    InterfacePtr<IComponent> component;
    InterfacePtr<IAudioProcessor> audio;
    Host::ProcessBlock block;
    int32_t sampleSize;
};

struct Sequence {
    const char* name;
    // A plain function pointer, so the lambdas capture nothing and take all their state from the
    // Raw they are given.
    void (*run)(Raw&);
};

const Sequence kSequences[] = {
    {"double initialize",
     [](Raw& p) {
         ASSERT_EQ(p.initialize(), kResultOk);
         const int32_t buses = p.inputBuses();
         EXPECT_EQ(p.initialize(), kResultFalse);
         EXPECT_EQ(p.inputBuses(), buses);
         ASSERT_EQ(p.arrange(), kResultOk);
         ASSERT_EQ(p.setUp(), kResultOk);
         ASSERT_EQ(p.activate(), kResultOk);
         EXPECT_TRUE(p.processNoise(8));
     }},
    {"activate before any set-up",
     [](Raw& p) {
         ASSERT_EQ(p.initialize(), kResultOk);
         ASSERT_EQ(p.arrange(), kResultOk);
         // Without a set-up activation is refused, yet process still answers kResultOk and hands
         // the input on unchanged.
         EXPECT_EQ(p.activate(), kResultFalse);
         bool passed = false;
         EXPECT_TRUE(p.processNoise(4, &passed));
         EXPECT_TRUE(passed);
     }},
    {"activate before initialize",
     [](Raw& p) {
         EXPECT_EQ(p.setUp(), kResultFalse);
         EXPECT_EQ(p.activate(), kResultFalse);
         EXPECT_EQ(p.audio->setProcessingState(true), kResultFalse);
         bool passed = false;
         EXPECT_TRUE(p.processNoise(2, &passed));
         EXPECT_TRUE(passed);
     }},
    {"set-up while active",
     [](Raw& p) {
         p.start();
         EXPECT_TRUE(p.processNoise(2));
         // Both refused calls must leave the running set-up alone; the noise after them goes on at
         // 48000. Once inactive, the same change to 8000 is accepted without arranging the buses
         // again.
         EXPECT_EQ(p.setUp(8000.0), kResultFalse);
         SpeakerArrangement mono = 1;
         EXPECT_EQ(p.audio->acceptBusArrangements(&mono, 1, &mono, 1), kResultFalse);
         EXPECT_TRUE(p.processNoise(16));
         // The host's way: deactivate, set up, activate.
         ASSERT_EQ(p.activate(false), kResultOk);
         ASSERT_EQ(p.setUp(8000.0), kResultOk);
         ASSERT_EQ(p.activate(), kResultOk);
         EXPECT_TRUE(p.processNoise(16));
     }},
    {"process while inactive",
     [](Raw& p) {
         ASSERT_EQ(p.initialize(), kResultOk);
         ASSERT_EQ(p.arrange(), kResultOk);
         ASSERT_EQ(p.setUp(), kResultOk);
         bool passed = false;
         EXPECT_TRUE(p.processNoise(2, &passed));
         EXPECT_TRUE(passed);
         ASSERT_EQ(p.activate(), kResultOk);
         EXPECT_TRUE(p.processNoise(8));
     }},
    {"terminate while active",
     [](Raw& p) {
         p.start();
         EXPECT_EQ(p.component->terminate(), kResultFalse);
         EXPECT_GT(p.inputBuses(), 0);
         EXPECT_TRUE(p.processNoise(4));
         ASSERT_EQ(p.activate(false), kResultOk);
         EXPECT_EQ(p.component->terminate(), kResultOk);
         // After a successful terminate the component is back to its uninitialized behaviour: a
         // second terminate fails and the noise passes through.
         EXPECT_EQ(p.component->terminate(), kResultFalse);
         bool passed = false;
         EXPECT_TRUE(p.processNoise(2, &passed));
         EXPECT_TRUE(passed);
         // A second life after terminate.
         p.start();
         EXPECT_TRUE(p.processNoise(4));
     }},
    {"activate twice, deactivate twice",
     [](Raw& p) {
         p.start();
         EXPECT_EQ(p.activate(), kResultFalse);
         EXPECT_TRUE(p.processNoise(2));
         // Deactivation may be repeated and still answers kResultOk, unlike activation, where the
         // second call is refused.
         EXPECT_EQ(p.activate(false), kResultOk);
         EXPECT_EQ(p.activate(false), kResultOk);
         EXPECT_EQ(p.audio->setProcessingState(true), kResultFalse);
         EXPECT_EQ(p.audio->setProcessingState(false), kResultOk);
     }},
    {"state before initialize",
     [](Raw& p) {
         auto stream = Host::HostMemoryStream::make();
         // The same stream is refused before initialize and accepted for storing after start, so
         // the life cycle makes the difference, not the stream.
         EXPECT_EQ(p.component->storeState(stream.get()), kResultFalse);
         EXPECT_EQ(p.component->restoreState(stream.get()), kResultFalse);
         p.start();
         EXPECT_EQ(p.component->storeState(stream.get()), kResultOk);
     }},
};

TEST(CallOrder, EveryEffectAnswersOutOfOrderCallsWithAFailureAndStaysFinite)
{
    for (const EffectClass& effect : effectClasses())
        for (int32_t sampleSize : {kSample32, kSample64})
            for (const Sequence& sequence : kSequences) {
                SCOPED_TRACE(std::string(effect.name) + ", " + sequence.name +
                             (sampleSize == kSample64 ? ", 64-bit" : ", 32-bit"));
                // A new processor for each combination keeps one sequence's state out of the next.
                // An ASSERT that fails inside a sequence ends just that lambda, and the loop goes
                // on; the null check here ends the whole test.
                Raw p(effect.processor, sampleSize);
                ASSERT_TRUE(p.component && p.audio);
                sequence.run(p);
            }
}

} // namespace
} // namespace LYR3::Testing
