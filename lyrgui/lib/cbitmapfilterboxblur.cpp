#include <algorithm>
#include <new>

#include "lyrgui/lib/saturate.h"
#include "lyrgui/lib/cbitmap.h"
#include "lyrgui/lib/cbitmapfilterstandard.h"
#include "lyrgui/lib/cbitmappixelaccess.h"

namespace LYRGUI::BitmapFilter::Standard {
namespace {

// The largest division table allocated (256 entries per box pixel): about 131000
// pixels of box radius. A wider box answers false instead of taking the memory.
constexpr uint64_t kMaxDivisionTableBytes = uint64_t{1} << 26;

int alphaByteIndex(PixelByteOrder format)
{
    return (format == PixelByteOrder::ARGB || format == PixelByteOrder::ABGR) ? 0 : 3;
}

// Sizes a buffer; false instead of an exception when the memory is not there.
template <class T>
bool ensureSize(std::vector<T>& buffer, uint64_t size)
{
    if (size > buffer.max_size())
        return false;
    if (buffer.size() == size)
        return true;
    try {
        buffer.assign(static_cast<std::size_t>(size), T());
    } catch (const std::bad_alloc&) {
        buffer = std::vector<T>();
        return false;
    } catch (const std::length_error&) {
        buffer = std::vector<T>();
        return false;
    }
    return true;
}

} // namespace

BoxBlur::BoxBlur() : FilterBase("A Box Blur Filter")
{
    registerProperty("InputBitmap", Property(Property::kObject));
    registerProperty("Radius", Property::fromInteger(2));
    registerProperty("AlphaChannelOnly", Property::fromInteger(0));
}

bool BoxBlur::run(bool replaceInputBitmap)
{
    CBitmap* input = getInputBitmap(*this);
    if (!input || !input->getPlatformBitmap())
        return false;
    const Property& radius = getProperty("Radius");
    if (radius.getType() != Property::kInteger)
        return false;
    const double scale = input->getPlatformBitmap()->getScaleFactor();
    const int32_t pixelRadius =
        LYRGUI::saturatingTrunc(static_cast<double>(radius.getInteger()) * scale);
    if (pixelRadius < 0)
        return false;
    // No box of radius 1 or more: nothing to do, which only in place is a success.
    if (pixelRadius < 2)
        return replaceInputBitmap;
    const Property& alphaOnlyProperty = getProperty("AlphaChannelOnly");
    if (alphaOnlyProperty.getType() != Property::kInteger)
        return false;
    const bool alphaOnly = alphaOnlyProperty.getInteger() > 0;

    auto source = CBitmapPixelAccess::create(input, true);
    if (!source)
        return false;
    SharedPointer<CBitmap> output(input);
    SharedPointer<CBitmapPixelAccess> destination = source;
    if (!replaceInputBitmap) {
        // The input's pixel size and scale, so the blur covers every input pixel.
        if (!outputFits(source->getBitmapWidth(), source->getBitmapHeight()))
            return false;
        output = makeBitmapLike(*input);
        destination = output ? CBitmapPixelAccess::create(output, true) : nullptr;
        if (!destination || destination->getBitmapWidth() != source->getBitmapWidth() ||
            destination->getBitmapHeight() != source->getBitmapHeight())
            return false;
    }
    if (!blur(*source, *destination, pixelRadius / 2, alphaOnly))
        return false;
    source = nullptr;
    destination = nullptr;
    storeOutputBitmap(output);
    return true;
}

bool BoxBlur::blur(CBitmapPixelAccess& source, CBitmapPixelAccess& destination, int32_t r,
                   bool alphaOnly)
{
    IPlatformBitmapPixelAccess* src = source.getPlatformBitmapPixelAccess();
    IPlatformBitmapPixelAccess* dst = destination.getPlatformBitmapPixelAccess();
    if (!src || !dst || r < 1)
        return false;
    // Rows are walked by each bitmap's own stride, over the pixels only.
    const uint32_t w = source.getBitmapWidth();
    const uint32_t h = source.getBitmapHeight();
    const uint64_t d = 2 * static_cast<uint64_t>(r) + 1;
    if (256 * d > kMaxDivisionTableBytes)
        return false;
    const uint64_t planeSize = static_cast<uint64_t>(w) * h;
    const int firstByte = alphaOnly ? alphaByteIndex(src->getPixelFormat()) : 0;
    const int lastByte = alphaOnly ? firstByte : 3;
    for (int b = firstByte; b <= lastByte; ++b) {
        if (!ensureSize(planes[b], planeSize))
            return false;
    }
    if (!ensureSize(leading, std::max(w, h)) || !ensureSize(trailing, std::max(w, h)) ||
        !ensureSize(columnSums, w))
        return false;
    // A table larger than the sums it would serve costs more to build than the
    // divisions it saves: a wide box on a small image divides each sum instead.
    const uint64_t sumCount = planeSize * static_cast<uint64_t>(lastByte - firstByte + 1) * 2;
    const bool useTable = tableRadius == r || 256 * d <= sumCount;
    if (useTable && tableRadius != r) {
        if (!ensureSize(divisionTable, 256 * d))
            return false;
        // t[i] = i / d: 256 runs of d equal values.
        for (uint64_t v = 0; v < 256; ++v)
            std::fill_n(divisionTable.begin() + static_cast<std::ptrdiff_t>(v * d),
                        static_cast<std::size_t>(d), static_cast<uint8_t>(v));
        tableRadius = r;
    }
    const auto indexWindow = [&](uint32_t n) {
        const auto last = static_cast<int64_t>(n) - 1;
        for (int64_t i = 0; i < static_cast<int64_t>(n); ++i) {
            leading[static_cast<std::size_t>(i)] = static_cast<int32_t>(std::min(i + r + 1, last));
            trailing[static_cast<std::size_t>(i)] = static_cast<int32_t>(std::max<int64_t>(i - r, 0));
        }
    };
    // The sum over j = -r .. r of p[min(max(j, 0), n - 1)], in min(r, n) steps.
    const auto windowSum = [r](const uint8_t* p, std::size_t step, uint32_t n) {
        const int64_t last = static_cast<int64_t>(n) - 1;
        const int64_t inside = std::min<int64_t>(r, last);
        uint64_t s = static_cast<uint64_t>(r + 1) * p[0];
        for (int64_t j = 1; j <= inside; ++j)
            s += p[static_cast<std::size_t>(j) * step];
        s += static_cast<uint64_t>(r - inside) * p[static_cast<std::size_t>(last) * step];
        return s;
    };
    const uint8_t* srcBase = src->getAddress();
    const std::size_t srcStride = src->getBytesPerRow();
    uint8_t* dstBase = dst->getAddress();
    const std::size_t dstStride = dst->getBytesPerRow();

    const auto blurPasses = [&](auto divide) {
        // All rows into the planes first, so that in place the columns read no pixel
        // already written.
        indexWindow(w);
        for (int b = firstByte; b <= lastByte; ++b) {
            uint8_t* plane = planes[b].data();
            for (uint32_t y = 0; y < h; ++y) {
                const uint8_t* row = srcBase + y * srcStride + b;
                uint8_t* out = plane + static_cast<std::size_t>(y) * w;
                uint64_t s = windowSum(row, 4, w);
                for (uint32_t x = 0; x < w; ++x) {
                    out[x] = divide(s);
                    s += row[static_cast<std::size_t>(leading[x]) * 4];
                    s -= row[static_cast<std::size_t>(trailing[x]) * 4];
                }
            }
        }
        // The columns' sums side by side, advanced a row at a time, so that the plane
        // and the destination are read and written in memory order.
        indexWindow(h);
        const int64_t lastRow = static_cast<int64_t>(h) - 1;
        const int64_t inside = std::min<int64_t>(r, lastRow);
        uint64_t* sums = columnSums.data();
        for (int b = firstByte; b <= lastByte; ++b) {
            const uint8_t* plane = planes[b].data();
            const auto row = [&](int64_t y) { return plane + static_cast<std::size_t>(y) * w; };
            for (uint32_t x = 0; x < w; ++x)
                sums[x] = static_cast<uint64_t>(r + 1) * plane[x];
            for (int64_t j = 1; j <= inside; ++j) {
                const uint8_t* p = row(j);
                for (uint32_t x = 0; x < w; ++x)
                    sums[x] += p[x];
            }
            const uint8_t* last = row(lastRow);
            for (uint32_t x = 0; x < w; ++x)
                sums[x] += static_cast<uint64_t>(r - inside) * last[x];
            for (uint32_t y = 0; y < h; ++y) {
                uint8_t* out = dstBase + y * dstStride + b;
                const uint8_t* enter = row(leading[y]);
                const uint8_t* leave = row(trailing[y]);
                for (uint32_t x = 0; x < w; ++x) {
                    out[static_cast<std::size_t>(x) * 4] = divide(sums[x]);
                    sums[x] += enter[x];
                    sums[x] -= leave[x];
                }
            }
        }
    };
    if (useTable) {
        const uint8_t* table = divisionTable.data();
        blurPasses([table](uint64_t s) { return table[s]; });
    } else {
        blurPasses([d](uint64_t s) { return static_cast<uint8_t>(s / d); });
    }
    return true;
}

} // namespace LYRGUI::BitmapFilter::Standard
