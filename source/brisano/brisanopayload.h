#pragma once
// Brisano's state and program payload: nine identical blocks of the step table and the
// globals (32-bit floats), then a tail of 64-bit floats, all little-endian. Three
// lengths exist; readers tell them apart by length alone. The processor and the
// controller read it through the same walk, so both yield the same values.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <type_traits>

#include "framework/state/parametervaluemap.h"

namespace Corvane::Lyr::Brisano {

constexpr size_t kPayloadBlockBytes = 1124;
constexpr int32_t kPayloadBlockCount = 9;
constexpr size_t kBlocksOnlyPayloadBytes = 10116;  // 9 blocks
constexpr size_t kShortTailPayloadBytes = 10140;   // and 267 to 269
constexpr size_t kPayloadBytes = 10156;            // and 267 to 271: what the writer writes

// One of the three lengths a state may have.
bool isKnownPayloadLength(size_t length);

// The 10156-byte payload of values by id; ids missing from the map count as 0.
void writePayload(const LYR3::ParameterValueMap& values, uint8_t* out);

// One field of the payload: the parameter it sets and its value, converted back to the
// normalized value (Glide from 1 - Glide, Pattern from 8 x Pattern, Sync Rate from its
// note-value index).
using PayloadFieldVisitor = void (*)(void* context, uint32_t id, double value);
void visitPayload(std::span<const uint8_t> payload, int32_t blockIndex, PayloadFieldVisitor visit, void* context);

// Calls set(id, value) for the fields of block blockIndex (none outside 0..8), then of
// the tail. A field is read only when it lies wholly inside the payload. At the three
// known lengths a tail field the layout lacks takes its fixed value (Filter Mode 0,
// Number of Steps 1, Hard Clip 0, both randomness amounts 0); at any other length a
// missing field sets nothing.
template <class Set>
void readPayload(std::span<const uint8_t> payload, int32_t blockIndex, Set&& set)
{
    using Function = std::remove_reference_t<Set>;
    visitPayload(
        payload, blockIndex,
        [](void* context, uint32_t id, double value) { (*static_cast<Function*>(context))(id, value); },
        const_cast<void*>(static_cast<const void*>(&set)));
}

} // namespace Corvane::Lyr::Brisano
