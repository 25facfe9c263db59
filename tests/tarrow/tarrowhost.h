/*
 * Builds the bytes of program chunks, banks and state records, and wraps a processor and a
 * controller so that a test can feed them those bytes and read the results back. The byte helpers
 * nest: a state holds a bank, the bank holds a program chunk, and each length is taken from a body
 * that is already complete. Processor goes through creation, initialisation, connection,
 * negotiation, setup and activation in its constructor and undoes this in its destructor, so a
 * test starts with a running object. Events and changes collect in its block until process()
 * consumes them. Controller does the same with a recording handler, whose counts show what a host
 * would be told.
 */
#pragma once
// Tarrow's processor and controller as a host drives them (made through the class list,
// initialised, negotiated, activated), and the bytes of the states and programs they read.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "framework/base/interfaceids.h"
#include "framework/base/interfaceptr.h"
#include "source/classlist.h"
#include "tests/support/recordingpeer.h"
#include "tools/hostobjects/componenthandler.h"
#include "tools/hostobjects/hostcontext.h"
#include "tools/hostobjects/hostmemorystream.h"
#include "tools/hostobjects/hostmessage.h"
#include "tools/hostobjects/processblock.h"

namespace Corvane::Lyr::Tarrow::Testing {

using Bytes = std::vector<uint8_t>;

inline void append(Bytes& to, const Bytes& more) { to.insert(to.end(), more.begin(), more.end()); }
inline void appendText(Bytes& to, const char* s) { to.insert(to.end(), s, s + std::strlen(s)); }
// Most significant byte first, whatever the machine's order: 7 becomes 00 00 00 07.
inline Bytes be32(uint32_t v) { return {uint8_t(v >> 24), uint8_t(v >> 16), uint8_t(v >> 8), uint8_t(v)}; }
inline Bytes beFloat(float f)
{
    uint32_t v;
    // The bits are copied, not converted, so values such as NaN and infinity reach the reader as
    // given. 1.0f becomes 3F 80 00 00.
    std::memcpy(&v, &f, 4);
    return be32(v);
}

// A program chunk of float values ("FxCk") under chunk id.
inline Bytes programChunk(const std::vector<float>& values, const char* id = "aTrw")
{
    // The body is built first because its length is written ahead of it.
    Bytes body;
    appendText(body, "FxCk");
    append(body, be32(1));
    appendText(body, id);
    append(body, be32(0));
    append(body, be32(uint32_t(values.size())));
    append(body, Bytes(28, 0));
    for (float f : values)
        append(body, beFloat(f));
    Bytes chunk;
    appendText(chunk, "CcnK");
    // The length leaves out the 8 bytes of tag and length: seven values give 48 + 28 = 76.
    append(chunk, be32(uint32_t(body.size())));
    append(chunk, body);
    return chunk;
}

// A program chunk of opaque data ("FPCh").
inline Bytes opaqueProgramChunk(const Bytes& data)
{
    Bytes body;
    appendText(body, "FPCh");
    append(body, be32(1));
    appendText(body, "aTrw");
    append(body, be32(0));
    append(body, be32(1));
    append(body, Bytes(28, 0));
    // Opaque data carries its own length inside the body, as the count above stays 1 whatever the
    // size. Two bytes of data make a body of 48 + 4 + 2 = 54.
    append(body, be32(uint32_t(data.size())));
    append(body, data);
    Bytes chunk;
    appendText(chunk, "CcnK");
    append(chunk, be32(uint32_t(body.size())));
    append(chunk, body);
    return chunk;
}

// The state as the processor writes it: the "LyrW" header, then a bank of one program.
inline Bytes tarrowState(const std::vector<float>& values, bool bypass, int32_t currentProgram = 0,
                         const char* id = "aTrw")
{
    Bytes bank;
    appendText(bank, "FxBk");
    append(bank, be32(2));
    appendText(bank, id);
    append(bank, be32(0));
    append(bank, be32(1));
    // A negative program number wraps to its two's complement, so -1 is written as FF FF FF FF.
    append(bank, be32(uint32_t(currentProgram)));
    append(bank, Bytes(124, 0));
    // The same id goes into the bank and its program, so a foreign id makes both foreign.
    append(bank, programChunk(values, id));
    Bytes all;
    appendText(all, "LyrW");
    append(all, be32(8));
    append(all, be32(1));
    // Bypass travels in the header as a flag, apart from the program's values.
    append(all, be32(bypass ? 1 : 0));
    appendText(all, "CcnK");
    append(all, be32(uint32_t(bank.size())));
    append(all, bank);
    return all;
}

// The framework's own state record: 'rpst', a count, then {id, value} pairs, little-endian.
inline Bytes frameworkRecord(const std::vector<std::pair<uint32_t, double>>& pairs)
{
    Bytes b;
    // Writes the n low bytes of v, lowest first, independent of the machine's own order.
    auto le = [&b](uint64_t v, int n) {
        for (int i = 0; i < n; ++i)
            b.push_back(uint8_t(v >> (8 * i)));
    };
    le(0x72707374, 4);
    // The count takes 8 bytes and each pair 12, so two pairs make a record of 4 + 8 + 24 = 36
    // bytes.
    le(pairs.size(), 8);
    for (const auto& [id, value] : pairs) {
        uint64_t bits;
        std::memcpy(&bits, &value, 8);
        le(id, 4);
        le(bits, 8);
    }
    return b;
}

// In the order of the parameter ids, without Bypass, which a state stores as its flag.
inline const std::vector<float> kProcessorDefaultValues = {0, 0, 0, 1, 0, 0, 1};

// Tests use the interface pointers directly where the helpers don't reach, for example to
// deactivate it or to swap its peer.
class Processor {
public:
    explicit Processor(int32_t sampleSize = LYR3::kSample32, int32_t channels = 2, double rate = 48000.0,
                       int32_t maxBlock = 4096)
        : channels_(channels), block(sampleSize, channels, channels, maxBlock)
    {
        // The created object arrives with a reference that adopt takes over without adding
        // another; the interfaces queried from it hold their own.
        object = LYR3::InterfacePtr<LYR3::FUnknown>::adopt(createProcessorObject(nullptr));
        component = LYR3::InterfacePtr<LYR3::IComponent>::query(object.get());
        audio = LYR3::InterfacePtr<LYR3::IAudioProcessor>::query(object.get());
        connection = LYR3::InterfacePtr<LYR3::IConnectionPoint>::query(object.get());
        // The checks here are non-fatal because the fatal ones return from the function, which a
        // constructor doesn't allow.
        EXPECT_TRUE(component && audio && connection);
        EXPECT_EQ(component->initialize(context.get()), LYR3::kResultOk);
        EXPECT_EQ(connection->connectPeer(peer.get()), LYR3::kResultOk);
        // Sets the lowest bits, one for each channel: 2 channels give 3, 6 give 0x3f. Arrangement
        // and setup must both be in place before the processor is activated.
        LYR3::SpeakerArrangement arrangement = (1ull << channels) - 1;
        EXPECT_EQ(audio->acceptBusArrangements(&arrangement, 1, &arrangement, 1), LYR3::kResultOk);
        LYR3::ProcessSetup setup{LYR3::kRealtime, sampleSize, maxBlock, rate};
        EXPECT_EQ(audio->configureProcessing(&setup), LYR3::kResultOk);
        EXPECT_EQ(component->setComponentActive(true), LYR3::kResultOk);
        block.setHasContext(false);
        // A constant 1.0 makes the output read directly as gain.
        block.fillInput(1.0);
    }
    ~Processor()
    {
        // The reverse of the constructor: deactivate, disconnect, terminate. The peer and context
        // members are still alive while this runs.
        component->setComponentActive(false);
        connection->disconnectPeer(peer.get());
        component->terminate();
    }

    // One block of the current input with the events added so far, which are then cleared;
    // channel 0 of the output.
    std::vector<double> process(int32_t n)
    {
        block.beginBlock(n);
        // The output starts at a level that no test expects, so samples the processor fails to
        // write stand out.
        block.fillOutput(-99.0);
        EXPECT_EQ(audio->process(&block.data()), LYR3::kResultOk);
        // Without this the next block would repeat the same notes and parameter changes. The audio
        // input set by fillInput stays for later blocks.
        block.clearInputs();
        std::vector<double> out(static_cast<size_t>(n));
        for (int32_t i = 0; i < n; ++i)
            out[size_t(i)] = block.symbolicSampleSize() == LYR3::kSample64 ? block.output64(0)[i] : block.output32(0)[i];
        return out;
    }
    LYR3::Host::EventList& events() { return block.inputEvents(); }

    Bytes save()
    {
        auto stream = LYR3::Host::HostMemoryStream::make();
        EXPECT_EQ(component->storeState(stream.get()), LYR3::kResultOk);
        return stream->bytes();
    }
    // The temporary stream lives until the end of the full expression, so it outlasts the call
    // that reads it. The result is returned unchecked, because tests expect refusals too.
    int32_t load(Bytes bytes) { return component->restoreState(LYR3::Host::HostMemoryStream::withBytes(std::move(bytes)).get()); }
    int32_t importProgram(Bytes bytes)
    {
        auto data = LYR3::InterfacePtr<LYR3::IProgramListData>::query(object.get());
        EXPECT_TRUE(data);
        return data->importProgramData(0, 0, LYR3::Host::HostMemoryStream::withBytes(std::move(bytes)).get());
    }

    // Context and peer are declared before the interface pointers, so they are destroyed after
    // them.
    LYR3::InterfacePtr<LYR3::Host::HostContext> context = LYR3::Host::HostContext::make();
    LYR3::InterfacePtr<LYR3::Testing::RecordingPeer> peer = LYR3::Testing::RecordingPeer::make();
    LYR3::InterfacePtr<LYR3::FUnknown> object;
    LYR3::InterfacePtr<LYR3::IComponent> component;
    LYR3::InterfacePtr<LYR3::IAudioProcessor> audio;
    LYR3::InterfacePtr<LYR3::IConnectionPoint> connection;

private:
    int32_t channels_;

public:
    LYR3::Host::ProcessBlock block;
};

class Controller {
public:
    Controller()
    {
        object = LYR3::InterfacePtr<LYR3::FUnknown>::adopt(createControllerObject(nullptr));
        edit = LYR3::InterfacePtr<LYR3::IEditController>::query(object.get());
        connection = LYR3::InterfacePtr<LYR3::IConnectionPoint>::query(object.get());
        EXPECT_TRUE(edit && connection);
        EXPECT_EQ(edit->initialize(context.get()), LYR3::kResultOk);
        // The handler is attached before a test loads anything, so the restarts and edits that
        // follow are counted.
        EXPECT_EQ(edit->attachComponentHandler(handler.get()), LYR3::kResultOk);
    }
    ~Controller() { edit->terminate(); }

    std::string text(uint32_t id, double value)
    {
        LYR3::String128 t{};
        // A refusal becomes a text that no parameter shows, so the comparison in the test fails
        // visibly.
        if (edit->parameterValueToText(id, value, t) != LYR3::kResultOk)
            return "<refused>";
        std::string s;
        for (const char16_t* p = t; *p; ++p)
            s += char(*p);
        return s;
    }
    // Formats the current value, so one check covers both the stored value and its text.
    std::string text(uint32_t id) { return text(id, value(id)); }
    double value(uint32_t id) { return edit->parameterNormalizedValue(id); }
    int32_t loadComponentState(Bytes bytes)
    {
        return edit->restoreComponentState(LYR3::Host::HostMemoryStream::withBytes(std::move(bytes)).get());
    }

    LYR3::InterfacePtr<LYR3::Host::HostContext> context = LYR3::Host::HostContext::make();
    LYR3::InterfacePtr<LYR3::Host::RecordingComponentHandler> handler = LYR3::Host::RecordingComponentHandler::make();
    LYR3::InterfacePtr<LYR3::FUnknown> object;
    LYR3::InterfacePtr<LYR3::IEditController> edit;
    LYR3::InterfacePtr<LYR3::IConnectionPoint> connection;
};

} // namespace Corvane::Lyr::Tarrow::Testing
