/*
 * Turns a string of bytes into one session with a processor. runHostileSession spends the first
 * bytes on sample type, buses, rate and channel counts, then run takes an operation byte per step
 * and draws whatever that operation needs. All draws move the one read position in Bytes, so
 * adding, removing or reordering a draw changes what every later byte of a stored input means.
 * Failures come back as string literals that need no freeing, and null means that no check failed.
 */
#pragma once
// A host that sends one processor whatever it likes, driven by a stream of bytes (a fuzzer's,
// or a fixed generator's in a test): set-ups and bus arrangements of any kind, activation,
// processing state, set-up and teardown calls in any order, blocks whose channel counts,
// sample type or pointers match nothing agreed, missing change lists, events or transport,
// parameter points with any id, offset and value, notes and data events anywhere, and
// transports with absurd or non-finite fields. Every process call must answer ok, and while
// the input stays within full scale at a host's sample rate (8 to 192 kHz) every output
// sample must be finite.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>

#include "framework/base/interfaceids.h"
#include "framework/base/interfaceptr.h"
#include "framework/processor/kernelframe.h"
#include "tools/hostobjects/hostcontext.h"
#include "tools/hostobjects/processblock.h"

namespace LYR3::Testing {

namespace HostileHost {

// Capacity of the blocks; sample counts are drawn modulo one more than this, so both 0 and 512
// occur.
inline constexpr int32_t kMaxSamples = 512;
inline constexpr int32_t kMaxChannels = 6;

// The fuzzer's bytes as a stream of values; zeros once they run out.
class Bytes {
public:
    // Keeps the pointer without copying, so the data must outlive this object.
    Bytes(const uint8_t* data, size_t size) : data_(data), size_(size) {}
    bool empty() const { return at_ >= size_; }
    template <class T>
    T raw()
    {
        T v{};
        // Zeroed first, so a value cut short by the end of the input keeps its leading bytes and
        // has zeros for the rest: with two bytes left, a 32-bit draw takes both and adds two
        // zeros.
        uint8_t b[sizeof(T)] = {};
        for (size_t i = 0; i < sizeof(T) && at_ < size_; ++i)
            b[i] = data_[at_++];
        std::memcpy(&v, b, sizeof(T));
        return v;
    }
    uint8_t byte() { return raw<uint8_t>(); }
    // Mostly values a host could mean, sometimes the edges and any bit pattern.
    double value()
    {
        static constexpr double kPicks[] = {0.0,
                                            1.0,
                                            0.5,
                                            -1.0,
                                            2.0,
                                            1e-300,
                                            1e300,
                                            -1e300,
                                            std::numeric_limits<double>::infinity(),
                                            -std::numeric_limits<double>::infinity(),
                                            std::numeric_limits<double>::quiet_NaN(),
                                            std::numeric_limits<double>::denorm_min(),
                                            120.0,
                                            4.0,
                                            9.2e18,
                                            -9.2e18};
        // Half of all first bytes give 0 to 1 in steps of 1/127. Those from 128 to 239 pick from
        // the table, so 138 gives index 10, the NaN. The last sixteen take eight more bytes as a
        // raw bit pattern.
        const uint8_t k = byte();
        if (k < 128)
            return k / 127.0;
        if (k < 240)
            return kPicks[k % (sizeof(kPicks) / sizeof(kPicks[0]))];
        return raw<double>();
    }
    int32_t offset()
    {
        // Up to 199 the result is a multiple of 3, at most 597, so from 171 (513) on it lies past
        // the largest block. The next fifty pick an edge value and the last six draw any 32-bit
        // number.
        const uint8_t k = byte();
        if (k < 200)
            return k * 3;
        static constexpr int32_t kPicks[] = {-1, kMaxSamples, std::numeric_limits<int32_t>::min(),
                                             std::numeric_limits<int32_t>::max()};
        return k < 250 ? kPicks[k % 4] : raw<int32_t>();
    }

private:
    const uint8_t* data_;
    size_t size_;
    size_t at_ = 0;
};

// Chooses what is proposed to the processor, not how many channels the blocks carry; that comes
// from the shape byte, so the two may disagree.
inline LYR3::SpeakerArrangement arrangement(uint8_t k)
{
    static constexpr LYR3::SpeakerArrangement kPicks[] = {3, 1, 0x3f, 0, 7, ~LYR3::SpeakerArrangement{0}};
    return kPicks[k % 6];
}

inline void addParameterPoints(Bytes& in, LYR3::Host::ParameterChanges& changes)
{
    const int queues = in.byte() % 6;
    for (int q = 0; q < queues; ++q) {
        const uint8_t k = in.byte();
        // Mostly ids 0 to 23, otherwise any 32-bit id. Two rounds may draw the same id, and the
        // offsets of one id come in no particular order.
        const LYR3::ParamID id = k < 240 ? k % 24 : in.raw<uint32_t>();
        const int points = 1 + in.byte() % 4;
        for (int p = 0; p < points; ++p)
            changes.add(id, in.offset(), in.value());
    }
}

inline void addEvents(Bytes& in, LYR3::Host::EventList& events)
{
    // Static because data events keep a pointer to it, and they are read after this function has
    // returned.
    static constexpr uint8_t kBytes[16] = {0xf0, 1, 2, 3};
    const int count = in.byte() % 5;
    for (int i = 0; i < count; ++i) {
        LYR3::Event e{};
        const uint8_t k = in.byte();
        // One byte steers the event: the top bit frees the bus index, bit 0x40 frees the pitch,
        // and the two lowest bits choose the type.
        e.busIndex = k & 0x80 ? in.raw<int32_t>() : 0;
        e.sampleOffset = in.offset();
        e.musicalPosition = in.value();
        e.type = static_cast<uint16_t>(k % 4); // the last is no kind we know
        if (e.type == LYR3::Event::kNoteOn) {
            e.noteOn.channel = in.raw<int16_t>();
            // Without bit 0x40 the pitch stays within 0 to 127; with it, any 16-bit value
            // including negative ones.
            e.noteOn.pitch = k & 0x40 ? in.raw<int16_t>() : static_cast<int16_t>(in.byte() % 128);
            e.noteOn.velocity = static_cast<float>(in.value());
            e.noteOn.tuning = static_cast<float>(in.value());
            e.noteOn.length = in.offset();
            e.noteOn.noteId = in.raw<int32_t>();
        } else if (e.type == LYR3::Event::kNoteOff) {
            e.noteOff.channel = in.raw<int16_t>();
            e.noteOff.pitch = k & 0x40 ? in.raw<int16_t>() : static_cast<int16_t>(in.byte() % 128);
            e.noteOff.velocity = static_cast<float>(in.value());
            e.noteOff.noteId = in.raw<int32_t>();
        } else if (e.type == LYR3::Event::kData) {
            // At most 15, so the size stays within the 16 bytes of the array.
            e.data.size = in.byte() % sizeof(kBytes);
            e.data.type = in.byte();
            e.data.bytes = kBytes;
        }
        events.addEvent(&e);
    }
}

inline void setTransport(Bytes& in, LYR3::ProcessContext& c)
{
    // Any bit pattern, so the flags bear no relation to which of the fields below hold sensible
    // values.
    c.state = in.raw<uint32_t>();
    c.sampleRate = in.value();
    c.projectTimeSamples = in.raw<int64_t>();
    c.continuousTimeSamples = in.raw<int64_t>();
    c.projectTimeMusic = in.value();
    c.barPositionMusic = in.value();
    c.cycleStartMusic = in.value();
    c.cycleEndMusic = in.value();
    // The scaled branch turns the common 0 to 1 range into 0 to 300; the other leaves tempos near
    // zero, or the extremes from the table.
    c.tempo = in.byte() & 1 ? in.value() * 300.0 : in.value();
    c.timeSigNumerator = in.byte() & 1 ? in.raw<int32_t>() : 1 + in.byte() % 16;
    // Either 1, 2, 4, 8 or 16, or any 32-bit number, zero and negatives included.
    c.timeSigDenominator = in.byte() & 1 ? in.raw<int32_t>() : 1 << (in.byte() % 5);
    c.samplesToNextClock = in.raw<int32_t>();
}

// Fills the channels with one of five signals and answers whether all samples lie within full
// scale. Only the last mode can answer false, as the others stay within -1 to 1 by construction.
template <class T>
bool fillInputs(Bytes& in, LYR3::Host::ProcessBlock& block, int32_t channels, int32_t n, int64_t frame)
{
    const uint8_t mode = in.byte() % 5;
    bool bounded = true;
    for (int32_t c = 0; c < channels; ++c) {
        T* x = block.input<T>(c);
        for (int32_t i = 0; i < n; ++i) {
            double v = 0.0;
            switch (mode) {
            // Uses the running frame count, so the sine goes on smoothly from block to block; each
            // channel is shifted in phase by its index.
            case 0: v = 0.8 * std::sin(0.031 * static_cast<double>(frame + i) + c); break;
            case 1: v = (i * 7 + c) % 23 < 11 ? 1.0 : -1.0; break;
            case 2: v = 0.0; break;
            case 3: v = 1e-40; break; // below the smallest normal float
            default:
                v = in.value();
                // Tests the sample as stored in type T. A NaN fails the comparison, so it counts
                // as out of range.
                bounded = bounded && std::fabs(static_cast<T>(v)) <= 1.0;
                break;
            }
            x[i] = static_cast<T>(v);
        }
    }
    return bounded;
}

// Plays up to 48 steps, fewer if the bytes run out. The lowest three bits of each operation byte
// choose the step and the higher bits its variant; whatever is not a control call or a block of
// the other type becomes a regular block.
template <class T>
const char* run(Bytes& in, LYR3::IComponent& component, LYR3::IAudioProcessor& audio, int32_t inputChannels,
                int32_t outputChannels, bool inPlace, bool realRate)
{
    constexpr int32_t kSize = sizeof(T) == 4 ? LYR3::kSample32 : LYR3::kSample64;
    LYR3::Host::ProcessBlock block(kSize, inputChannels, outputChannels, kMaxSamples, inPlace);
    // Built once beside the regular block, so a block of the wrong type still has real buffers of
    // the type it declares.
    LYR3::Host::ProcessBlock other(sizeof(T) == 4 ? LYR3::kSample64 : LYR3::kSample32, inputChannels, outputChannels,
                                   kMaxSamples, inPlace);
    int64_t frame = 0;
    // Matches the activation done by runHostileSession, so the first toggle switches the processor
    // off.
    bool active = true;
    for (int steps = 0; steps < 48 && !in.empty(); ++steps) {
        const uint8_t op = in.byte();
        if (op % 8 == 5) {
            audio.setProcessingState(op & 0x10);
            continue;
        }
        if (op % 8 == 6) {
            if (op & 0x40) {
                // Torn down while the host still sends blocks (and again at the end).
                component.terminate();
            } else {
                active = !active;
                component.setComponentActive(active);
            }
            continue;
        }
        if (op % 8 == 7) {
            // The sample type drawn here may differ from T, while the regular blocks stay in T, so
            // later blocks can contradict the latest set-up.
            LYR3::ProcessSetup setup{LYR3::kRealtime, in.byte() & 1 ? LYR3::kSample64 : LYR3::kSample32,
                                     in.offset(), in.value() * 96000.0};
            // A refused set-up leaves the earlier verdict standing. A drawn byte of 11 gives
            // 11/127 * 96000, about 8315, and counts as a real rate, while 10 gives about 7559 and
            // does not; a NaN fails both comparisons.
            if (audio.configureProcessing(&setup) == LYR3::kResultOk)
                realRate = setup.sampleRate >= 8000.0 && setup.sampleRate <= 192000.0;
            continue;
        }
        if (op % 8 == 4 && (op & 0x80)) {
            // A block of the other sample type than the set-up's, its buffers of that type.
            other.beginBlock(in.raw<uint16_t>() % (kMaxSamples + 1));
            other.fillInput(0.5);
            // Only the answer is judged; the output of such a block is not looked at.
            if (audio.process(&other.data()) != LYR3::kResultOk)
                return "a block of the other sample type was not answered ok";
            continue;
        }
        block.clearInputs();
        const int32_t n = in.raw<uint16_t>() % (kMaxSamples + 1);
        block.beginBlock(n);
        block.fillOutput(0.0); // before the input: in place they are one buffer
        const bool bounded = fillInputs<T>(in, block, inputChannels, n, frame);
        // Arbitrary flags, so a channel may be declared silent while it carries sound.
        block.setInputSilence(op & 0x08 ? in.raw<uint64_t>() : 0);
        addParameterPoints(in, block.inputChanges());
        addEvents(in, block.inputEvents());
        setTransport(in, block.context());
        LYR3::ProcessData& d = block.data();
        // What the block leaves out or gets wrong, put back after the call.
        const uint8_t faults = op & 0x20 ? in.byte() : 0;
        // Faults use one bit each. These four are set anew for every regular block and need no
        // restoring; the pointers and bus counts changed below do.
        block.setHasInputChanges(!(faults & 1));
        block.setHasEvents(!(faults & 2));
        block.setHasContext(!(faults & 4));
        block.setHasOutputChanges(!(faults & 8));
        T** inPointers = Corvane::Lyr::busChannels<T>(d.inputs[0]);
        T** outPointers = Corvane::Lyr::busChannels<T>(d.outputs[0]);
        T* taken = nullptr;
        T* takenOut = nullptr;
        // Withholds the first input channel; the next fault withholds the last output channel, so
        // with several channels a processor meets a bus that is only partly there.
        if ((faults & 32) && inputChannels > 0) {
            taken = inPointers[0];
            inPointers[0] = nullptr;
        }
        if ((faults & 16) && outputChannels > 0 && outPointers[outputChannels - 1]) {
            takenOut = outPointers[outputChannels - 1];
            outPointers[outputChannels - 1] = nullptr;
        }
        // Saved even when no fault changes them, so the restore below needs no condition.
        const int32_t inputCount = d.inputCount;
        const int32_t outputCount = d.outputCount;
        if (faults & 64)
            d.inputCount = 0;
        if (faults & 128)
            d.outputCount = 0;

        const int32_t result = audio.process(&d);

        // Restored before the result is judged, since the same block serves the next step and the
        // output check reads its channels.
        d.inputCount = inputCount;
        d.outputCount = outputCount;
        if (taken)
            inPointers[0] = taken;
        if (takenOut)
            outPointers[outputChannels - 1] = takenOut;
        if (result != LYR3::kResultOk)
            return "a block was not answered ok";
        // Judged for this block alone, so a processor that carries a NaN over from an earlier wild
        // block fails on the next bounded one. Channels it was not given pass: they still hold the
        // 0.0 fill or, in place, the bounded input.
        if (bounded && realRate) {
            for (int32_t c = 0; c < outputChannels; ++c)
                for (int32_t i = 0; i < d.sampleCount; ++i)
                    if (!std::isfinite(block.output<T>(c)[i]))
                        return "input within full scale gave an output that is no finite number";
        }
        // Advances with regular blocks only.
        frame += n;
    }
    return nullptr;
}

} // namespace HostileHost

// One session of a processor made by create, from the bytes (the first picks the sample
// type). Answers null when the processor held up, else what it got wrong.
inline const char* runHostileSession(FUnknown* (*create)(void*), const uint8_t* data, size_t size)
{
    using namespace HostileHost;
    Bytes in(data, size);
    // Only bit 0x10 is used, to choose between double and float.
    const uint8_t head = in.byte();
    auto object = InterfacePtr<FUnknown>::adopt(create(nullptr));
    auto component = InterfacePtr<IComponent>::query(object.get());
    auto audio = InterfacePtr<IAudioProcessor>::query(object.get());
    if (!component || !audio)
        return "the processor lacks its component or audio interface";
    auto context = Host::HostContext::make();
    if (component->initialize(context.get()) != kResultOk)
        return "the processor refused to initialize";
    const bool doubles = head & 0x10;
    const uint8_t buses = in.byte();
    SpeakerArrangement inputs = arrangement(buses);
    SpeakerArrangement outputs = arrangement(buses >> 4);
    // The answer is ignored: a processor may refuse an arrangement, and the session goes on as if
    // the host had not noticed.
    audio->acceptBusArrangements(&inputs, 1, &outputs, 1);
    const uint8_t rate = in.byte();
    // The order matters: the first five are the real rates that rate % 8 < 5 tests for below, the
    // last three are absurd. A new entry has to keep the modulo and that test in step.
    static constexpr double kRates[] = {48000.0, 44100.0, 96000.0, 192000.0, 8000.0, 1.0, 1e9, 0.0};
    ProcessSetup setup{kRealtime, doubles ? kSample64 : kSample32, rate & 0x80 ? in.offset() : 256, kRates[rate % 8]};
    audio->configureProcessing(&setup);
    component->setComponentActive(true);
    audio->setProcessingState(true);

    // For example 0x42, which is 66: 66 % 7 = 3 inputs, (66 >> 3) % 7 = 1 output, and bit 0x40
    // asks for in-place buffers. The top bit would make the output count equal to the input count.
    const uint8_t shape = in.byte();
    const int32_t inputChannels = shape % (kMaxChannels + 1);
    const int32_t outputChannels = shape & 0x80 ? inputChannels : (shape >> 3) % (kMaxChannels + 1);
    const bool inPlace = shape & 0x40;
    const char* failure =
        doubles ? run<double>(in, *component, *audio, inputChannels, outputChannels, inPlace, rate % 8 < 5)
                : run<float>(in, *component, *audio, inputChannels, outputChannels, inPlace, rate % 8 < 5);

    // The failure is held until this is done, so the processor is shut down after a failed run as
    // well.
    audio->setProcessingState(false);
    component->setComponentActive(false);
    component->terminate();
    return failure;
}

} // namespace LYR3::Testing
