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

namespace LYRGUI {
class UIDescription;
}

namespace LYRGUI::Detail {

// What a build and the pages built under it hold: views and bytes of values.
struct BuildBudget {
    size_t views{0};
    uint64_t bytes{0};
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
};

} // namespace LYRGUI::Detail
