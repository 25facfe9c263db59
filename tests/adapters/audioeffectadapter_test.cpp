/*
 * Drives the audio effect adapter the way a host does, through its interface pointers, and checks
 * the results on a small toy effect behind it. The Plugin fixture creates the object and start()
 * takes it through initialise, bus arrangement, set-up and activation, in that order; several
 * tests break that order on purpose to see what is refused or passed through. Parameter changes
 * travel in a process block and state in a memory stream, and the tests then read the effect's
 * ramps, its kernel or the output buffers. Since ramps glide, a test that wants a final value runs
 * settle() first.
 */
#include "framework/adapters/audioeffectadapter.h"

#include <gtest/gtest.h>

#include <limits>

#include <cmath>
#include <cstring>
#include <vector>
#include <xmmintrin.h>

#include "framework/base/interfaceids.h"
#include "framework/io/memorystream.h"
#include "framework/state/legacyprogramchunk.h"
#include "tests/support/recordingpeer.h"
#include "tests/support/toyeffect.h"
#include "tools/hostobjects/hostcontext.h"
#include "tools/hostobjects/hostmemorystream.h"
#include "tools/hostobjects/processblock.h"

using namespace LYR3;
using Corvane::Lyr::Toy::kBypass;
using Corvane::Lyr::Toy::kChunkId;
using Corvane::Lyr::Toy::kGain;
using Corvane::Lyr::KernelProcessorBase;
using Corvane::Lyr::Toy::KernelProcessor;

namespace {

// Owns exactly one reference to the object, the one createProcessorObject() handed out. The audio,
// component and adapter pointers are faces of that same object and live only as long as that
// reference.
template <class E>
struct Plugin {
    using Adapter = LYR3::Processor::AudioEffectAdapter<E>;

    Plugin() : object(Adapter::createProcessorObject(nullptr))
    {
        // The static_cast is a plain downcast with no lookup, so it relies on
        // createProcessorObject() returning the FUnknown base of the IAudioProcessor face. The
        // FUnknown that queryInterface gives out is a different base, the IConnectionPoint one,
        // and could not be cast this way.
        audio = static_cast<IAudioProcessor*>(object);
        adapter = static_cast<Adapter*>(audio);
        void* c = nullptr;
        audio->queryInterface(IComponent::iid, &c);
        component = static_cast<IComponent*>(c);
        // The query added a reference; giving it back at once keeps the count at 1, so the
        // destructor's single release destroys the object.
        component->release();
    }
    ~Plugin()
    {
        // Members are destroyed after this body, so the fixture's host context still exists while
        // the object goes, even in a test that never called terminate().
        if (audio)
            audio->release();
    }

    // The host's usual start: initialise, stereo, set-up, activate.
    void start(int32_t sampleSize = kSample32, SpeakerArrangement arrangement = 3, double rate = 48000.0)
    {
        // A failed ASSERT returns from start() only, so the test body would carry on with a
        // half-started plugin.
        ASSERT_EQ(component->initialize(context.get()), kResultOk);
        // An arrangement is a mask with one bit per speaker: 3 gives two channels, 1 gives one and
        // 0x3F gives six.
        SpeakerArrangement in = arrangement, out = arrangement;
        ASSERT_EQ(audio->acceptBusArrangements(&in, 1, &out, 1), kResultOk);
        ProcessSetup setup{kRealtime, sampleSize, 512, rate};
        ASSERT_EQ(audio->configureProcessing(&setup), kResultOk);
        ASSERT_EQ(component->setComponentActive(true), kResultOk);
    }
    E& effect() { return adapter->getEffect(); }

    InterfacePtr<Host::HostContext> context = Host::HostContext::make();
    FUnknown* object;
    IAudioProcessor* audio = nullptr;
    IComponent* component = nullptr;
    Adapter* adapter = nullptr;
};

using ToyProcessor = Plugin<Corvane::Lyr::Toy::Effect>;

// Reads the count without changing it: with one reference held, addRef() makes 2 and release()
// returns 1.
uint32_t referenceCount(FUnknown* o)
{
    o->addRef();
    return o->release();
}

// Builds a saved bank with a single program. Its bytes are a 16-byte header, 156 more bytes of
// bank data, then the program chunk at offset 172. A currentProgram other than 0 points outside
// the bank, which the tests use to get a state refused.
std::vector<uint8_t> programState(std::vector<float> values, int32_t currentProgram = 0, bool bypass = false)
{
    LegacyBank bank;
    ProgramRecord p;
    p.values = std::move(values);
    bank.programs.push_back(std::move(p));
    bank.currentProgram = currentProgram;
    bank.bypass = bypass;
    Buffer<char> bytes;
    IO::MemoryStream s(bytes);
    // EXPECT rather than ASSERT, because ASSERT needs a function that returns void.
    EXPECT_TRUE(writeLegacyProgramData(bank, s, kChunkId));
    return std::vector<uint8_t>(bytes.data(), bytes.data() + bytes.size());
}

// Processes blocks until the gain ramp has settled.
template <class P>
void settle(P& p, Host::ProcessBlock& b)
{
    // With 512-sample blocks this is 20480 samples, well beyond the bypass ramp, whose minimum
    // length is 4410 samples at 44100 Hz. A much smaller block would need more rounds.
    for (int i = 0; i < 40; ++i) {
        b.beginBlock(b.maxSamples());
        p.audio->process(&b.data());
    }
}

} // namespace

TEST(AudioEffectAdapter, AnswersItsInterfacesAndNoOthers)
{
    ToyProcessor p;
    struct Case {
        const FUID& iid;
        void* face;
    };
    // The adapter has several interface bases, so the face is chosen by naming the base. The table
    // fixes which one answers the shared ids: FUnknown gives the IConnectionPoint face and
    // IPluginBase the IComponent face.
    IConnectionPoint* cp = p.adapter;
    IComponent* comp = p.adapter;
    const Case cases[] = {
        {IAudioProcessor::iid, static_cast<IAudioProcessor*>(p.adapter)},
        {IAudioPresentationLatency::iid, static_cast<IAudioPresentationLatency*>(p.adapter)},
        {IProcessContextRequirements::iid, static_cast<IProcessContextRequirements*>(p.adapter)},
        {IProgramListData::iid, static_cast<IProgramListData*>(p.adapter)},
        {FUnknown::iid, cp},
        {IConnectionPoint::iid, cp},
        {IPluginBase::iid, comp},
        {IComponent::iid, comp},
    };
    for (const Case& c : cases) {
        void* out = nullptr;
        ASSERT_EQ(p.audio->queryInterface(c.iid, &out), kResultOk) << c.iid.toString();
        EXPECT_EQ(out, c.face) << c.iid.toString();
        // Each successful query added a reference. It can be returned through another face since
        // they share one count, and the cast goes by way of IAudioProcessor to pick one FUnknown
        // base.
        static_cast<FUnknown*>(static_cast<IAudioProcessor*>(p.adapter))->release();
    }
    // The adapter does derive from IUnitData and IPrefetchableSupport, as the last test's
    // conversions show, yet a query must not offer them.
    for (const FUID* iid : {&IUnitData::iid, &IPrefetchableSupport::iid, &IEditController::iid}) {
        // A marker that is neither null nor a real face, so that a refusal which writes anything
        // to the output shows up.
        void* out = reinterpret_cast<void*>(0x1234);
        EXPECT_EQ(p.component->queryInterface(*iid, &out), kNoInterface);
        EXPECT_EQ(out, reinterpret_cast<void*>(0x1234)); // left unchanged
    }
    EXPECT_EQ(p.audio->queryInterface(IAudioProcessor::iid, nullptr), kInvalidArgument);
}

TEST(AudioEffectAdapter, CountsReferencesAcrossFaces)
{
    // Uses a raw pointer instead of the fixture, whose destructor would release the object again
    // after the count has reached 0 here.
    FUnknown* o = ToyProcessor::Adapter::createProcessorObject(nullptr);
    ASSERT_NE(o, nullptr);
    EXPECT_EQ(o->addRef(), 2u);
    EXPECT_EQ(o->release(), 1u);
    void* c = nullptr;
    ASSERT_EQ(o->queryInterface(IComponent::iid, &c), kResultOk);
    EXPECT_EQ(static_cast<IComponent*>(c)->release(), 1u);
    EXPECT_EQ(o->release(), 0u); // destroyed: the sanitizers see any misuse
}

TEST(AudioEffectAdapter, InitializeFillsBusesAndTerminateEmptiesThem)
{
    ToyProcessor p;
    // The baseline is taken first because the fixture itself holds the context; initialize() must
    // add one reference and terminate() give it back.
    const uint32_t before = referenceCount(p.context.get());
    ASSERT_EQ(p.component->initialize(p.context.get()), kResultOk);
    EXPECT_EQ(referenceCount(p.context.get()), before + 1);
    EXPECT_EQ(p.adapter->hostContext(), p.context.get());
    EXPECT_EQ(p.component->countBuses(kAudio, kInput), 1);
    EXPECT_EQ(p.component->countBuses(kAudio, kOutput), 1);
    EXPECT_EQ(p.component->countBuses(kEvent, kInput), 0);
    // An unknown media type counts as having no buses; it is not an error.
    EXPECT_EQ(p.component->countBuses(7, kInput), 0);
    BusInfo info{};
    ASSERT_EQ(p.component->describeBus(kAudio, kOutput, 0, &info), kResultOk);
    EXPECT_EQ(info.channelCount, 2);
    EXPECT_EQ(std::u16string(info.name), u"Audio Output");
    EXPECT_EQ(info.flags, kDefaultActive);
    // With one bus, index 0 is the only valid one, so -1 and 1 test both sides of the range.
    EXPECT_EQ(p.component->describeBus(kAudio, kOutput, -1, &info), kInvalidArgument);
    EXPECT_EQ(p.component->describeBus(kAudio, kOutput, 1, &info), kInvalidArgument);
    EXPECT_EQ(p.component->describeBus(kAudio, kOutput, 0, nullptr), kInvalidArgument);
    EXPECT_EQ(p.component->setBusActive(kAudio, kInput, 0, true), kResultOk);
    EXPECT_TRUE(p.adapter->busRecord(kAudio, kInput, 0).active);
    EXPECT_EQ(p.component->setBusActive(kAudio, kInput, 1, true), kInvalidArgument);
    EXPECT_EQ(p.component->describeRouting(nullptr, nullptr), kNotImplemented);
    EXPECT_EQ(p.component->selectIoMode(0), kResultFalse);

    EXPECT_EQ(p.component->terminate(), kResultOk);
    EXPECT_EQ(referenceCount(p.context.get()), before);
    EXPECT_EQ(p.adapter->hostContext(), nullptr);
    for (int32_t m : {kAudio, kEvent})
        for (int32_t d : {kInput, kOutput})
            EXPECT_EQ(p.component->countBuses(m, d), 0);
    EXPECT_EQ(p.effect().ramps().size(), 0u);
    // A terminated object can be initialised again, and gets its buses and both ramps back.
    ASSERT_EQ(p.component->initialize(p.context.get()), kResultOk);
    EXPECT_EQ(p.component->countBuses(kAudio, kInput), 1);
    EXPECT_EQ(p.effect().ramps().size(), 2u);
}

TEST(AudioEffectAdapter, NegotiatesArrangements)
{
    ToyProcessor p;
    ASSERT_EQ(p.component->initialize(p.context.get()), kResultOk);
    SpeakerArrangement in = 0x3F, out = 0x3F;
    ASSERT_EQ(p.audio->acceptBusArrangements(&in, 1, &out, 1), kResultOk);
    SpeakerArrangement got = 0;
    ASSERT_EQ(p.audio->busArrangement(kOutput, 0, &got), kResultOk);
    EXPECT_EQ(got, 0x3Fu);
    EXPECT_EQ(p.adapter->busRecord(kAudio, kInput, 0).channelCount, 6);
    EXPECT_EQ(p.effect().channelCount, 6);

    SpeakerArrangement mono = 1, two[2] = {3, 3};
    EXPECT_EQ(p.audio->acceptBusArrangements(&in, 1, &mono, 1), kResultFalse); // unequal
    EXPECT_EQ(p.audio->acceptBusArrangements(two, 2, two, 2), kResultFalse);   // more than the buses
    EXPECT_EQ(p.audio->acceptBusArrangements(nullptr, 1, &out, 1), kResultFalse);
    // Of the four calls so far only two reach the effect's own check; the others are turned down
    // before the effect is asked.
    EXPECT_EQ(p.effect().checks, 2);
    ASSERT_EQ(p.audio->busArrangement(kInput, 0, &got), kResultOk);
    EXPECT_EQ(got, 0x3Fu); // a refusal changes nothing
    EXPECT_EQ(p.audio->busArrangement(kInput, -1, &got), kInvalidArgument);
    EXPECT_EQ(p.audio->busArrangement(kInput, 0, nullptr), kInvalidArgument);
    // There is no bus 9, yet the call answers kResultOk: the index is not checked here.
    EXPECT_EQ(static_cast<IAudioPresentationLatency*>(p.adapter)->setPresentationLatency(kInput, 9, 100), kResultOk);
}

TEST(AudioEffectAdapter, ConfigureProcessingChoosesTheEntry)
{
    ToyProcessor p;
    using A = ToyProcessor::Adapter;
    ASSERT_EQ(p.component->initialize(p.context.get()), kResultOk);
    EXPECT_EQ(p.audio->supportsSampleSize(kSample32), kResultOk);
    EXPECT_EQ(p.audio->supportsSampleSize(kSample64), kResultOk);
    EXPECT_EQ(p.audio->supportsSampleSize(2), kResultFalse);
    EXPECT_EQ(p.audio->supportsSampleSize(-1), kResultFalse);

    ProcessSetup setup{kRealtime, kSample32, 512, 44100.0};
    ASSERT_EQ(p.audio->configureProcessing(&setup), kResultOk);
    EXPECT_EQ(p.adapter->installedProcessEntry(), &A::processFloat);
    // Ramp lengths follow the sample rate: 44100 x 0.01 s = 441 samples for gain and 44100 x 0.1 s
    // = 4410 for bypass.
    EXPECT_EQ(p.effect().ramps().find(kGain)->minimumLength, 441);
    EXPECT_EQ(p.effect().ramps().find(kBypass)->minimumLength, 4410);
    setup.symbolicSampleSize = kSample64;
    ASSERT_EQ(p.audio->configureProcessing(&setup), kResultOk);
    EXPECT_EQ(p.adapter->installedProcessEntry(), &A::processDouble);
    // Two kinds of refusal differ. When the effect says no, the earlier process entry stays
    // installed; with an unsupported sample size the entry is cleared, although the set-up is
    // still stored.
    p.effect().prepareAnswer = false;
    EXPECT_EQ(p.audio->configureProcessing(&setup), kResultFalse);
    EXPECT_EQ(p.adapter->installedProcessEntry(), &A::processDouble); // kept
    p.effect().prepareAnswer = true;
    setup.symbolicSampleSize = 2;
    EXPECT_EQ(p.audio->configureProcessing(&setup), kResultFalse);
    EXPECT_EQ(p.adapter->installedProcessEntry(), nullptr);
    EXPECT_EQ(p.effect().processSetup.symbolicSampleSize, 2); // stored all the same
    EXPECT_EQ(p.audio->configureProcessing(nullptr), kResultFalse);
    EXPECT_EQ(p.audio->setProcessingState(true), kResultFalse); // not active
    EXPECT_EQ(p.audio->setProcessingState(false), kResultOk);

    // A rate no coefficient can be made from is refused and changes nothing.
    setup = ProcessSetup{kRealtime, kSample32, 512, 44100.0};
    // Puts a valid float entry back, since the refusal above left none, so the loop has a known
    // state to compare with.
    ASSERT_EQ(p.audio->configureProcessing(&setup), kResultOk);
    for (double rate : {0.0, -48000.0, std::numeric_limits<double>::quiet_NaN(),
                        std::numeric_limits<double>::infinity()}) {
        // Asks for 64-bit samples on purpose: if a bad rate got through, the entry would change
        // from processFloat to processDouble.
        ProcessSetup bad{kRealtime, kSample64, 512, rate};
        EXPECT_EQ(p.audio->configureProcessing(&bad), kResultFalse) << rate;
        EXPECT_EQ(p.adapter->installedProcessEntry(), &A::processFloat);
        EXPECT_EQ(p.effect().processSetup.sampleRate, 44100.0);
        EXPECT_EQ(p.effect().ramps().find(kGain)->minimumLength, 441);
    }
}

TEST(AudioEffectAdapter, ProcessesBothSampleSizesAndRemakesKernelsOnActivation)
{
    ToyProcessor p;
    p.start(kSample32);
    // The extra parentheses keep the comma in the template arguments from splitting the macro's
    // arguments.
    ASSERT_NE((p.effect().kernelAs<float, 2>()), nullptr);
    Host::ProcessBlock b(kSample32, 2, 2, 480);
    b.fillInput(0.5);
    b.inputChanges().add(kGain, 0, 0.5);
    b.beginBlock(480);
    EXPECT_EQ(p.audio->process(&b.data()), kResultOk);
    // 480 samples are 10 ms at 48000 Hz, the length of the gain ramp, so the last sample has
    // arrived at 0.5 x 0.5 = 0.25. The tolerance allows for rounding along the glide.
    EXPECT_NEAR(b.output32(1)[479], 0.25f, 1e-6);

    ASSERT_EQ(p.component->setComponentActive(false), kResultOk);
    EXPECT_EQ(p.effect().deactivations, 1);
    // Channel count and sample size both change while inactive; the kernel for them is made only
    // by the next activation, which picks the double, six-channel type.
    SpeakerArrangement six = 0x3F;
    ASSERT_EQ(p.audio->acceptBusArrangements(&six, 1, &six, 1), kResultOk);
    ProcessSetup setup{kRealtime, kSample64, 512, 48000.0};
    ASSERT_EQ(p.audio->configureProcessing(&setup), kResultOk);
    EXPECT_NE(p.effect().kernel, nullptr); // deactivation keeps the kernel
    ASSERT_EQ(p.component->setComponentActive(true), kResultOk);
    auto* k = p.effect().kernelAs<double, 6>();
    ASSERT_NE(k, nullptr);
    EXPECT_EQ(k->processedSamples, 0); // fresh DSP state
    EXPECT_EQ(k->gain, 0.5);           // same parameter values

    Host::ProcessBlock d(kSample64, 6, 6, 64);
    d.fillInput(0.5);
    d.beginBlock(64);
    p.audio->process(&d.data());
    // Exact equality holds because the new kernel starts at gain 0.5 with no glide, and 0.5 x 0.5
    // is exact in binary.
    EXPECT_EQ(d.output64(5)[63], 0.25);
}

TEST(AudioEffectAdapter, SampleTypeKernelsIgnoreTheChannelCount)
{
    Plugin<Corvane::Lyr::Toy::StereoEffect> p;
    // Starts with a one-channel arrangement, yet the effect must get its stereo kernel: only the
    // sample type chooses here.
    p.start(kSample64, 1);
    EXPECT_NE(dynamic_cast<Corvane::Lyr::Toy::StereoKernel<double>*>(p.effect().kernel.get()), nullptr);
    ASSERT_EQ(p.component->setComponentActive(false), kResultOk);
    ProcessSetup setup{kRealtime, 5, 512, 48000.0};
    EXPECT_EQ(p.audio->configureProcessing(&setup), kResultFalse);
    // The refused size 5 is stored all the same, so activation finds no kernel type for it. It
    // must then fail and leave the old kernel object in place, hence the pointer comparison.
    KernelProcessorBase* before = p.effect().kernel.get();
    EXPECT_EQ(p.component->setComponentActive(true), kResultFalse); // unknown size: no set-up
    EXPECT_EQ(p.effect().kernel.get(), before);
}

TEST(AudioEffectAdapter, ProcessWithoutEntryOrKernelPassesThrough)
{
    ToyProcessor p;
    Host::ProcessBlock b(kSample32, 2, 2, 64);
    b.fillInput(0.75);
    b.beginBlock(64);
    EXPECT_EQ(p.audio->process(&b.data()), kResultOk); // nothing configured yet
    EXPECT_EQ(b.output32(0)[63], 0.75f);

    ASSERT_EQ(p.component->initialize(p.context.get()), kResultOk);
    ProcessSetup setup{kRealtime, kSample32, 64, 48000.0};
    ASSERT_EQ(p.audio->configureProcessing(&setup), kResultOk);
    // Wipes the 0.75 left by the first pass, which would otherwise satisfy the second check
    // without any copying.
    b.fillOutput(0.0);
    b.beginBlock(64);
    EXPECT_EQ(p.audio->process(&b.data()), kResultOk); // no activation: no kernel
    EXPECT_EQ(b.output32(1)[0], 0.75f);
    EXPECT_EQ(p.audio->process(nullptr), kResultOk);
}

TEST(AudioEffectAdapter, TerminateDestroysTheKernelWithItsRamps)
{
    ToyProcessor p;
    p.start();
    ASSERT_NE(p.effect().kernel, nullptr);
    ASSERT_EQ(p.component->setComponentActive(false), kResultOk);
    ASSERT_EQ(p.component->terminate(), kResultOk);
    EXPECT_EQ(p.effect().kernel, nullptr);
    Host::ProcessBlock b(kSample32, 2, 2, 64);
    b.fillInput(0.5);
    // The change names a parameter whose ramp is gone after terminate(), so process() must cope
    // with an id it cannot find.
    b.inputChanges().add(kGain, 0, 0.1);
    b.beginBlock(64);
    p.audio->process(&b.data()); // no ramps, no kernel: passed through
    EXPECT_EQ(b.output32(0)[10], 0.5f);

    // A failed terminate keeps ramps and kernel.
    ToyProcessor q;
    q.start();
    ASSERT_EQ(q.component->setComponentActive(false), kResultOk);
    // Makes the effect refuse, so that terminate() has to stop before it takes anything apart.
    q.effect().terminateAnswer = false;
    EXPECT_EQ(q.component->terminate(), kResultFalse);
    EXPECT_NE(q.effect().kernel, nullptr);
    EXPECT_EQ(q.effect().ramps().size(), 2u);
}

TEST(AudioEffectAdapter, EmptyArrangementNeverLetsAKernelReadMissingChannels)
{
    ToyProcessor p;
    p.start();
    ASSERT_EQ(p.component->setComponentActive(false), kResultOk);
    SpeakerArrangement none = 0;
    ASSERT_EQ(p.audio->acceptBusArrangements(&none, 1, &none, 1), kResultOk);
    EXPECT_EQ(p.effect().channelCount, 0);
    ASSERT_EQ(p.component->setComponentActive(true), kResultOk); // keeps the stereo kernel
    ASSERT_NE((p.effect().kernelAs<float, 2>()), nullptr);
    // Each pair offers fewer channels than the stereo kernel reads or writes: none at all, no
    // outputs, and one of each.
    for (auto [in, out] : {std::pair{0, 0}, std::pair{2, 0}, std::pair{1, 1}}) {
        Host::ProcessBlock b(kSample32, in, out, 64);
        b.fillInput(0.5);
        b.inputChanges().add(kGain, 0, 0.2);
        b.beginBlock(64);
        EXPECT_EQ(p.audio->process(&b.data()), kResultOk);
        if (out > 0) {
            EXPECT_EQ(b.output32(0)[63], 0.5f); // passed through
        }
    }
    // The kernel's sample counter proves that it never ran; matching output alone would not, as a
    // kernel at unity gain could give the same.
    EXPECT_EQ((p.effect().kernelAs<float, 2>()->processedSamples), 0);
}

TEST(AudioEffectAdapter, ProcessingFlushesDenormalsAndRestoresTheHostMode)
{
    ToyProcessor p;
    p.start();
    const unsigned original = _mm_getcsr();
    // Hosts without either bit, with one of them (FTZ 0x8000, DAZ 0x40), or with both.
    for (const unsigned bits : {0x0u, 0x8000u, 0x40u, 0x8040u}) {
        // The block is filled before the host mode is set: with FTZ on, converting 1e-40 to float
        // would already give 0 and nothing would be tested.
        Host::ProcessBlock b(kSample32, 2, 2, 16);
        b.fillInput(1e-40); // a denormal float
        b.beginBlock(16);
        // Clears both bits, then sets the combination under test, so the result does not depend on
        // the mode the test runner started in.
        const unsigned hostMode = (original & ~0x8040u) | bits;
        _mm_setcsr(hostMode);
        p.audio->process(&b.data());
        const unsigned after = _mm_getcsr();
        // Restored before the checks: with DAZ on, a denormal output would compare equal to 0 and
        // the check would pass wrongly.
        _mm_setcsr(original);
        EXPECT_EQ(after, hostMode) << bits;
        EXPECT_EQ(b.output32(0)[0], 0.0f) << bits;
    }
}

TEST(AudioEffectAdapter, StateRoundTripsThroughHostStreams)
{
    ToyProcessor p;
    p.start();
    Host::ProcessBlock b(kSample32, 2, 2, 512);
    b.inputChanges().add(kGain, 0, 0.25);
    b.inputChanges().add(kBypass, 0, 1.0);
    b.beginBlock(512);
    p.audio->process(&b.data());
    // Empties the queue before b is reused. The same block later runs through q, where a leftover
    // gain change would hide what restoreState() did.
    b.clearInputs();
    settle(p, b);

    auto stream = Host::HostMemoryStream::make(true);
    // Two different names are set, so the check on the stored bytes shows that the program takes
    // the name and not the file name.
    stream->setFileName("file");
    stream->setName("Preset One");
    ASSERT_EQ(p.component->storeState(stream.get()), kResultOk);
    const std::vector<uint8_t>& bytes = stream->bytes();
    // Header, bank data, a 56-byte program head and one 4-byte value, 232 in all. Only gain is
    // stored as a value; bypass is kept in the header. The program chunk starts at 16 + 156 = 172,
    // with its name 28 bytes in.
    ASSERT_EQ(bytes.size(), 16u + 156u + 56u + 4u);
    EXPECT_EQ(bytes[15], 1); // bypass in the header
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(&bytes[172 + 28])), "Preset One");

    ToyProcessor q;
    q.start();
    // Storing left the position at the end of the stream, so reading has to start over.
    stream->rewind();
    ASSERT_EQ(q.component->restoreState(stream.get()), kResultOk);
    settle(q, b);
    EXPECT_EQ(q.effect().ramps().find(kGain)->currentValue(), 0.25);
    EXPECT_EQ(q.effect().ramps().find(kBypass)->currentValue(), 1.0);

    // Refused states leave every value as it was.
    for (auto bad : {std::vector<uint8_t>{1, 2, 3}, programState({0.5f}, 1), programState({0.5f}, -1)}) {
        // Three bytes are less than a header, and program 1 or -1 does not exist in a bank of one.
        // The last two carry gain 0.5, so a partly applied state would show against the 0.25
        // expected below.
        auto s = Host::HostMemoryStream::withBytes(bad);
        EXPECT_EQ(q.component->restoreState(s.get()), kResultFalse);
    }
    EXPECT_EQ(q.component->restoreState(nullptr), kResultFalse);
    settle(q, b);
    EXPECT_EQ(q.effect().ramps().find(kGain)->currentValue(), 0.25);
}

TEST(AudioEffectAdapter, SavingWhileARampMovesStoresTheSegmentNowPlaying)
{
    ToyProcessor p;
    p.start(kSample32, 3, 44100.0);
    Host::ProcessBlock b(kSample32, 2, 2, 64);
    b.inputChanges().add(kGain, 0, 0.75);
    b.beginBlock(64);
    p.audio->process(&b.data()); // 64 of 441 samples into the glide
    auto stream = Host::HostMemoryStream::make();
    ASSERT_EQ(p.component->storeState(stream.get()), kResultOk);
    float stored = 0.0f;
    // The first value sits at 172 + 56 = 228, most significant byte first. Shifts assemble it
    // whatever the machine's byte order, and memcpy turns the bits into a float without an
    // aliasing cast.
    uint8_t be[4] = {stream->bytes()[228], stream->bytes()[229], stream->bytes()[230], stream->bytes()[231]};
    const uint32_t bits = (uint32_t(be[0]) << 24) | (uint32_t(be[1]) << 16) | (uint32_t(be[2]) << 8) | be[3];
    std::memcpy(&stored, &bits, 4);
    // The glide is only 64 samples in, yet the value saved is the one it is heading for, not the
    // one heard at that moment.
    EXPECT_EQ(stored, 0.75f);
}

TEST(AudioEffectAdapter, ImportedProgramReachesTheAudioThreadAndTheController)
{
    ToyProcessor p;
    p.start();
    auto peer = Testing::RecordingPeer::make();
    ASSERT_EQ(p.adapter->connectPeer(peer.get()), kResultOk);
    // Only one connection is held at a time, so a second connect is refused until disconnectPeer()
    // is called.
    EXPECT_EQ(p.adapter->connectPeer(peer.get()), kInternalError);

    // One program chunk without header: gain 0.5, bypass 0, and one value the effect lacks.
    LegacyBank bank;
    ProgramRecord program;
    program.values = {0.5f, 0.0f, 0.9f};
    bank.programs.push_back(std::move(program));
    Buffer<char> bytes;
    IO::MemoryStream ms(bytes);
    ASSERT_TRUE(writeLegacyProgramData(bank, ms, kChunkId));
    // Skips header and bank data, leaving the bare program chunk that importProgramData() reads.
    std::vector<uint8_t> chunk(bytes.data() + 16 + 156, bytes.data() + bytes.size());
    auto stream = Host::HostMemoryStream::withBytes(chunk);

    IProgramListData* lists = p.adapter;
    EXPECT_EQ(lists->supportsProgramData(42), kResultOk);
    EXPECT_EQ(lists->exportProgramData(0, 0, stream.get()), kResultFalse);
    ASSERT_EQ(lists->importProgramData(0, 0, stream.get()), kResultOk);
    ASSERT_EQ(peer->received.size(), 1u);
    const auto& m = peer->received[0];
    EXPECT_EQ(m.id, "OnSetProgramData");
    // The message carries all three values of the chunk, even the third, for which the effect has
    // no parameter: 3 x 4 = 12 bytes.
    EXPECT_EQ(m.integers.at("DataPoints"), 3);
    ASSERT_EQ(m.binaries.at("Data").size(), 12u);
    // The message holds native floats, whereas the chunk stores them most significant byte first;
    // 0.5f is 0x3F000000.
    const std::vector<uint8_t> half = {0x00, 0x00, 0x00, 0x3F}; // 0.5f little-endian
    EXPECT_TRUE(std::equal(half.begin(), half.end(), m.binaries.at("Data").begin()));

    Host::ProcessBlock b(kSample32, 2, 2, 512);
    // The import only hands the values over; the ramps take them up when blocks are processed.
    settle(p, b);
    EXPECT_EQ(p.effect().ramps().find(kGain)->currentValue(), 0.5);

    // Four bytes that open like a chunk but end there, so the reader must refuse them for length.
    auto junk = Host::HostMemoryStream::withBytes({'C', 'c', 'n', 'K'});
    EXPECT_EQ(lists->importProgramData(0, 0, junk.get()), kResultFalse);
    EXPECT_EQ(peer->received.size(), 1u); // nothing sent for a refused program

    EXPECT_EQ(p.adapter->disconnectPeer(nullptr), kInvalidArgument);
    EXPECT_EQ(p.adapter->disconnectPeer(peer.get()), kResultOk);
    EXPECT_EQ(p.adapter->connectPeer(peer.get()), kResultOk);
    EXPECT_EQ(p.adapter->receiveMessage(nullptr), kResultOk);
}

TEST(AudioEffectAdapter, ProgramImportWithoutHostFactoryStillPublishesAndSendsNothing)
{
    ToyProcessor p;
    // Set before start(), so the host refuses to create objects for the whole test. The import
    // must still succeed, because the audio side does not depend on the message to the controller.
    p.context->setRefuseCreation(true);
    p.start();
    auto peer = Testing::RecordingPeer::make();
    p.adapter->connectPeer(peer.get());
    std::vector<uint8_t> state = programState({0.125f});
    auto stream = Host::HostMemoryStream::withBytes(std::vector<uint8_t>(state.begin() + 172, state.end()));
    ASSERT_EQ(static_cast<IProgramListData*>(p.adapter)->importProgramData(0, 0, stream.get()), kResultOk);
    EXPECT_TRUE(peer->received.empty()); // no message from the host: nothing delivered
    Host::ProcessBlock b(kSample32, 2, 2, 512);
    settle(p, b);
    EXPECT_EQ(p.effect().ramps().find(kGain)->currentValue(), 0.125);
}

TEST(AudioEffectAdapter, DefaultStateIsTheFrameworkRecord)
{
    Plugin<Corvane::Lyr::Toy::RecordEffect> p;
    p.start();
    auto stream = Host::HostMemoryStream::make();
    ASSERT_EQ(p.component->storeState(stream.get()), kResultOk);
    const auto& bytes = stream->bytes();
    // A 12-byte head, then 12 bytes for each of the two parameters: a 4-byte id and an 8-byte
    // double.
    ASSERT_EQ(bytes.size(), 12u + 2 * 12u);
    EXPECT_EQ(std::vector<uint8_t>(bytes.begin(), bytes.begin() + 4), (std::vector<uint8_t>{0x74, 0x73, 0x70, 0x72}));

    // gain 0.375, plus an id the effect lacks
    std::vector<uint8_t> record = {0x74, 0x73, 0x70, 0x72, 2, 0, 0, 0, 0, 0, 0, 0};
    // Appends one id and value, least significant byte first, by shifting, so the record is the
    // same on any machine.
    auto pair = [&](uint32_t id, double v) {
        for (int i = 0; i < 4; ++i)
            record.push_back(static_cast<uint8_t>(id >> (8 * i)));
        uint64_t bits = 0;
        std::memcpy(&bits, &v, 8);
        for (int i = 0; i < 8; ++i)
            record.push_back(static_cast<uint8_t>(bits >> (8 * i)));
    };
    pair(kGain, 0.375);
    // The unknown id must be skipped without failing the restore or disturbing the gain read
    // before it.
    pair(55, 1.0);
    auto in = Host::HostMemoryStream::withBytes(record);
    ASSERT_EQ(p.component->restoreState(in.get()), kResultOk);
    Host::ProcessBlock b(kSample32, 2, 2, 512);
    settle(p, b);
    EXPECT_EQ(p.effect().ramps().find(kGain)->currentValue(), 0.375);
    // One byte short: the second pair now has 7 of its 8 value bytes, and the whole record is
    // refused although the first pair is complete.
    record.pop_back();
    auto cut = Host::HostMemoryStream::withBytes(record);
    EXPECT_EQ(p.component->restoreState(cut.get()), kResultFalse);
}

TEST(AudioEffectAdapter, SmallQueriesAnswerTheEffectsValues)
{
    ToyProcessor p;
    uint8_t id[16] = {};
    ASSERT_EQ(p.component->queryControllerClassId(id), kResultOk);
    EXPECT_TRUE(Corvane::Lyr::Toy::kControllerId.matches(id));
    EXPECT_EQ(p.component->queryControllerClassId(nullptr), kInvalidArgument);
    p.effect().latencySamples = 12;
    p.effect().tailSamples = 34;
    p.effect().processContextRequirements = 0x444;
    EXPECT_EQ(p.audio->latencySamples(), 12u);
    EXPECT_EQ(p.audio->tailSamples(), 34u);
    EXPECT_EQ(static_cast<IProcessContextRequirements*>(p.adapter)->processContextRequirements(), 0x444u);
    // Reached by conversion, since queryInterface refuses this interface; the methods exist but
    // answer kNotImplemented.
    IUnitData* unitData = p.adapter;
    EXPECT_EQ(unitData->supportsUnitData(0), kNotImplemented);
    EXPECT_EQ(unitData->exportUnitData(0, nullptr), kNotImplemented);
    EXPECT_EQ(unitData->importUnitData(0, nullptr), kNotImplemented);
    uint32_t pf = 0;
    EXPECT_EQ(static_cast<IPrefetchableSupport*>(p.adapter)->prefetchableSupport(&pf), kNotImplemented);
    // Deactivating is not filtered by state: even here, with no initialise or activation before
    // it, the effect is told and counts it.
    EXPECT_EQ(p.component->setComponentActive(false), kResultOk); // before any activation
    EXPECT_EQ(p.effect().deactivations, 1);
}
