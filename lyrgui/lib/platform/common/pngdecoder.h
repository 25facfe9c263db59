#pragma once
// The PNG files the editors ship (8 bits a sample, not interlaced) decoded here with
// zlib: the imaging library under Wine takes a few milliseconds for each one, and every
// editor's first paint waits for them. Anything else is left to the platform's decoder.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace LYRGUI::PNG {

struct Image {
    uint32_t width = 0;
    uint32_t height = 0;
    // Top-down rows of premultiplied blue, green, red, alpha; 4 * width bytes each.
    std::vector<uint8_t> pixels;
};

// Beyond this many pixels a file goes to the platform's decoder.
constexpr uint64_t kMaxPixels = uint64_t(1) << 24;

// What a decode cost: compressed bytes handed to the inflater, bytes it gave back and
// the calls that took.
struct Work {
    uint64_t compressedRead = 0;
    uint64_t inflated = 0;
    uint64_t calls = 0;
};

// The image, or nothing for a file this decoder does not take (another bit depth,
// interlaced, damaged, too large): the caller then asks the platform.
std::optional<Image> decode(const uint8_t* data, size_t size, Work* work = nullptr);

} // namespace LYRGUI::PNG
