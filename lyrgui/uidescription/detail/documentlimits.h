#pragma once
// What a document may cost: readers refuse more text, more nodes or deeper nesting,
// and view building refuses deeper nesting or more views, so that a hostile
// document fails in bounded time and memory.
#include <cstddef>
#include <cstdint>

namespace LYRGUI::Detail {

// Bytes of document text a reader takes, plain or inflated.
inline constexpr uint64_t kMaxDocumentBytes = 16u * 1024u * 1024u;
inline constexpr size_t kMaxDocumentNodes = 500000;
// Levels of nodes, the root being the first; in view building, levels of views, a
// template reference counting as one.
inline constexpr size_t kMaxNestingDepth = 256;
inline constexpr size_t kMaxViewsPerBuild = 100000;
inline constexpr uint64_t kMaxBuildBytes = 64u * 1024u * 1024u;

} // namespace LYRGUI::Detail
