#include "lyrgui/lib/rectgrid.h"

#include <algorithm>
#include <cmath>

namespace LYRGUI {
namespace {

bool finite(const CRect& r)
{
    return std::isfinite(r.left) && std::isfinite(r.top) && std::isfinite(r.right) && std::isfinite(r.bottom);
}

bool hasArea(const CRect& r) { return r.right > r.left && r.bottom > r.top; }

bool shareArea(const CRect& a, const CRect& b)
{
    return std::min(a.right, b.right) > std::max(a.left, b.left) &&
           std::min(a.bottom, b.bottom) > std::max(a.top, b.top);
}

constexpr size_t kMaxCellsPerAxis = 256;

size_t cellIndex(double v, double low, double size, size_t count)
{
    const double cell = std::floor((v - low) / size);
    if (!(cell > 0.))
        return 0;
    if (cell >= static_cast<double>(count - 1))
        return count - 1;
    return static_cast<size_t>(cell);
}

} // namespace

RectGrid::RectGrid(const std::vector<CRect>& rects, size_t maxEntries) : rects(rects), seen(rects.size(), 0)
{
    bool any = false;
    for (uint32_t i = 0; i < rects.size(); ++i) {
        const CRect& r = rects[i];
        if (!finite(r)) {
            loose.push_back(i);
            continue;
        }
        if (!hasArea(r))
            continue;
        if (!any)
            bounds = r;
        else
            bounds.unionWith(r);
        any = true;
    }
    if (!any || !std::isfinite(bounds.getWidth()) || !std::isfinite(bounds.getHeight()))
        return;
    const auto side = static_cast<size_t>(std::ceil(std::sqrt(static_cast<double>(rects.size()))));
    columns = std::clamp<size_t>(side, 1, kMaxCellsPerAxis);
    rows = columns;
    // Counted first, then filled: one array for all cells.
    cellStart.assign(columns * rows + 1, 0);
    size_t total = 0;
    for (const CRect& r : rects) {
        if (!finite(r) || !hasArea(r))
            continue;
        const Span s = cellsOf(r);
        total += (s.x1 - s.x0 + 1) * (s.y1 - s.y0 + 1);
        if (total > maxEntries) {
            filled = false;
            columns = rows = 0;
            cellStart.clear();
            return;
        }
        for (size_t y = s.y0; y <= s.y1; ++y)
            for (size_t x = s.x0; x <= s.x1; ++x)
                ++cellStart[y * columns + x + 1];
    }
    for (size_t c = 1; c < cellStart.size(); ++c)
        cellStart[c] += cellStart[c - 1];
    cellEntries.resize(total);
    std::vector<uint32_t> next(cellStart.begin(), cellStart.end() - 1);
    for (uint32_t i = 0; i < rects.size(); ++i) {
        const CRect& r = rects[i];
        if (!finite(r) || !hasArea(r))
            continue;
        const Span s = cellsOf(r);
        for (size_t y = s.y0; y <= s.y1; ++y)
            for (size_t x = s.x0; x <= s.x1; ++x)
                cellEntries[next[y * columns + x]++] = i;
    }
}

RectGrid::Span RectGrid::cellsOf(const CRect& r) const
{
    const double width = bounds.getWidth() / static_cast<double>(columns);
    const double height = bounds.getHeight() / static_cast<double>(rows);
    return {cellIndex(r.left, bounds.left, width, columns), cellIndex(r.right, bounds.left, width, columns),
            cellIndex(r.top, bounds.top, height, rows), cellIndex(r.bottom, bounds.top, height, rows)};
}

void RectGrid::meeting(const CRect& rect, std::vector<uint32_t>& found)
{
    found.clear();
    if (!filled || !finite(rect)) {
        for (uint32_t i = 0; i < rects.size(); ++i)
            found.push_back(i);
        return;
    }
    found = loose;
    if (columns > 0 && hasArea(rect) && shareArea(rect, bounds)) {
        if (++pass == 0) {
            std::fill(seen.begin(), seen.end(), 0);
            pass = 1;
        }
        const Span s = cellsOf(rect);
        for (size_t y = s.y0; y <= s.y1; ++y) {
            for (size_t x = s.x0; x <= s.x1; ++x) {
                const size_t cell = y * columns + x;
                for (uint32_t e = cellStart[cell]; e < cellStart[cell + 1]; ++e) {
                    const uint32_t i = cellEntries[e];
                    if (seen[i] == pass)
                        continue;
                    seen[i] = pass;
                    if (shareArea(rects[i], rect))
                        found.push_back(i);
                }
            }
        }
    }
    std::sort(found.begin(), found.end());
}

bool RectGrid::anyOverlap()
{
    if (!filled || !loose.empty())
        return true;
    std::vector<uint32_t> found;
    for (uint32_t i = 0; i < rects.size(); ++i) {
        if (!hasArea(rects[i]))
            continue;
        meeting(rects[i], found);
        if (found.size() > 1)
            return true;
    }
    return false;
}

} // namespace LYRGUI
