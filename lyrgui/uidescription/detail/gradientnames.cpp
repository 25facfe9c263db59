/*
 * Finds a section's gradient entry by its colour stops and picks unused gradient names, keeping
 * what it learned between calls. An index from stop hash to entries and, for each base name, the
 * highest number known as taken are held under a mark of three counters. A moved section revision
 * or gradient-change count drops both; a moved stop-edit count alone costs only the index, since
 * stops have no bearing on names. added carries both over an insertion when the mark from before
 * it still matches.
 */
#include "lyrgui/uidescription/detail/gradientnames.h"

#include <algorithm>
#include <bit>

#include "lyrgui/lib/cgradient.h"
#include "lyrgui/uidescription/detail/uidesclist.h"
#include "lyrgui/uidescription/detail/uigradientnode.h"

namespace LYRGUI::Detail {
namespace {

// Positions by their bits, so that a gradient always hashes as itself.
uint64_t hashOfStops(const CGradient& gradient)
{
    uint64_t hash = 0xcbf29ce484222325ULL;
    const auto mix = [&](uint64_t value) {
        hash ^= value;
        hash *= 0x100000001b3ULL;
    };
    for (const auto& [position, color] : gradient.getColorStops()) {
        mix(std::bit_cast<uint64_t>(position));
        mix(static_cast<uint64_t>(color.red) << 24 | static_cast<uint64_t>(color.green) << 16 |
            static_cast<uint64_t>(color.blue) << 8 | color.alpha);
    }
    return hash;
}

bool sameStops(const CGradient& a, const CGradient& b)
{
    const auto& stopsA = a.getColorStops();
    const auto& stopsB = b.getColorStops();
    if (stopsA.size() != stopsB.size())
        return false;
    // The sizes are equal here, so j stays in range as long as i does.
    for (auto i = stopsA.begin(), j = stopsB.begin(); i != stopsA.end(); ++i, ++j) {
        if (i->first != j->first || i->second != j->second)
            return false;
    }
    return true;
}

} // namespace

GradientNames::Mark GradientNames::mark(const UIDescList& section)
{
    return {section.revision(), UIGradientNode::gradientChanges(), CGradient::stopEdits()};
}

bool GradientNames::current(const UIDescList& section) const
{
    const Mark now = mark(section);
    // The stop-edit count is left out on purpose: callers test it separately, because it outdates
    // the index but not the names.
    return now.revision == kept.revision && now.gradients == kept.gradients;
}

void GradientNames::index(UINode* entry)
{
    auto* node = dynamic_cast<UIGradientNode*>(entry);
    if (CGradient* own = node ? node->gradient() : nullptr)
        byStops[hashOfStops(*own)].push_back(entry);
}

UINode* GradientNames::findEqual(const UIDescList& section, const CGradient& gradient)
{
    if (const bool changed = !current(section); changed || !indexed || kept.stopEdits != CGradient::stopEdits()) {
        if (changed)
            takenUpTo.clear();
        byStops.clear();
        // Making the gradients on the way changes what the mark counts.
        for (UINode* child : section)
            index(child);
        looked += section.size();
        indexed = true;
        kept = mark(section);
    }
    ++looked;
    const auto found = byStops.find(hashOfStops(gradient));
    if (found == byStops.end())
        return nullptr;
    std::vector<UINode*> matches;
    for (UINode* entry : found->second) {
        CGradient* own = static_cast<UIGradientNode*>(entry)->gradient();
        // The hash only narrows the search. Different stops may share a bucket, so they are
        // compared in full unless it is the very same gradient object.
        if (own && (own == &gradient || sameStops(*own, gradient)))
            matches.push_back(entry);
    }
    looked += found->second.size();
    if (matches.size() <= 1)
        return matches.empty() ? nullptr : matches.front();
    // Entries of equal stops: the first in the section's order.
    for (UINode* child : section) {
        ++looked;
        if (std::find(matches.begin(), matches.end(), child) != matches.end())
            return child;
    }
    return nullptr;
}

std::string GradientNames::unusedName(const UIDescList& section, const std::string& base,
                                      const std::function<bool(const std::string&)>& taken)
{
    if (!current(section)) {
        takenUpTo.clear();
        byStops.clear();
        indexed = false;
        kept = mark(section);
    } else if (kept.stopEdits != CGradient::stopEdits()) {
        // Has to be noted now, since the mark is renewed below and findEqual could no longer see
        // that stops were edited.
        indexed = false;
    }
    int& known = takenUpTo[base];
    const auto nameOf = [&](int number) { return number <= 1 ? base : base + " " + std::to_string(number); };
    // With "Blue" and "Blue 2" taken, known climbs from 0 to 2 and "Blue 3" is returned. That name
    // is not counted as taken, so the next call tries it again first.
    std::string name = nameOf(known + 1);
    while (taken(name)) {
        ++looked;
        ++known;
        name = nameOf(known + 1);
    }
    ++looked;
    // Taking names may make gradients; nothing else changed.
    kept = mark(section);
    return name;
}

void GradientNames::added(const UIDescList& section, const Mark& before, UINode* entry)
{
    if (before.revision != kept.revision || before.gradients != kept.gradients) {
        // The caches were out of date before the entry came, so they cannot be carried over.
        kept = {0, 0, 0};
        return;
    }
    if (before.stopEdits != kept.stopEdits || CGradient::stopEdits() != before.stopEdits)
        indexed = false;
    // An added entry takes no name away; its gradient goes under its stops.
    if (indexed)
        index(entry);
    ++looked;
    kept = mark(section);
}

} // namespace LYRGUI::Detail
