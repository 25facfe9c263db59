#pragma once
// The pixels the bitmap filters of one description may have made and alive at once.
// An entry holds a share for the filtered bitmap it keeps and gives it back when it
// lets that bitmap go, so that filters changed again and again still get an output.
#include <cstdint>
#include <memory>

#include "lyrgui/uidescription/detail/documentlimits.h"

namespace LYRGUI::Detail {

struct FilterPixelBudget {
    uint64_t left{kMaxFilterPixelsPerDescription};
};

// Pixels taken from a budget until the share is let go; the budget outlives
// whichever of the description and the entry goes first.
class FilterPixelShare {
public:
    FilterPixelShare() = default;
    FilterPixelShare(std::shared_ptr<FilterPixelBudget> budget, uint64_t pixels)
        : budget(std::move(budget)), pixels(pixels)
    {
    }
    FilterPixelShare(FilterPixelShare&& other) noexcept { *this = std::move(other); }
    FilterPixelShare& operator=(FilterPixelShare&& other) noexcept
    {
        if (this != &other) {
            giveBack();
            budget = std::move(other.budget);
            pixels = other.pixels;
            other.pixels = 0;
        }
        return *this;
    }
    FilterPixelShare(const FilterPixelShare&) = delete;
    FilterPixelShare& operator=(const FilterPixelShare&) = delete;
    ~FilterPixelShare() noexcept { giveBack(); }

    void giveBack() noexcept
    {
        if (budget)
            budget->left += pixels;
        budget = nullptr;
        pixels = 0;
    }

private:
    std::shared_ptr<FilterPixelBudget> budget;
    uint64_t pixels{0};
};

} // namespace LYRGUI::Detail
