/*
 * Runs an effect without a real host: each host object does the set-up in its constructor and
 * undoes it in its destructor, so a test has a live component for as long as that object exists.
 * Audio takes one path, ProcessorHost::run, which copies a Signal into one reused block, calls
 * process and gathers the outputs; set goes through it too, so parameters arrive as block changes.
 * ControllerHost turns the controller's texts, values and messages into plain types. A failed
 * expectation marks the test but does not stop it. Bytes from save or legacyState can be fed to
 * load or loadComponentState.
 */
#pragma once
// An effect's processor and controller as a host drives them in tests: made through the
// class list's creation functions, initialised, connected to each other as a host connects
// them, negotiated, activated, and fed whole signals block by block. Header-only, for every
// effect's test program.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "framework/base/implementsimpl.h"
#include "framework/base/interfaceids.h"
#include "framework/base/interfaceptr.h"
#include "framework/base/textconvert.h"
#include "tools/hostobjects/componenthandler.h"
#include "tools/hostobjects/hostcontext.h"
#include "tools/hostobjects/hostmemorystream.h"
#include "tools/hostobjects/hostmessage.h"
#include "tools/hostobjects/processblock.h"
#include "tests/support/recordingpeer.h"

namespace LYR3::Testing {

using Signal = std::vector<std::vector<double>>; // [channel][sample]
using CreateFunction = FUnknown* (*)(void*);

// With no channels the Signal is empty, and run then takes its length as 0 and processes no block.
inline Signal silence(int32_t channels, int32_t samples) { return Signal(channels, std::vector<double>(samples, 0.0)); }

class ProcessorHost {
public:
    struct Setup {
        int32_t sampleSize = kSample32;
        int32_t channels = 2;
        double sampleRate = 44100.0;
        int32_t maxBlock = 1024;
        bool activate = true;
    };

    explicit ProcessorHost(CreateFunction create) : ProcessorHost(create, Setup{}) {}
    ProcessorHost(CreateFunction create, Setup setup)
        : setup_(setup), block_(setup.sampleSize, setup.channels, setup.channels, setup.maxBlock)
    {
        // The local reference ends with the constructor; the interfaces queried from it are what
        // the host works with afterwards.
        auto object = InterfacePtr<FUnknown>::adopt(create(nullptr));
        component = InterfacePtr<IComponent>::query(object.get());
        audio = InterfacePtr<IAudioProcessor>::query(object.get());
        connection = InterfacePtr<IConnectionPoint>::query(object.get());
        EXPECT_TRUE(component && audio && connection);
        // A missing connection point fails the expectation above, but set-up goes on without it;
        // the later uses of connection in this class test for null.
        if (!component || !audio)
            return;
        EXPECT_EQ(component->initialize(context.get()), kResultOk);
        if (connection) {
            EXPECT_EQ(connection->connectPeer(peer.get()), kResultOk);
        }
        if (setup.channels > 0) {
            // One bit per channel, from the lowest: 2 channels give (1 << 2) - 1 = 3. From 64 up
            // the mask is all ones, because shifting a 64-bit value by 64 is undefined.
            SpeakerArrangement arrangement = setup.channels >= 64 ? ~0ull : (1ull << setup.channels) - 1;
            EXPECT_EQ(audio->acceptBusArrangements(&arrangement, 1, &arrangement, 1), kResultOk);
        }
        // Configured after the buses are agreed and before activation, so the processor knows its
        // rate, sample type and largest block when it is switched on.
        ProcessSetup ps{kRealtime, setup.sampleSize, setup.maxBlock, setup.sampleRate};
        EXPECT_EQ(audio->configureProcessing(&ps), kResultOk);
        if (setup.activate) {
            EXPECT_EQ(component->setComponentActive(true), kResultOk);
        }
        // Blocks carry no transport until play is called.
        block_.setHasContext(false);
    }
    // Undoes the set-up in reverse: deactivate, disconnect, terminate. Deactivation is also sent
    // when Setup::activate was false.
    ~ProcessorHost()
    {
        if (!component)
            return;
        component->setComponentActive(false);
        if (connection)
            connection->disconnectPeer(peer.get());
        component->terminate();
    }
    // A copy would share the component and terminate it a second time.
    ProcessorHost(const ProcessorHost&) = delete;
    ProcessorHost& operator=(const ProcessorHost&) = delete;

    // Transport for the following blocks: from position 0 at tempo, advanced by every block.
    void play(double tempo, bool playing = true)
    {
        block_.setHasContext(true);
        // With playing false the blocks still carry a context, which differs from never having
        // called play.
        block_.setTransport(setup_.sampleRate, tempo, playing);
    }
    Host::ProcessBlock& block() { return block_; }
    int32_t channels() const { return setup_.channels; }

    using BlockHook = std::function<void(Host::ProcessBlock&, int32_t start, int32_t n)>;

    // Runs the signal through in blocks of `blockSize` samples. `before` may add parameter
    // points or events for a block, `after` may read its output changes.
    Signal run(const Signal& in, int32_t blockSize = 256, const BlockHook& before = {}, const BlockHook& after = {})
    {
        // The first channel sets the length; the signal needs at least channels() channels, each
        // at least that long. blockSize must be above 0, or the loop would not advance, and within
        // Setup::maxBlock, for which the block was built.
        const int32_t total = in.empty() ? 0 : int32_t(in[0].size());
        Signal out(setup_.channels, std::vector<double>(total));
        for (int32_t start = 0; start < total; start += blockSize) {
            // The last block takes the remainder: 1000 samples at 256 run as 256, 256, 256 and
            // 232.
            const int32_t n = std::min(blockSize, total - start);
            // Comes before the hook, so that what the hook adds is not subject to this clear.
            block_.clearInputs();
            if (before)
                before(block_, start, n);
            // Copied after `before`, so samples the hook writes into these channels are
            // overwritten by the signal.
            for (int32_t c = 0; c < setup_.channels; ++c)
                for (int32_t i = 0; i < n; ++i) {
                    if (setup_.sampleSize == kSample64)
                        block_.input64(c)[i] = in[c][start + i];
                    else
                        block_.input32(c)[i] = float(in[c][start + i]);
                }
            block_.beginBlock(n);
            EXPECT_EQ(audio->process(&block_.data()), kResultOk);
            // Moved on after the call, so the processor sees the position of the block's first
            // sample, while `after` already sees the next one.
            if (block_.data().processContext)
                block_.advanceTransport(n);
            // Runs before the outputs are copied, so a change `after` makes to the output buffers
            // shows in the returned Signal.
            if (after)
                after(block_, start, n);
            for (int32_t c = 0; c < setup_.channels; ++c)
                for (int32_t i = 0; i < n; ++i)
                    out[c][start + i] =
                        setup_.sampleSize == kSample64 ? block_.output64(c)[i] : double(block_.output32(c)[i]);
        }
        return out;
    }

    // Sets parameters (normalized) at the start of a stretch of silence long enough to settle.
    void set(const std::vector<std::pair<uint32_t, double>>& values, int32_t settleSamples = 8192)
    {
        // The points go into the first block only; the default 8192 samples make 16 blocks of 512.
        // It needs at least one channel and a maxBlock of 512 or more. A running transport moves
        // on by the same stretch.
        run(silence(setup_.channels, settleSamples), 512, [&](Host::ProcessBlock& b, int32_t start, int32_t) {
            if (start == 0)
                for (const auto& [id, v] : values)
                    b.inputChanges().add(id, 0, v);
        });
    }

    std::vector<uint8_t> save(const std::string& name = {})
    {
        // Attributes are asked for only when there is a name to put in them.
        auto stream = Host::HostMemoryStream::make(!name.empty());
        if (!name.empty())
            stream->setName(name);
        EXPECT_EQ(component->storeState(stream.get()), kResultOk);
        return stream->bytes();
    }
    // stateType: null for a stream without attributes, "" for attributes without "StateType".
    int32_t load(const std::vector<uint8_t>& bytes, const char* stateType = nullptr)
    {
        auto stream = Host::HostMemoryStream::withBytes(bytes, stateType != nullptr);
        if (stateType && *stateType)
            stream->setStateType(stateType);
        // The result is handed back unchecked, unlike in save, so a test can also expect a
        // refusal.
        return component->restoreState(stream.get());
    }

    // The context and peer are declared before the interfaces, so they are destroyed after them
    // and outlive the component's use of them.
    InterfacePtr<Host::HostContext> context = Host::HostContext::make();
    InterfacePtr<RecordingPeer> peer = RecordingPeer::make();
    InterfacePtr<IComponent> component;
    InterfacePtr<IAudioProcessor> audio;
    InterfacePtr<IConnectionPoint> connection;

private:
    Setup setup_;
    Host::ProcessBlock block_;
};

class ControllerHost {
public:
    // Stops early without an edit controller; the destructor then finds edit null and has nothing
    // to terminate.
    explicit ControllerHost(CreateFunction create)
    {
        auto object = InterfacePtr<FUnknown>::adopt(create(nullptr));
        edit = InterfacePtr<IEditController>::query(object.get());
        connection = InterfacePtr<IConnectionPoint>::query(object.get());
        EXPECT_TRUE(edit && connection);
        if (!edit)
            return;
        EXPECT_EQ(edit->initialize(context.get()), kResultOk);
        EXPECT_EQ(edit->attachComponentHandler(handler.get()), kResultOk);
    }
    ~ControllerHost()
    {
        if (edit)
            edit->terminate();
    }
    ControllerHost(const ControllerHost&) = delete;
    ControllerHost& operator=(const ControllerHost&) = delete;

    std::string text(uint32_t id, double value)
    {
        // Zeroed, and its length is bounded to 128 below, so a text that fills the array without a
        // terminator is not read past its end. A text that does not convert to UTF-8 comes back as
        // "?".
        String128 t{};
        EXPECT_EQ(edit->parameterValueToText(id, value, t), kResultOk) << "id " << id;
        return utf16ToUtf8(std::u16string_view(t, boundedLength(t, 128))).value_or("?");
    }
    std::string text(uint32_t id) { return text(id, edit->parameterNormalizedValue(id)); }
    double value(uint32_t id) { return edit->parameterNormalizedValue(id); }
    // A message as the processor would send it; `fill` sets its attributes.
    void send(const char* id, const std::function<void(Host::AttributeStore&)>& fill)
    {
        auto message = Host::HostMessage::make();
        message->setMessageId(id);
        fill(message->store());
        EXPECT_EQ(connection->receiveMessage(message.get()), kResultOk);
    }
    void sendChannelCount(int64_t count)
    {
        // The same word serves as message id and attribute name, and a listener needs both to
        // match.
        send("ChannelCount", [&](Host::AttributeStore& s) { s.setInteger("ChannelCount", count); });
    }
    // The normalized value a text reads as, or -1 when refused.
    double parse(uint32_t id, const std::string& utf8)
    {
        // Input that is not valid UTF-8 becomes an empty text, and the controller still gets to
        // judge it.
        std::u16string t = utf8ToUtf16(utf8).value_or(u"");
        // -1 lies outside the normalized range of 0 to 1, so it cannot be mistaken for a value
        // that was read.
        double v = -1;
        return edit->parameterTextToValue(id, t.c_str(), &v) == kResultOk ? v : -1;
    }
    int32_t loadComponentState(const std::vector<uint8_t>& bytes)
    {
        auto stream = Host::HostMemoryStream::withBytes(bytes);
        return edit->restoreComponentState(stream.get());
    }

    InterfacePtr<Host::HostContext> context = Host::HostContext::make();
    InterfacePtr<Host::RecordingComponentHandler> handler = Host::RecordingComponentHandler::make();
    InterfacePtr<IEditController> edit;
    InterfacePtr<IConnectionPoint> connection;
};

// A legacy program state as the processors write it: the "LyrW" header with the bypass
// flag, then a bank of one program holding `values` as big-endian floats.
inline std::vector<uint8_t> legacyState(const char (&chunkId)[5], const std::vector<float>& values, bool bypass = false)
{
    std::vector<uint8_t> b;
    // Copies exactly four characters; the terminator of the five-element chunkId array is left
    // out.
    auto tag = [&](const char* t) { b.insert(b.end(), t, t + 4); };
    auto u32 = [&](uint32_t v) {
        // Highest byte first: 0x01020304 is stored as 01 02 03 04 on any machine.
        for (int s = 24; s >= 0; s -= 8)
            b.push_back(uint8_t(v >> s));
    };
    const uint32_t n = uint32_t(values.size());
    tag("LyrW"), u32(8), u32(1), u32(bypass ? 1 : 0);
    // The size counts what follows the size field: 24 bytes of fields here, 124 zeros, the 8 bytes
    // of the inner tag and size, then the inner 48 + 4n. For two values that is 156 + 48 + 8 =
    // 212.
    tag("CcnK"), u32(156 + 48 + 4 * n), tag("FxBk"), u32(2), tag(chunkId), u32(0), u32(1), u32(0);
    b.insert(b.end(), 124, 0);
    // Counted the same way: five fields of 4 bytes, 28 zeros and 4 bytes per value, so two values
    // give 56. Changing either run of zeros means changing both sizes.
    tag("CcnK"), u32(48 + 4 * n), tag("FxCk"), u32(1), tag(chunkId), u32(0), u32(n);
    b.insert(b.end(), 28, 0);
    for (float f : values) {
        uint32_t bits;
        // Copies the bit pattern rather than converting the number: 1.0f is written as 3F 80 00
        // 00.
        std::memcpy(&bits, &f, 4);
        u32(bits);
    }
    return b;
}

} // namespace LYR3::Testing
