/*
 * Tests the whole processor object through the interfaces a host uses: loading and saving state,
 * processing audio, receiving meter points and negotiating buses. Loaded values do not jump but
 * glide in while blocks are processed, so the tests run a block between loading and checking.
 * Saved bytes are compared with a state built by a helper from plain floats and a bypass flag,
 * which pins the format as well as the values.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "source/classlist.h"
#include "source/pemmet/pemmetparameters.h"
#include "tests/support/effecthost.h"
#include "tools/hostobjects/processblock.h"

using namespace LYR3;
using Corvane::Lyr::Pemmet::kBypassId;
using Corvane::Lyr::Pemmet::kVuId;
using Host::ProcessBlock;

namespace {

// A "Pemm" state as the processor writes it, with the given floats and bypass flag.
std::vector<uint8_t> pemmState(const std::vector<float>& values, bool bypass)
{
    return Testing::legacyState("Pemm", values, bypass);
}

// The processor as a host drives it, processing blocks of its own.
struct Processor : Testing::ProcessorHost
{
    // The last setup value is the largest block, 4096 samples; the blocks made in these tests have
    // the same capacity, and no call goes beyond it.
    explicit Processor(int32_t sampleSize = kSample64, double sampleRate = 44100.0, int32_t channels = 2)
        : ProcessorHost(Corvane::Lyr::Pemmet::createProcessorObject, Setup{sampleSize, channels, sampleRate, 4096})
    {
    }

    void process(ProcessBlock& block, int32_t n)
    {
        block.beginBlock(n);
        audio->process(&block.data());
    }
};

} // namespace

TEST(PemmetProcessor, SavedStateAtTheDefaults)
{
    Processor p;
    const auto state = p.save();
    // The four floats fill the last 16 bytes, 228 to 243, most significant byte first. Drive is
    // the first of them and Output the third, at 228 + 2 * 4 = 236. The bypass flag therefore lies
    // ahead of the floats.
    ASSERT_EQ(state.size(), 244u);
    EXPECT_EQ(state, pemmState({0.260004f, 1.0f, 0.501135f, 0.0f}, false));
    // Drive and Output as the writer rounds them.
    EXPECT_EQ(std::vector<uint8_t>(state.begin() + 228, state.begin() + 232), (std::vector<uint8_t>{0x3e, 0x85, 0x1f, 0x3f}));
    EXPECT_EQ(std::vector<uint8_t>(state.begin() + 236, state.begin() + 240), (std::vector<uint8_t>{0x3f, 0x00, 0x4a, 0x62}));
}

TEST(PemmetProcessor, StateRoundTripAfterTheGlide)
{
    Processor p;
    const std::vector<float> values = {0.75f, 0.3f, 0.9f, 0.0f};
    ASSERT_EQ(p.load(pemmState(values, true)), kResultOk);
    ProcessBlock block(kSample64, 2, 2, 4096);
    block.fillInput(0.1);
    // One block is enough even for the longest glide: the bypass ramp of 4410 samples moves twice
    // per sub-block and is through after 2208.
    p.process(block, 4096); // loaded values glide in over their ramp lengths
    EXPECT_EQ(p.save(), pemmState(values, true));
}

TEST(PemmetProcessor, LoadingAnotherChunkIdChangesNothing)
{
    Processor p;
    auto other = pemmState({0.9f, 0.9f, 0.9f, 0.9f}, true);
    // Overwrites just the four id bytes, so the rest is still a well-formed state with values that
    // differ from the defaults. The block processed below would let wrongly accepted values glide
    // in and show up in the saved state.
    std::memcpy(&other[32], "AH90", 4); // the bank's chunk id
    EXPECT_EQ(p.load(other), kResultFalse);
    EXPECT_EQ(p.load({}), kResultFalse);
    ProcessBlock block(kSample64, 2, 2, 4096);
    p.process(block, 4096);
    EXPECT_EQ(p.save(), pemmState({0.260004f, 1.0f, 0.501135f, 0.0f}, false));
}

TEST(PemmetProcessor, BypassFlagReplacesAFifthValueAndExtraValuesAreHarmless)
{
    Processor p;
    // The fifth float, 1.0, contradicts the flag, and the flag wins: the saved state has bypass
    // off. Saving writes four floats again, so the surplus ones leave no trace.
    ASSERT_EQ(p.load(pemmState({0.5f, 0.5f, 0.5f, 0.0f, 1.0f, 0.7f}, false)), kResultOk);
    ProcessBlock block(kSample64, 2, 2, 4096);
    block.fillInput(0.2);
    p.process(block, 4096);
    EXPECT_EQ(p.save(), pemmState({0.5f, 0.5f, 0.5f, 0.0f}, false));
}

TEST(PemmetProcessor, ShapesFullScaleInputsInSixtyFourBits)
{
    Processor p(kSample64, 48000.0, 1);
    // Drive 0, Mix 1, Output 1, glided in by the first block.
    ASSERT_EQ(p.load(pemmState({0.0f, 1.0f, 1.0f, 0.0f}, false)), kResultOk);
    ProcessBlock block(kSample64, 1, 1, 4096);
    block.fillInput(0.0);
    p.process(block, 1024);
    double* in = block.input64(0);
    in[0] = -1.0;
    in[1] = 1.0;
    // Two samples are too few for a glide, so this result depends on the block before having
    // settled the ramps.
    p.process(block, 2);
    EXPECT_NEAR(block.output64(0)[0], -0.698917, 5e-7);
    EXPECT_NEAR(block.output64(0)[1], 0.599663, 5e-7);
}

TEST(PemmetProcessor, MeterReachesTheHostAsOnePointPerUpdate)
{
    Processor p(kSample32, 48000.0);
    ProcessBlock block(kSample32, 2, 2, 4096);
    block.fillInput(0.5);
    int updates = 0;
    for (int i = 0; i < 75; ++i) // 1.6 s in blocks of 1024
    {
        if (i == 25)
            block.fillInput(0.0);
        p.process(block, 1024);
        if (const auto* q = block.outputChanges().queue(kVuId))
        {
            // A call of 1024 samples is shorter than the 1600 of an interval, so it can bring one
            // update at most.
            ASSERT_EQ(q->points().size(), 1u);
            EXPECT_EQ(q->points()[0].sampleOffset, 0);
            ++updates;
        }
    }
    // One for the tone, then the fall from about 0.3 at 1600 samples per update.
    EXPECT_GT(updates, 8);
    // If there is no last value, it counts as 0 here.
    EXPECT_EQ(block.outputChanges().lastValue(kVuId).value_or(0.0), 0.0);
}

TEST(PemmetProcessor, BusArrangements)
{
    Processor p(kSample32, 44100.0, 1);
    ASSERT_EQ(p.component->setComponentActive(false), kResultOk); // arrangements are negotiated while inactive
    // One bit stands for one speaker, so these are 1, 2 and 7 channels. Input and output must
    // agree, and matching alone is not enough: seven on both sides is refused too.
    SpeakerArrangement mono = 1, stereo = 3, seven = 0x7f;
    EXPECT_EQ(p.audio->acceptBusArrangements(&mono, 1, &stereo, 1), kResultFalse);
    EXPECT_EQ(p.audio->acceptBusArrangements(&seven, 1, &seven, 1), kResultFalse);
    EXPECT_EQ(p.audio->acceptBusArrangements(&mono, 1, &mono, 1), kResultOk);
    uint8_t id[16] = {};
    EXPECT_EQ(p.component->queryControllerClassId(id), kResultOk);
    EXPECT_TRUE(Corvane::Lyr::Pemmet::kControllerClassId.matches(id));
}
