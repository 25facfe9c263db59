// The framework state record from arbitrary bytes, directly and through an effect's
// default state load. A record that reads survives a write and a second read unchanged.
#include <cstdint>
#include <cstring>
#include <map>

#include "framework/io/buffer.h"
#include "framework/io/constbufferstream.h"
#include "framework/io/memorystream.h"
#include "framework/state/frameworkstaterecord.h"
#include "tests/support/toyeffect.h"
#include "fuzz/fuzzblock.h"

namespace {

void check(bool ok)
{
    if (!ok)
        __builtin_trap();
}

std::map<uint32_t, uint64_t> bits(const LYR3::ParameterValueMap& m)
{
    std::map<uint32_t, uint64_t> out;
    for (const auto& [id, v] : m) {
        uint64_t b = 0;
        std::memcpy(&b, &v, 8);
        out[id] = b;
    }
    return out;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    LYR3::IO::ConstBufferStream s(data, size);
    if (auto values = LYR3::readFrameworkStateRecord(s)) {
        LYR3::Buffer<char> bytes;
        LYR3::IO::MemoryStream out(bytes);
        check(LYR3::writeFrameworkStateRecord(out, *values));
        LYR3::IO::ConstBufferStream in(bytes.data(), bytes.size());
        const auto again = LYR3::readFrameworkStateRecord(in);
        check(again && bits(*again) == bits(*values));
    }

    static Corvane::Lyr::Toy::RecordEffect effect;
    // The initializer runs on the first input only; later inputs reuse the effect with its ramps
    // and kernel.
    static bool ready = [] {
        effect.initDefaults(effect.ramps());
        effect.ramps().reserveChanged();
        effect.processSetup = {LYR3::kRealtime, LYR3::kSample64, 64, 48000.0};
        effect.createKernel();
        return true;
    }();
    (void)ready;
    // Reads from the start again, whatever the direct read above consumed or refused.
    LYR3::IO::ConstBufferStream state(data, size);
    if (effect.loadState(state, nullptr)) {
        FuzzBlock<double, 2, 16> block;
        // With no samples to render, the call just lets the loaded values reach the ramps that are
        // checked next.
        block.data.sampleCount = 0;
        effect.process<double>(block.data);
        // Covers every ramp, including those the record did not name; a NaN fails both comparisons
        // and traps too.
        for (const auto& [id, ramp] : effect.ramps())
            check(ramp.currentValue() >= 0.0 && ramp.currentValue() <= 1.0);
    }
    return 0;
}
