#pragma once
// Legacy chunks as a host or a file may hand them to Fennoch: banks of programs with or
// without the "LyrW" header, opaque banks, and single programs for program data.
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace Corvane::Lyr::Fennoch::Testing {

class ChunkBytes {
public:
    ChunkBytes& tag(const char* t)
    {
        bytes.insert(bytes.end(), t, t + 4);
        return *this;
    }
    ChunkBytes& u32(uint32_t v)
    {
        for (int s = 24; s >= 0; s -= 8)
            bytes.push_back(uint8_t(v >> s));
        return *this;
    }
    ChunkBytes& f32(float f)
    {
        uint32_t bits;
        std::memcpy(&bits, &f, 4);
        return u32(bits);
    }
    ChunkBytes& zeros(size_t n)
    {
        bytes.insert(bytes.end(), n, 0);
        return *this;
    }
    ChunkBytes& append(const std::vector<uint8_t>& more)
    {
        bytes.insert(bytes.end(), more.begin(), more.end());
        return *this;
    }
    std::vector<uint8_t> bytes;
};

// One program of parameter floats ('FxCk').
inline std::vector<uint8_t> programChunk(const std::vector<float>& values, const char* chunkId = "Fen3")
{
    ChunkBytes b;
    const uint32_t n = uint32_t(values.size());
    b.tag("CcnK").u32(48 + 4 * n).tag("FxCk").u32(1).tag(chunkId).u32(0).u32(n);
    b.zeros(28);
    for (float v : values)
        b.f32(v);
    return b.bytes;
}

// One program carrying an opaque chunk ('FPCh').
inline std::vector<uint8_t> opaqueProgramChunk(const std::vector<uint8_t>& data)
{
    ChunkBytes b;
    b.tag("CcnK").u32(uint32_t(52 + data.size())).tag("FPCh").u32(1).tag("Fen3").u32(0).u32(0).zeros(28);
    b.u32(uint32_t(data.size())).append(data);
    return b.bytes;
}

struct BankOptions {
    bool header = true;
    bool bypass = false;
    uint32_t currentProgram = 0;
    const char* chunkId = "Fen3";
};

// A bank of programs ('FxBk'), by default as the processor writes its state.
inline std::vector<uint8_t> bankChunk(const std::vector<std::vector<float>>& programs, BankOptions o = {})
{
    std::vector<uint8_t> body;
    for (const auto& p : programs) {
        const std::vector<uint8_t> c = programChunk(p, o.chunkId);
        body.insert(body.end(), c.begin(), c.end());
    }
    ChunkBytes b;
    if (o.header)
        b.tag("LyrW").u32(8).u32(1).u32(o.bypass ? 1 : 0);
    b.tag("CcnK").u32(uint32_t(148 + body.size())).tag("FxBk").u32(2).tag(o.chunkId).u32(0);
    b.u32(uint32_t(programs.size())).u32(o.currentProgram).zeros(124).append(body);
    return b.bytes;
}

// A bank that carries one opaque chunk ('FBCh') instead of programs.
inline std::vector<uint8_t> opaqueBankChunk(const std::vector<uint8_t>& data)
{
    ChunkBytes b;
    b.tag("LyrW").u32(8).u32(1).u32(0);
    b.tag("CcnK").u32(uint32_t(152 + data.size())).tag("FBCh").u32(2).tag("Fen3").u32(0).u32(1).u32(0).zeros(124);
    b.u32(uint32_t(data.size())).append(data);
    return b.bytes;
}

} // namespace Corvane::Lyr::Fennoch::Testing
