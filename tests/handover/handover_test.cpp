// State loads, program imports and saves on one thread while another processes, as a
// host's UI and audio threads do. The output stays finite throughout, and once the loads
// stop and a few blocks have run, a save gives back what was loaded last. Built also
// under ThreadSanitizer, which checks the hand-over between the two threads.
#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <cstring>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "framework/interfaces/iprogramlistdata.h"
#include "framework/io/buffer.h"
#include "framework/io/byteorderstream.h"
#include "framework/io/constbufferstream.h"
#include "framework/io/memorystream.h"
#include "framework/adapters/audioeffectadapter.h"
#include "framework/state/legacyprogramchunk.h"
#include "source/classlist.h"
#include "tests/support/toyeffect.h"
#include "tests/support/alleffects.h"
#include "tests/support/effecthost.h"

namespace {

using namespace LYR3;
using Testing::ProcessorHost;
using Testing::Signal;
using Bytes = std::vector<uint8_t>;

struct Effect {
    const char* name;
    Testing::CreateFunction processor;
    Testing::CreateFunction controller; // null: the toy's two parameters
    Testing::CreateFunction programSource = nullptr; // whose saved states give the programs (null: processor)
};

namespace L = Corvane::Lyr;
// The toy keeps the framework's own state record; the bundle's effects write legacy
// program chunks (Brisano an opaque one of its own).
const std::vector<Effect>& effects()
{
    static const std::vector<Effect> all = [] {
        std::vector<Effect> list{{"ToyRecord", Processor::AudioEffectAdapter<L::Toy::RecordEffect>::createProcessorObject,
                                  nullptr, Processor::AudioEffectAdapter<L::Toy::Effect>::createProcessorObject}};
        for (const Testing::EffectClass& c : Testing::effectClasses())
            list.push_back({c.name, c.processor, c.controller});
        return list;
    }();
    return all;
}

constexpr int32_t kBlock = 256;
constexpr int kRounds = 24;
constexpr int kStates = 4;

struct ParameterId {
    uint32_t id;
    bool bypass;
};

// Every parameter the host may set, from the effect's controller.
std::vector<ParameterId> hostParameters(const Effect& e)
{
    if (!e.controller)
        return {{L::Toy::kGain, false}, {L::Toy::kBypass, true}};
    Testing::ControllerHost controller(e.controller);
    std::vector<ParameterId> ids;
    for (int32_t i = 0; i < controller.edit->countParameters(); ++i) {
        ParameterInfo info{};
        EXPECT_EQ(controller.edit->describeParameter(i, &info), kResultOk);
        if (!(info.flags & ParameterInfo::kIsReadOnly))
            ids.push_back({info.id, (info.flags & ParameterInfo::kIsBypass) != 0});
    }
    return ids;
}

ProcessorHost::Setup setupFor(int32_t sampleSize)
{
    ProcessorHost::Setup setup;
    setup.sampleSize = sampleSize;
    return setup;
}

// Longer than every ramp's minimum length (at most a tenth of a second): each reaches its target.
void settle(ProcessorHost& host) { host.run(Testing::silence(host.channels(), 8192), kBlock); }

bool allFinite(const Signal& s)
{
    for (const auto& channel : s)
        for (double v : channel)
            if (!std::isfinite(v))
                return false;
    return true;
}

// States the effect saved after settling on random values, the last one bypassed.
std::vector<Bytes> savedStates(const Effect& e, Testing::CreateFunction processor, int32_t sampleSize,
                               std::mt19937& random)
{
    const auto ids = hostParameters(e);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    std::vector<Bytes> states;
    for (int k = 0; k < kStates; ++k) {
        ProcessorHost host(processor, setupFor(sampleSize));
        std::vector<std::pair<uint32_t, double>> values;
        for (const auto& p : ids)
            values.emplace_back(p.id, p.bypass ? (k == kStates - 1 ? 1.0 : 0.0) : unit(random));
        host.set(values);
        states.push_back(host.save());
    }
    return states;
}

// A program holding what a saved legacy state holds (its one program of values, or its
// opaque data), in the form a host imports it: the program chunk without header or bank.
std::optional<Bytes> programOf(const Bytes& state)
{
    constexpr size_t kHeader = 16, kBankHeader = 156, kChunkIdAt = kHeader + 16;
    if (state.size() < kChunkIdAt + 4 || std::memcmp(state.data(), "LyrW", 4) != 0)
        return std::nullopt;
    const uint32_t chunkId = uint32_t(state[kChunkIdAt]) << 24 | uint32_t(state[kChunkIdAt + 1]) << 16 |
                             uint32_t(state[kChunkIdAt + 2]) << 8 | uint32_t(state[kChunkIdAt + 3]);
    IO::ConstBufferStream in(state.data(), state.size());
    IO::BigEndianStream be(in);
    auto bank = readLegacyProgramData(be, chunkId);
    if (!bank)
        return std::nullopt;
    LegacyBank one;
    if (bank->chunk.size() > 0) {
        one.programs.emplace_back();
        one.programs.back().chunk = std::move(bank->chunk);
    } else if (bank->programs.size() == 1) {
        one.programs = std::move(bank->programs);
    } else {
        return std::nullopt;
    }
    Buffer<char> bytes;
    IO::MemoryStream out(bytes);
    if (!writeLegacyProgramData(one, out, chunkId) || bytes.size() <= kHeader + kBankHeader)
        return std::nullopt;
    const auto* b = reinterpret_cast<const uint8_t*>(bytes.data());
    return Bytes(b + kHeader + kBankHeader, b + bytes.size());
}

int32_t importProgram(ProcessorHost& host, const Bytes& program)
{
    auto lists = InterfacePtr<IProgramListData>::query(host.component.get());
    if (!lists)
        return kNoInterface;
    auto stream = Host::HostMemoryStream::withBytes(program);
    return lists->importProgramData(0, 0, stream.get());
}

Signal noise(int32_t channels, int32_t samples, std::mt19937& random)
{
    std::uniform_real_distribution<double> d(-0.5, 0.5);
    Signal s(channels, std::vector<double>(samples));
    for (auto& c : s)
        for (double& v : c)
            v = d(random);
    return s;
}

enum class Last { State, Program };

struct Case {
    const Effect* effect;
    int32_t sampleSize;
    Last last;
};

std::string caseName(const testing::TestParamInfo<Case>& info)
{
    return std::string(info.param.effect->name) + (info.param.sampleSize == kSample32 ? "_32" : "_64") +
           (info.param.last == Last::State ? "_State" : "_Program");
}

std::vector<Case> allCases()
{
    std::vector<Case> cases;
    for (const auto& e : effects())
        for (int32_t size : {kSample32, kSample64})
            for (Last last : {Last::State, Last::Program})
                cases.push_back({&e, size, last});
    return cases;
}

class HandOver : public testing::TestWithParam<Case> {};

TEST_P(HandOver, LoadsAndSavesWhileProcessingEndOnTheLastLoad)
{
    const Case c = GetParam();
    std::mt19937 random(19);
    const auto states = savedStates(*c.effect, c.effect->processor, c.sampleSize, random);
    std::vector<Bytes> programs;
    const auto sources = c.effect->programSource ? savedStates(*c.effect, c.effect->programSource, c.sampleSize, random)
                                                 : states;
    for (const auto& s : sources)
        if (auto p = programOf(s))
            programs.push_back(*p);
    ASSERT_FALSE(programs.empty());

    // What the last loads give on one thread.
    Bytes expected = states.back();
    {
        ProcessorHost reference(c.effect->processor, setupFor(c.sampleSize));
        ASSERT_EQ(reference.load(states.back()), kResultOk);
        settle(reference);
        ASSERT_EQ(reference.save(), states.back()) << "a settled state loads back to itself";
        if (c.last == Last::Program) {
            ASSERT_EQ(importProgram(reference, programs.front()), kResultOk);
            settle(reference);
            expected = reference.save();
        }
    }

    ProcessorHost host(c.effect->processor, setupFor(c.sampleSize));
    host.audio->setProcessingState(true);
    const Signal input = noise(host.channels(), kBlock, random);
    std::atomic<bool> loading{true};
    std::atomic<int64_t> blocks{0};
    bool finite = true;
    std::thread audio([&] {
        while (loading.load()) {
            finite = allFinite(host.run(input, kBlock)) && finite;
            blocks.fetch_add(1);
        }
    });
    auto afterBlocks = [&](int64_t n) {
        const int64_t until = blocks.load() + n;
        while (blocks.load() < until)
            std::this_thread::yield();
    };
    int failedCalls = 0;
    for (int round = 0; round < kRounds; ++round) {
        failedCalls += host.load(states[size_t(round) % states.size()]) != kResultOk;
        failedCalls += importProgram(host, programs[size_t(round) % programs.size()]) != kResultOk;
        failedCalls += host.save().empty();
        if (round % 4 == 0)
            afterBlocks(1);
    }
    failedCalls += host.load(states.back()) != kResultOk;
    if (c.last == Last::Program) {
        afterBlocks(2); // the state's map is taken before the program's replaces it
        failedCalls += importProgram(host, programs.front()) != kResultOk;
    }
    afterBlocks(2);
    loading.store(false);
    audio.join();

    EXPECT_EQ(failedCalls, 0);
    EXPECT_TRUE(finite);
    // Every load queued a glide behind the ones before it (Bypass glides for a tenth of a
    // second), and a save writes the segment now playing: play them out, up to the 64 a
    // ramp holds.
    Bytes saved;
    for (int i = 0; i < 40 && (saved = host.save()) != expected; ++i)
        settle(host);
    EXPECT_EQ(saved, expected);
    host.audio->setProcessingState(false);
}

INSTANTIATE_TEST_SUITE_P(Effects, HandOver, testing::ValuesIn(allCases()), caseName);

} // namespace
