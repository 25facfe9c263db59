#pragma once
// The legacy preset record every effect stores its state and program data in: nested
// big-endian chunks with the magic "CcnK", a bank ("FxBk" of programs, "FBCh" of opaque
// data) whose programs hold float values ("FxCk") or opaque data ("FPCh"), tagged with
// the effect's 4-character chunk id. State is written with a "LyrW" header carrying the
// bypass switch; the reader takes the bank with or without it.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "framework/io/buffer.h"
#include "framework/io/byteorderstream.h"
#include "framework/io/istream.h"

namespace LYR3 {

// "AH90" -> 0x41483930: the first character in the most significant byte.
constexpr uint32_t fourCharCode(const char (&text)[5])
{
    return (uint32_t(uint8_t(text[0])) << 24) | (uint32_t(uint8_t(text[1])) << 16) |
           (uint32_t(uint8_t(text[2])) << 8) | uint32_t(uint8_t(text[3]));
}

namespace LegacyChunkTags {
constexpr uint32_t kHeader = fourCharCode("LyrW");
constexpr uint32_t kMagic = fourCharCode("CcnK");
constexpr uint32_t kBank = fourCharCode("FxBk");
constexpr uint32_t kOpaqueBank = fourCharCode("FBCh");
constexpr uint32_t kProgram = fourCharCode("FxCk");
constexpr uint32_t kOpaqueProgram = fourCharCode("FPCh");
constexpr size_t kNameBytes = 28;
constexpr size_t kBankReservedBytes = 124;
} // namespace LegacyChunkTags

struct ProgramRecord {
    std::vector<float> values; // by parameter index
    Buffer<char> chunk;        // opaque data; empty for a program of values
    std::string name;          // UTF-8
};

struct LegacyBank {
    std::vector<ProgramRecord> programs;
    Buffer<char> chunk; // opaque bank data; empty for a bank of programs
    int32_t formatVersion = 0;
    int32_t currentProgram = 0; // as read; not checked against programs
    bool bypass = false;

    // The program that currentProgram names, or null when it names none.
    const ProgramRecord* currentProgramRecord() const
    {
        if (currentProgram < 0 || static_cast<size_t>(currentProgram) >= programs.size())
            return nullptr;
        return &programs[static_cast<size_t>(currentProgram)];
    }
};

// Header and bank; false at the first write or seek that fails (what was written stays).
bool writeLegacyProgramData(const LegacyBank& bank, IO::IStream& stream, uint32_t chunkId);
// A whole state, with or without the "LyrW" header; nothing on any failure.
std::optional<LegacyBank> readLegacyProgramData(IO::BigEndianStream& stream, uint32_t chunkId);
// One program chunk, without header (program data).
std::optional<ProgramRecord> readLegacyProgram(IO::BigEndianStream& stream, uint32_t chunkId);

} // namespace LYR3
