#pragma once
// A view build and what the pages of its view-switch containers carry on. A page is
// built later, when its container is attached, yet it belongs to the build that made
// the container: it sits one level below the container, it may not hold a template
// it is inside, and it counts against the same bounds for as long as it exists.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

namespace LYRGUI {
class CView;
class UIDescription;
}

namespace LYRGUI::Detail {

// What one page holds of its build's bounds, and whether that is counted there now.
struct PageCharge {
    size_t views{0};
    uint64_t bytes{0};
    bool counted{true};
};

// What a build and the pages built under it hold: views and bytes of values.
struct BuildBudget {
    size_t views{0};
    uint64_t bytes{0};
    // The pages of this build that exist, by their top view.
    std::unordered_map<const CView*, PageCharge> pages;

    void addPage(const CView* page, size_t pageViews, uint64_t pageBytes)
    {
        pages[page] = PageCharge{pageViews, pageBytes, true};
    }
    void pageGone(const CView* page)
    {
        const auto found = pages.find(page);
        if (found == pages.end())
            return;
        setAside(found->second);
        pages.erase(found);
    }
    // A page about to go stops counting while the next is built; it counts again when
    // it stays after all.
    bool setAside(const CView* page)
    {
        const auto found = pages.find(page);
        return found != pages.end() && setAside(found->second);
    }
    void takeBack(const CView* page)
    {
        const auto found = pages.find(page);
        if (found == pages.end() || found->second.counted)
            return;
        views += found->second.views;
        bytes += found->second.bytes;
        found->second.counted = true;
    }

private:
    bool setAside(PageCharge& charge)
    {
        if (!charge.counted)
            return false;
        views -= charge.views;
        bytes -= charge.bytes;
        charge.counted = false;
        return true;
    }
};

// The templates a view is built inside, the innermost first. Links are shared, so a
// page takes the chain of its container without copying it.
struct TemplateChain {
    std::string name;
    std::shared_ptr<const TemplateChain> outer;

    static bool holds(const TemplateChain* chain, std::string_view templateName)
    {
        for (; chain; chain = chain->outer.get())
            if (chain->name == templateName)
                return true;
        return false;
    }
};

// Where a view-switch container sits in the build that made it.
struct BuildOrigin {
    const UIDescription* description{nullptr};
    std::shared_ptr<BuildBudget> budget;
    // The container's level, the build's top view being level 1.
    size_t depth{0};
    std::shared_ptr<const TemplateChain> templates;
};

// The build under way in a description; a page build sets it aside and puts it back.
struct BuildState {
    bool underWay{false};
    std::shared_ptr<BuildBudget> budget;
    std::shared_ptr<const TemplateChain> templates;
    size_t depth{0};
    // What this build made itself, given back when a page it made goes.
    size_t views{0};
    uint64_t bytes{0};
    bool failed{false};
    // The next node is the top of a template that a reference led to: the reference
    // counted its level and its view, which are the same.
    bool referenced{false};
};

} // namespace LYRGUI::Detail
