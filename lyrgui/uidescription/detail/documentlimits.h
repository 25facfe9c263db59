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
// template reference counting as one. The pages of a view-switch container are part
// of the build that made the container, one level below it, and count against its
// views for as long as they exist. 256 levels of the deepest trees, of every container
// class nested in itself or as a chain of references to templates of it (scroll views
// hold two views a level; shadow containers render the shadows inside them while they
// render their own), and chains of pages, build, attach, draw and go within the stack
// below, so that a 1 MB GUI thread holds them. A class whose recursion needs more walks
// in a loop instead.
inline constexpr size_t kMaxNestingDepth = 256;
// That stack with sanitizers (the most measured 704 KB), in a native release build
// (333 KB) and in the Windows build (354 KB).
inline constexpr size_t kDeepestTreeStackSanitized = 725u * 1024u;
inline constexpr size_t kDeepestTreeStackRelease = 345u * 1024u;
inline constexpr size_t kDeepestTreeStackWindows = 400u * 1024u;
inline constexpr size_t kMaxViewsPerBuild = 100000;
// Bytes of values a build hands to the views it makes (names and values of their
// attributes, a variable's text in place of its name, raw view attributes), pages
// included: a value referred to by every view of a wide fan-out would otherwise be
// copied once per view. The bundle's largest editor needs 17 KB, all nine 71 KB;
// twice the largest document leaves room for any one value a document may hold.
inline constexpr uint64_t kMaxBuildBytes = 32u * 1024u * 1024u;
// Pixels of the outputs that the bitmap filters of one description make, all its
// bitmaps together: the most one output may have, so that the slowest filter (the
// bilinear scaler, 20 to 30 ns a pixel in a release build) costs a description half a
// second at most for each run of its filters. The bundle's document names no filter.
// A filter whose output would pass the bound gives none; a filtered bitmap let go
// gives its pixels back.
inline constexpr uint64_t kMaxFilterPixelsPerDescription = uint64_t{1} << 24;

} // namespace LYRGUI::Detail
