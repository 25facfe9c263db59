// Legacy program chunks from arbitrary bytes: the bank and program readers, the state
// reader an effect's load uses, and the way a loaded state reaches the audio thread.
// A bank that reads must survive a write and a second read unchanged; whatever loads,
// the kernel's gain stays within [0, 1].
#include <cmath>
#include <cstdint>
#include <cstring>

#include "framework/io/buffer.h"
#include "framework/io/byteorderstream.h"
#include "framework/io/constbufferstream.h"
#include "framework/io/memorystream.h"
#include "framework/state/legacyprogramchunk.h"
#include "tests/support/toyeffect.h"
#include "fuzz/fuzzblock.h"

namespace {

// Writer and readers must be given the same id, or the round trip compares nothing useful.
constexpr uint32_t kId = LYR3::fourCharCode("AH90");

void check(bool ok)
{
    if (!ok)
        __builtin_trap();
}

bool sameBits(const std::vector<float>& a, const std::vector<float>& b)
{
    return a.size() == b.size() && (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof(float)) == 0);
}

bool sameBytes(const LYR3::Buffer<char>& a, const LYR3::Buffer<char>& b)
{
    return a.size() == b.size() && (a.size() == 0 || std::memcmp(a.data(), b.data(), a.size()) == 0);
}

// Takes a bank that was already read, so a failure to write it or to read it back is an error
// here, unlike a refusal of the raw input.
void roundTrip(const LYR3::LegacyBank& bank)
{
    LYR3::Buffer<char> bytes;
    LYR3::IO::MemoryStream out(bytes);
    check(LYR3::writeLegacyProgramData(bank, out, kId));
    LYR3::IO::ConstBufferStream in(bytes.data(), bytes.size());
    LYR3::IO::BigEndianStream be(in);
    const auto again = LYR3::readLegacyProgramData(be, kId);
    check(again.has_value());
    check(again->bypass == bank.bypass && again->currentProgram == bank.currentProgram &&
          again->formatVersion == bank.formatVersion && sameBytes(again->chunk, bank.chunk));
    // Must come before the loop, which indexes both lists by the same i.
    check(again->programs.size() == bank.programs.size());
    for (size_t i = 0; i < bank.programs.size(); ++i)
        check(sameBits(again->programs[i].values, bank.programs[i].values) &&
              again->programs[i].name == bank.programs[i].name);
}

// Toy effect with its kernel and a block ready to process. The 64 samples of the setup match the
// block's size, and the constant input of 0.5 is the bound for the output check.
struct Processor {
    Processor()
    {
        effect.initDefaults(effect.ramps());
        effect.ramps().reserveChanged();
        effect.processSetup = {LYR3::kRealtime, LYR3::kSample32, 64, 48000.0};
        effect.prepareProcessing(effect.processSetup);
        effect.createKernel();
        block.fill(0.5f);
    }
    Corvane::Lyr::Toy::Effect effect;
    FuzzBlock<float, 2, 64> block;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    {
        LYR3::IO::ConstBufferStream s(data, size);
        LYR3::IO::BigEndianStream be(s);
        if (auto bank = LYR3::readLegacyProgramData(be, kId))
            roundTrip(*bank);
    }
    {
        // A new stream over the same bytes, since the bank reader has moved the first one on.
        LYR3::IO::ConstBufferStream s(data, size);
        LYR3::IO::BigEndianStream be(s);
        LYR3::readLegacyProgram(be, kId);
    }
    // Built once and kept for the whole run, so each load lands on the values an earlier input
    // left behind.
    static Processor p;
    LYR3::IO::ConstBufferStream s(data, size);
    if (p.effect.loadProgramState(s, kId, Corvane::Lyr::Toy::kBypass, 6)) {
        p.block.data.sampleCount = 0; // an empty block flushes: the loaded values apply at once
        p.effect.process<float>(p.block.data);
        const auto* kernel = p.effect.kernelAs<float, 2>();
        check(kernel && kernel->gain >= 0.0 && kernel->gain <= 1.0);
        // Back to the full length after the flush, so that this call produces samples. With an
        // input of 0.5 and a gain of at most 1, no output may exceed 0.5 in size.
        p.block.data.sampleCount = 64;
        p.effect.process<float>(p.block.data);
        for (float v : p.block.out[0])
            check(std::isfinite(v) && std::fabs(v) <= 0.5f);
    }
    return 0;
}
