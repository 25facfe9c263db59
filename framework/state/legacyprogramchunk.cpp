/*
 * Writes and reads nested big-endian preset chunks: a header with the bypass, a bank, and the
 * programs inside it. A chunk's size is known only once its content is out, so ChunkWriter puts
 * down a zero, remembers the position and patches it afterwards, which needs a stream that can
 * tell and seek. The readers walk the fields strictly in order, use the chunk sizes only to step
 * past them, and return nothing at the first mismatch or failed read. Counts taken from the stream
 * bound the loops but reserve no memory up front.
 */
#include "framework/state/legacyprogramchunk.h"

#include <algorithm>
#include <cstring>
#include <limits>

namespace LYR3 {
namespace {

using namespace LegacyChunkTags;

// Both parts matter: a stream can report success and still have moved fewer bytes than asked for.
bool complete(const IO::StreamResult& r, uint64_t bytes)
{
    return r.status == IO::kStreamOk && r.value == static_cast<int64_t>(bytes);
}

// Typed big-endian writes that fail on the first status other than success (a short
// write counts as a failure: the record would be cut).
class ChunkWriter {
public:
    explicit ChunkWriter(IO::IStream& s) : out(s) {}

    bool u32(uint32_t v) { return complete(out.write(v), 4); }
    bool i32(int32_t v) { return complete(out.write(v), 4); }
    bool f32(float v) { return complete(out.write(v), 4); }
    bool byte(uint8_t v) { return complete(out.write(v), 1); }
    // An empty block succeeds without touching the stream.
    bool bytes(const void* data, uint64_t size)
    {
        return size == 0 || complete(out.write(IO::StreamBuffer::of(data, size)), size);
    }
    bool zeros(size_t count)
    {
        for (size_t i = 0; i < count; ++i)
            if (!byte(0))
                return false;
        return true;
    }
    std::optional<int64_t> tell()
    {
        const IO::StreamResult r = out.tell();
        if (!r.ok())
            return std::nullopt;
        return r.value;
    }
    bool seekTo(int64_t position) { return out.seek(IO::kSeekFromStart, position).ok(); }

    // Writes a placeholder and remembers where, for a size that follows its content.
    std::optional<int64_t> placeholder()
    {
        const auto at = tell();
        if (!at || !i32(0))
            return std::nullopt;
        return at;
    }
    // Patches the size of everything after the placeholder at `at` and returns to the end.
    template <class SizeT>
    bool patchSize(int64_t at)
    {
        const auto end = tell();
        if (!end)
            return false;
        // The 4 bytes of the size field itself are not counted. In the header the field sits at
        // offset 4 and two 32-bit values follow, so the end is 16 and the size 16 - 4 - 4 = 8.
        const int64_t size = *end - at - 4;
        // SizeT is the field's type in the format, signed for chunks and unsigned for the header.
        // A size beyond its range fails here, because the cast below would store a different
        // number.
        if (size < 0 || static_cast<uint64_t>(size) > static_cast<uint64_t>(std::numeric_limits<SizeT>::max()))
            return false;
        if (!seekTo(at) || !complete(out.write(static_cast<SizeT>(size)), 4))
            return false;
        // Without the way back to the end, the next write would overwrite the content just
        // measured.
        return seekTo(*end);
    }

private:
    IO::BigEndianStream out;
};

// The name field has a fixed width: a shorter name is padded with zeros and a longer one is cut at
// kNameBytes. A name that fills the field has no terminating zero, which readName allows for.
bool writeName(ChunkWriter& w, const std::string& name)
{
    for (size_t i = 0; i < kNameBytes; ++i)
        if (!w.byte(i < name.size() ? static_cast<uint8_t>(name[i]) : 0))
            return false;
    return true;
}

// Writes one complete program chunk at the current position and leaves the stream at its end, so
// that programs can follow one another inside a bank. Two float values give a patched size of 56:
// five 4-byte fields, 28 name bytes and 8 bytes of values.
bool writeProgram(ChunkWriter& w, const ProgramRecord& program, uint32_t chunkId)
{
    if (!w.u32(kMagic))
        return false;
    const auto q = w.placeholder();
    if (!q)
        return false;
    // Opaque data takes precedence: when there is any, the count of values is still written but
    // the values themselves are not.
    const bool opaque = program.chunk.size() > 0;
    if (program.values.size() > static_cast<size_t>(std::numeric_limits<int32_t>::max()))
        return false;
    if (!w.u32(opaque ? kOpaqueProgram : kProgram) || !w.i32(1) || !w.u32(chunkId) || !w.i32(0) ||
        !w.i32(static_cast<int32_t>(program.values.size())) || !writeName(w, program.name))
        return false;
    if (opaque) {
        if (program.chunk.size() > std::numeric_limits<uint32_t>::max())
            return false;
        if (!w.u32(static_cast<uint32_t>(program.chunk.size())) || !w.bytes(program.chunk.data(), program.chunk.size()))
            return false;
    } else {
        for (float v : program.values)
            if (!w.f32(v))
                return false;
    }
    return w.patchSize<int32_t>(*q);
}

// Reads exactly count bytes in bounded pieces, so a count larger than the stream
// never becomes an allocation.
bool readBytes(IO::IStream& stream, uint64_t count, Buffer<char>& into)
{
    // Memory grows only as data really arrives: 150000 bytes are read as 65536, 65536 and 18928. A
    // stream that ends early costs at most one piece more than it delivered.
    constexpr uint64_t kPiece = 64 * 1024;
    std::vector<char> bytes;
    while (bytes.size() < count) {
        const uint64_t n = std::min<uint64_t>(kPiece, count - bytes.size());
        const size_t at = bytes.size();
        bytes.resize(at + static_cast<size_t>(n));
        if (!complete(stream.read(IO::StreamBuffer{n, bytes.data() + at}), n))
            return false;
    }
    if (!into.resize(count))
        return false;
    if (count > 0)
        std::memcpy(into.data(), bytes.data(), static_cast<size_t>(count));
    return true;
}

template <class T>
bool readValue(IO::BigEndianStream& s, T& v)
{
    return s.read(v).ok();
}

bool readName(IO::BigEndianStream& s, std::string& name)
{
    char raw[kNameBytes];
    if (!complete(s.read(IO::StreamBuffer{kNameBytes, raw}), kNameBytes))
        return false;
    // When no zero is found, end is one past the array and all 28 bytes become the name.
    const char* end = std::find(raw, raw + kNameBytes, '\0');
    name.assign(static_cast<const char*>(raw), end);
    return true;
}

// Values are appended as they arrive: a count larger than the stream fails at its end
// without reserving anything.
bool readFloats(IO::BigEndianStream& s, int32_t count, std::vector<float>& values)
{
    values.clear();
    for (int32_t i = 0; i < count; ++i) {
        float v = 0.0f;
        if (!readValue(s, v))
            return false;
        values.push_back(v);
    }
    return true;
}

// Reads a program nested in a bank. Unlike readLegacyProgram it takes the content as float values
// without looking at the kind, and it relies on the previous program having been consumed exactly,
// since the byte size is not used to find the next one.
std::optional<ProgramRecord> readBankProgram(IO::BigEndianStream& s)
{
    uint32_t tag = 0;
    int32_t byteSize = 0;
    int32_t valueCount = 0;
    if (!readValue(s, tag) || tag != kMagic || !readValue(s, byteSize))
        return std::nullopt;
    s.seek(IO::kSeekRelative, 16); // kind, version, chunk id and format are not checked
    if (!readValue(s, valueCount) || valueCount < 0)
        return std::nullopt;
    ProgramRecord program;
    if (!readName(s, program.name) || !readFloats(s, valueCount, program.values))
        return std::nullopt;
    return program;
}

} // namespace

bool writeLegacyProgramData(const LegacyBank& bank, IO::IStream& stream, uint32_t chunkId)
{
    ChunkWriter w(stream);
    if (!w.u32(kHeader))
        return false;
    // The header is closed before the bank begins, so its size covers just the version and the
    // bypass.
    const auto p = w.placeholder();
    if (!p || !w.i32(1) || !w.i32(bank.bypass ? 1 : 0) || !w.patchSize<uint32_t>(*p))
        return false;
    if (!w.u32(kMagic))
        return false;
    const auto d = w.placeholder();
    if (!d)
        return false;
    const bool opaque = bank.chunk.size() > 0;
    if (!opaque && bank.programs.size() > static_cast<size_t>(std::numeric_limits<int32_t>::max()))
        return false;
    // An opaque bank has no list of programs to count, yet the reader demands a count of at least
    // 1, so it states 1.
    const int32_t programCount = opaque ? 1 : static_cast<int32_t>(bank.programs.size());
    // The bank version 2 tells the reader that the current program and the reserved bytes follow
    // the count; it skips both for versions below 1.
    if (!w.u32(opaque ? kOpaqueBank : kBank) || !w.i32(2) || !w.u32(chunkId) || !w.i32(bank.formatVersion) ||
        !w.i32(programCount) || !w.i32(bank.currentProgram) || !w.zeros(kBankReservedBytes))
        return false;
    if (opaque) {
        if (bank.chunk.size() > std::numeric_limits<uint32_t>::max())
            return false;
        if (!w.u32(static_cast<uint32_t>(bank.chunk.size())) || !w.bytes(bank.chunk.data(), bank.chunk.size()))
            return false;
    } else {
        for (const ProgramRecord& program : bank.programs)
            if (!writeProgram(w, program, chunkId))
                return false;
    }
    // The bank's size is patched last because it spans all programs. Each of them has by then
    // patched its own size and returned to the end.
    return w.patchSize<int32_t>(*d);
}

std::optional<LegacyBank> readLegacyProgramData(IO::BigEndianStream& s, uint32_t chunkId)
{
    LegacyBank bank;
    uint32_t tag = 0;
    if (!readValue(s, tag))
        return std::nullopt;
    // A header is recognised by its tag alone. After its fields the next tag is read into the same
    // variable, so both forms of a state meet at the magic check below; without a header the
    // bypass stays false.
    if (tag == kHeader) {
        uint32_t headerSize = 0;
        int32_t headerVersion = 0;
        int32_t bypass = 0;
        // Exactly these three fields follow the tag, whatever the size field says.
        if (!readValue(s, headerSize) || !readValue(s, headerVersion) || !readValue(s, bypass) || !readValue(s, tag))
            return std::nullopt;
        bank.bypass = bypass != 0;
    }
    if (tag != kMagic)
        return std::nullopt;
    int32_t byteSize = 0;
    uint32_t kind = 0;
    int32_t bankVersion = 0;
    uint32_t id = 0;
    int32_t programCount = 0;
    // The conditions run from left to right and stop at the first failure, so their order is the
    // field order in the stream and must not be rearranged.
    if (!readValue(s, byteSize) || !readValue(s, kind) || (kind != kBank && kind != kOpaqueBank) ||
        !readValue(s, bankVersion) || !readValue(s, id) || id != chunkId || !readValue(s, bank.formatVersion) ||
        !readValue(s, programCount) || programCount < 1)
        return std::nullopt;
    if (bankVersion >= 1) {
        if (!readValue(s, bank.currentProgram))
            return std::nullopt;
        s.seek(IO::kSeekRelative, static_cast<int64_t>(kBankReservedBytes)); // status not checked
    }
    if (kind == kBank) {
        for (int32_t i = 0; i < programCount; ++i) {
            auto program = readBankProgram(s);
            if (!program)
                return std::nullopt;
            bank.programs.push_back(std::move(*program));
        }
    } else {
        // A size of zero is refused because an empty chunk in LegacyBank stands for a bank of
        // programs.
        uint32_t dataSize = 0;
        if (!readValue(s, dataSize) || dataSize == 0 || !readBytes(s, dataSize, bank.chunk))
            return std::nullopt;
    }
    return bank;
}

// Reads a program that stands on its own, checking its kind and chunk id, which a program inside a
// bank does not get. For an opaque program the value count only has to be non-negative; the length
// of the data comes from its own size field, and zero is accepted.
std::optional<ProgramRecord> readLegacyProgram(IO::BigEndianStream& s, uint32_t chunkId)
{
    uint32_t tag = 0;
    int32_t byteSize = 0;
    uint32_t kind = 0;
    int32_t version = 0;
    uint32_t id = 0;
    int32_t formatVersion = 0;
    int32_t valueCount = 0;
    if (!readValue(s, tag) || tag != kMagic || !readValue(s, byteSize) || !readValue(s, kind) ||
        (kind != kProgram && kind != kOpaqueProgram) || !readValue(s, version) || !readValue(s, id) ||
        id != chunkId || !readValue(s, formatVersion) || !readValue(s, valueCount) || valueCount < 0)
        return std::nullopt;
    ProgramRecord program;
    if (!readName(s, program.name))
        return std::nullopt;
    if (kind == kProgram) {
        if (!readFloats(s, valueCount, program.values))
            return std::nullopt;
    } else {
        uint32_t dataSize = 0;
        if (!readValue(s, dataSize) || !readBytes(s, dataSize, program.chunk))
            return std::nullopt;
    }
    return program;
}

} // namespace LYR3
