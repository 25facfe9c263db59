/*
 * Serializes parameter values into Brisano's payload and walks a payload back into id and value
 * pairs. Two constant tables drive both directions, so a field's position and conversion are set
 * in one place for writer and reader. The writer moves one output pointer through the nine blocks
 * and the tail, while the reader computes absolute offsets and can therefore pick a single block.
 * Values pass through stored() on the way out and loaded() on the way in, which have to stay
 * inverses of each other.
 */
#include "source/brisano/brisanopayload.h"

#include <algorithm>
#include <bit>

#include "framework/base/saturate.h"
#include "source/brisano/brisanoparameters.h"

namespace Corvane::Lyr::Brisano {

namespace {

// Two 4-byte floats per step, so 1024 bytes hold 128 cutoff and resonance pairs.
constexpr size_t kStepTableBytes = 1024;
constexpr size_t kReservedBytes = 64;

// The globals after the step table, in their order within a block.
enum class Field { Plain, OneMinus, TimesEight, NoteIndex };
struct GlobalField {
    uint32_t id;
    Field kind;
};
// Table order is byte order. A further entry takes 4 bytes, which kReservedBytes must give up to
// keep the block at 1024 + 36 + 64 = 1124.
constexpr GlobalField kGlobalFields[] = {
    {kBaseCutoffId, Field::Plain}, {kBaseResonanceId, Field::Plain}, {kMixId, Field::Plain},
    {kFilterTypeId, Field::Plain}, {kGlideId, Field::OneMinus},      {kOutputId, Field::Plain},
    {kPatternId, Field::TimesEight}, {kSyncRateId, Field::NoteIndex}, {kSyncEnableId, Field::Plain},
};
static_assert(kStepTableBytes + 4 * std::size(kGlobalFields) + kReservedBytes == kPayloadBlockBytes);

// The tail's doubles, their fixed values when a known length lacks them.
struct TailField {
    uint32_t id;
    double fixedValue;
};
// The 10140-byte layout ends after the first three entries (10116 + 3 x 8), so their order is
// fixed and a later field can only go at the end.
constexpr TailField kTailFields[] = {
    {kFilterModeId, 0.0}, {kNumberOfStepsId, 1.0}, {kHardClipId, 0.0},
    {kCutoffRandomnessId, 0.0}, {kResonanceRandomnessId, 0.0},
};
static_assert(kBlocksOnlyPayloadBytes == kPayloadBlockBytes * kPayloadBlockCount);
static_assert(kPayloadBytes == kBlocksOnlyPayloadBytes + 8 * std::size(kTailFields));

void putF32(uint8_t*& out, double value)
{
    // Narrowing to float rounds: 0.1 reads back as about 0.1000000015. The tail's doubles come
    // back bit for bit.
    const uint32_t bits = std::bit_cast<uint32_t>(static_cast<float>(value));
    for (int i = 0; i < 4; ++i)
        *out++ = static_cast<uint8_t>(bits >> (8 * i));
}

void putF64(uint8_t*& out, double value)
{
    const uint64_t bits = std::bit_cast<uint64_t>(value);
    for (int i = 0; i < 8; ++i)
        *out++ = static_cast<uint8_t>(bits >> (8 * i));
}

double getF32(const uint8_t* in)
{
    uint32_t bits = 0;
    // Widening before the shift keeps the top byte out of a signed int's sign bit.
    for (int i = 0; i < 4; ++i)
        bits |= uint32_t(in[i]) << (8 * i);
    return static_cast<double>(std::bit_cast<float>(bits));
}

double getF64(const uint8_t* in)
{
    uint64_t bits = 0;
    for (int i = 0; i < 8; ++i)
        bits |= uint64_t(in[i]) << (8 * i);
    return std::bit_cast<double>(bits);
}

double valueOf(const LYR3::ParameterValueMap& values, uint32_t id)
{
    const auto it = values.find(id);
    return it == values.end() ? 0.0 : it->second;
}

double stored(const GlobalField& f, double x)
{
    switch (f.kind) {
    case Field::OneMinus: return 1.0 - x;
    case Field::TimesEight: return x * 8.0;
    // The fraction is lost here, so 0.52 gives 9.36 and is stored as 9 at most; loading returns
    // the index's own position, not 0.52.
    case Field::NoteIndex: return std::clamp(saturatingTrunc(18.0 * x), 0, kNoteValueCount - 1);
    case Field::Plain: break;
    }
    return x;
}

double loaded(const GlobalField& f, double field)
{
    switch (f.kind) {
    case Field::OneMinus: return 1.0 - field;
    // Scaling by a power of two is exact: 0.5 is stored as 4 and returns as 0.5.
    case Field::TimesEight: return field * 0.125;
    case Field::NoteIndex: return field / double(kNoteValueCount - 1);
    case Field::Plain: break;
    }
    return field;
}

} // namespace

bool isKnownPayloadLength(size_t length)
{
    return length == kBlocksOnlyPayloadBytes || length == kShortTailPayloadBytes || length == kPayloadBytes;
}

void writePayload(const LYR3::ParameterValueMap& values, uint8_t* out)
{
    // Each pass writes the same values, so a reader gets the same result from any block. The
    // buffer must hold all kPayloadBytes.
    for (int32_t b = 0; b < kPayloadBlockCount; ++b) {
        for (int p = 0; p < kPatternCount; ++p)
            for (int k = 0; k < kStepCount; ++k) {
                putF32(out, valueOf(values, cutoffStepId(p, k)));
                putF32(out, valueOf(values, resonanceStepId(p, k)));
            }
        for (const GlobalField& f : kGlobalFields)
            putF32(out, stored(f, valueOf(values, f.id)));
        std::memset(out, 0, kReservedBytes);
        out += kReservedBytes;
    }
    for (const TailField& f : kTailFields)
        putF64(out, valueOf(values, f.id));
}

void visitPayload(std::span<const uint8_t> payload, int32_t blockIndex, PayloadFieldVisitor visit, void* context)
{
    const size_t length = payload.size();
    const uint8_t* data = payload.data();
    // Testing the offset first keeps the unsigned subtraction from wrapping when a field starts
    // past the end.
    auto fits = [length](size_t offset, size_t size) { return offset <= length && size <= length - offset; };

    if (blockIndex >= 0 && blockIndex < kPayloadBlockCount) {
        // The start comes from the index, so the reserved bytes need no skipping.
        size_t at = kPayloadBlockBytes * size_t(blockIndex);
        for (int p = 0; p < kPatternCount; ++p)
            for (int k = 0; k < kStepCount; ++k) {
                if (fits(at, 4))
                    visit(context, cutoffStepId(p, k), getF32(data + at));
                if (fits(at + 4, 4))
                    visit(context, resonanceStepId(p, k), getF32(data + at + 4));
                at += 8;
            }
        for (const GlobalField& f : kGlobalFields) {
            if (fits(at, 4))
                visit(context, f.id, loaded(f, getF32(data + at)));
            at += 4;
        }
    }

    const bool known = isKnownPayloadLength(length);
    size_t at = kBlocksOnlyPayloadBytes;
    // With 10140 bytes, the fields at 10116, 10124 and 10132 are read, and those at 10140 and
    // 10148 take their fixed values. With 10130 bytes only the first is visited.
    for (const TailField& f : kTailFields) {
        if (fits(at, 8))
            visit(context, f.id, getF64(data + at));
        else if (known)
            visit(context, f.id, f.fixedValue);
        at += 8;
    }
}

} // namespace Corvane::Lyr::Brisano
