#pragma once
// How far back a deflate stream's matches reach. zlib checks a match only against the
// window it keeps plus all that one call has given, so the PNG decoder inflates a small
// window in large calls, block by block, and asks these walks for the exact answer.
#include <cstddef>
#include <cstdint>

namespace LYRGUI::Deflate {

// Whether the block that starts `bit` bits into the raw deflate stream, `produced` bytes
// into what the stream gives, has no match reaching further back than `window` bytes or
// before the stream's start. A block whose codes cannot stand for a distance past the
// window is answered from its header alone; a damaged block gives false.
bool blockWithin(const uint8_t* stream, size_t size, uint64_t bit, uint64_t produced, size_t window);

} // namespace LYRGUI::Deflate
