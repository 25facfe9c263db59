/*
 * Works out the numbers behind control tags and variables, whose text may be an expression that
 * names others as "tag.x" or "var.y". calculateExpression replaces each reference by its number
 * through controlTagByName or variableNumber, which lead through evaluateEntry back to it. The
 * recursion shares its state in impl: the entries under evaluation, the depth, the path and a
 * record of the work done. Outcomes are kept for reuse only where working them out again would
 * come to the same, and the outermost scope clears those that must not outlive one evaluation.
 */
#include "lyrgui/uidescription/uidescription.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "lyrgui/uidescription/detail/expression.h"
#include "lyrgui/uidescription/detail/numbertext.h"
#include "lyrgui/uidescription/detail/uicontroltagnode.h"
#include "lyrgui/uidescription/detail/uidescriptionimpl.h"
#include "lyrgui/uidescription/detail/uivariablenode.h"
#include "lyrgui/uidescription/icontroller.h"

namespace LYRGUI {

using namespace Detail;

namespace {

// A tag is a finite value within 32 bits, truncated toward zero.
bool tagFromValue(double value, int32_t& tag)
{
    // Must come first: a NaN compares false with both limits below and would reach the cast, where
    // it has no defined result.
    if (!std::isfinite(value))
        return false;
    const double truncated = std::trunc(value);
    // Tested after truncation, so 2147483647.9 still gives 2147483647, while 2147483648 is
    // refused. Both limits are exact as doubles.
    if (truncated < static_cast<double>(std::numeric_limits<int32_t>::min()) ||
        truncated > static_cast<double>(std::numeric_limits<int32_t>::max()))
        return false;
    tag = static_cast<int32_t>(truncated);
    return true;
}

// Marks an entry as under evaluation for the life of the scope, at the next level.
class EvaluationMark {
public:
    EvaluationMark(std::unordered_map<const UINode*, int>& marks, const UINode* entry)
        : marks(marks), entry(entry), level(static_cast<int>(marks.size()))
    {
        // The first entry gets level 0, the next one inside it 1. An entry already marked keeps
        // its level, which is then reported as the place where the cycle closes.
        const auto [found, made] = marks.try_emplace(entry, level);
        placed = made;
        if (!made)
            level = found->second;
    }
    ~EvaluationMark()
    {
        // A mark that only met an existing one must not erase it, as the outer evaluation of that
        // entry is still running.
        if (placed)
            marks.erase(entry);
    }
    // False when the entry was under evaluation already: a cycle.
    bool placedHere() const { return placed; }
    // Its own level, or where it was met first when it is a cycle.
    int entryLevel() const { return level; }

private:
    std::unordered_map<const UINode*, int>& marks;
    const UINode* entry;
    int level;
    bool placed{false};
};

// Whether each of count entries lies on a cycle of references (or refers to itself),
// found by one walk that gathers the entries that reach one another.
std::vector<bool> onCycles(const std::vector<std::vector<size_t>>& references)
{
    // This is Tarjan's algorithm for strongly connected components, with its own stack in place of
    // recursion. Take 0 naming 1, 1 naming 0, and 2 naming 1. The walk numbers 0 and 1; 1 meets 0
    // still open and lowers its number to 0, so both form one group and are cyclic. Entry 2 then
    // meets 1 closed, stays alone and is not.
    const size_t count = references.size();
    constexpr size_t kUnseen = std::numeric_limits<size_t>::max();
    std::vector<size_t> order(count, kUnseen);
    // The smallest visit number an entry is known to reach among the open ones; equal to its own
    // number, it makes the entry the first of its group.
    std::vector<size_t> lowest(count, 0);
    // Open entries have been visited but not yet assigned to a group.
    std::vector<bool> open(count, false);
    std::vector<bool> cyclic(count, false);
    std::vector<size_t> gathered;
    // Stands for one call of a recursive walk: the entry and the index of the reference to follow
    // next.
    struct Step {
        size_t entry;
        size_t next;
    };
    std::vector<Step> walk;
    size_t counter = 0;
    auto enter = [&](size_t entry) {
        order[entry] = lowest[entry] = counter++;
        gathered.push_back(entry);
        open[entry] = true;
        walk.push_back({entry, 0});
    };
    for (size_t start = 0; start < count; ++start) {
        if (order[start] != kUnseen)
            continue;
        enter(start);
        while (!walk.empty()) {
            const size_t entry = walk.back().entry;
            if (walk.back().next < references[entry].size()) {
                // The index moves on before enter is called, since enter pushes onto walk and may
                // move its elements.
                const size_t target = references[entry][walk.back().next++];
                // A target that is neither unseen nor open belongs to a finished group; it cannot
                // lead back here and is ignored.
                if (order[target] == kUnseen)
                    enter(target);
                else if (open[target])
                    lowest[entry] = std::min(lowest[entry], order[target]);
                continue;
            }
            walk.pop_back();
            // What the finished entry reached, the entry that led to it reaches too.
            if (!walk.empty())
                lowest[walk.back().entry] = std::min(lowest[walk.back().entry], lowest[entry]);
            // An entry that reaches an earlier one stays gathered until the first of its group is
            // finished.
            if (lowest[entry] != order[entry])
                continue;
            // The entry's group lies on top of the gathered ones, the entry first.
            auto first = gathered.end();
            do
                --first;
            while (*first != entry);
            // Two or more entries that reach one another form a cycle; a single one does so only
            // when it names itself.
            const bool loop = gathered.end() - first > 1 ||
                              std::find(references[entry].begin(), references[entry].end(), entry) !=
                                  references[entry].end();
            for (auto member = first; member != gathered.end(); ++member) {
                open[*member] = false;
                cyclic[*member] = loop;
            }
            gathered.erase(first, gathered.end());
        }
    }
    return cyclic;
}

} // namespace

// Brackets one evaluation, however deeply its calls nest. Only the outermost scope supplies the
// work record and clears up; inner ones just count.
class UIDescription::Impl::EvaluationScope {
public:
    explicit EvaluationScope(Impl& impl) : impl(impl)
    {
        if (impl.evaluationsUnderWay++ == 0)
            impl.work = &outermost;
    }
    ~EvaluationScope()
    {
        if (--impl.evaluationsUnderWay > 0)
            return;
        // Outcomes that used a tag end with the evaluation, because the controller may answer
        // differently next time. lastingOutcomes are free of tags and stay until forgetOutcomes.
        impl.outcomes.clear();
        impl.placedOutcomes.clear();
        impl.paths.clear();
        impl.tagsWithoutValue.clear();
        // Zero is the empty path; evaluateEntry numbers real paths from 1.
        impl.path = 0;
        impl.work = nullptr;
    }
    EvaluationScope(const EvaluationScope&) = delete;
    EvaluationScope& operator=(const EvaluationScope&) = delete;

private:
    Impl& impl;
    ExpressionWork outermost;
};

// Folds the work of a nested entry into that of the one naming it, so an outcome is judged by all
// it rests on. The lowest cycle level wins, being the one that reaches furthest out; kNoCycle must
// therefore compare above every real level.
void UIDescription::Impl::ExpressionWork::add(const ExpressionWork& inner)
{
    deepest = std::max(deepest, inner.deepest);
    bounded = bounded || inner.bounded;
    cycleLevel = std::min(cycleLevel, inner.cycleLevel);
    tags = tags || inner.tags;
    tagWithoutValue = tagWithoutValue || inner.tagWithoutValue;
}

// Looks from the widest validity to the narrowest: lasting, this evaluation, this depth on any
// path, exactly this place. The pointer leads into one of the maps, so it must be used before
// outcomes are kept or forgotten again.
auto UIDescription::Impl::keptOutcome(const ExpressionPlace& place) const -> const ExpressionOutcome*
{
    // One that rested on a tag without a value is stale once a tag has got one.
    auto current = [&](const ExpressionOutcome& outcome) {
        return !outcome.work.tagWithoutValue || outcome.valuesFound == valuesFound;
    };
    // The same work from a depth where it fits under the bound comes to the same.
    auto fits = [&](const ExpressionOutcome& outcome) {
        // An outcome worked out at depth 2 that reached 5 has a need of 3, so it serves at any
        // depth that leaves room for 3 more levels.
        return place.depth + outcome.need <= kMaxExpressionDepth && current(outcome);
    };
    if (const auto found = lastingOutcomes.find(place.entry); found != lastingOutcomes.end() && fits(found->second))
        return &found->second;
    if (const auto found = outcomes.find(place.entry); found != outcomes.end() && fits(found->second))
        return &found->second;
    // Placed outcomes need no such test, as they are found only at the depth where they were made.
    if (const auto found = placedOutcomes.find({place.entry, place.depth, kAnyPath});
        found != placedOutcomes.end() && current(found->second))
        return &found->second;
    if (const auto found = placedOutcomes.find(place); found != placedOutcomes.end() && current(found->second))
        return &found->second;
    return nullptr;
}

// Files an outcome in the map that matches how far it can be trusted to repeat: by path, by depth,
// for this evaluation or until the document changes.
void UIDescription::Impl::keepOutcome(const ExpressionPlace& place, int level, UINode* entry, bool ok, double value,
                                      const ExpressionWork& work, unsigned valuesFoundBefore)
{
    // A tag it found without a value may be one that got a value since.
    if (work.tagWithoutValue && valuesFound != valuesFoundBefore)
        return;
    // Kept relative to the entry: a cycle at level 4 met from an entry at level 2 is stored as 2,
    // and means level 7 when the entry is met again at level 5.
    const int cycleBelow = work.cycleLevel == kNoCycle ? kNoCycle : work.cycleLevel - level;
    // The maps use the bare address as key. Holding the entry keeps that address from passing to
    // another node while the outcome exists.
    ExpressionOutcome outcome{SharedPointer<UINode>(entry), ok, value, work.deepest - place.depth, cycleBelow, work,
                              valuesFound};
    // A cycle met below the entry's own level, or one through the entry itself, may end
    // elsewhere when other entries are under evaluation around it; one that lies
    // wholly below an entry on no cycle ends the same wherever that entry is met.
    const bool cycles = work.cycleLevel != kNoCycle;
    // Narrowest case first. Hitting the depth bound depends on the starting depth, so such an
    // outcome serves only there; one that used tags serves until the evaluation ends. The graph is
    // consulted only when a cycle or the bound came into play.
    if ((cycles && work.cycleLevel < level) || ((cycles || work.bounded) && onReferenceCycle(entry)))
        placedOutcomes.insert_or_assign(place, std::move(outcome));
    else if (work.bounded)
        placedOutcomes.insert_or_assign(ExpressionPlace{entry, place.depth, kAnyPath}, std::move(outcome));
    else if (work.tags)
        outcomes.insert_or_assign(entry, std::move(outcome));
    else
        lastingOutcomes.insert_or_assign(entry, std::move(outcome));
}

// The cyclic entries are gathered on the first question and reused until forgetOutcomes resets the
// flag. An entry in neither section is answered with false.
bool UIDescription::Impl::onReferenceCycle(const UINode* entry)
{
    if (!cyclesFound) {
        cyclesFound = true;
        cyclicEntries.clear();
        // Every entry an expression can name, and the entries its text names: more than
        // an evaluation follows, never less. Looking changes nothing: no section is made
        // and the variables section is not remembered before a lookup of a variable.
        std::vector<UINode*> entries;
        std::unordered_map<const UINode*, size_t> indexes;
        UINode* tagSection = root ? root->children().findChildByNodeName(kControlTagsSection) : nullptr;
        UINode* variableSection = variablesLookedUp ? variables.get()
                                  : root            ? root->children().findChildByNodeName(kVariablesSection)
                                                    : nullptr;
        for (UINode* section : {tagSection, variableSection}) {
            if (!section)
                continue;
            for (UINode* child : section->children())
                if (indexes.try_emplace(child, entries.size()).second)
                    entries.push_back(child);
        }
        std::vector<std::vector<size_t>> references(entries.size());
        for (size_t i = 0; i < entries.size(); ++i) {
            const std::string* text = nullptr;
            if (auto* tag = dynamic_cast<UIControlTagNode*>(entries[i]))
                text = tag->tagText();
            else if (auto* variable = dynamic_cast<UIVariableNode*>(entries[i]))
                text = &variable->valueText();
            // calculateExpression refuses a text this long before reading it, so its references
            // are never followed.
            if (!text || text->size() > kMaxExpressionLength)
                continue;
            for (const ExpressionToken& token : tokenizeExpression(*text)) {
                UINode* target = nullptr;
                // "tag.gain" leaves "gain". The minimum keeps substr from throwing on tokens
                // shorter than the prefix.
                const std::string_view name = std::string_view(token.text).substr(std::min<size_t>(4, token.text.size()));
                if (token.text.compare(0, 4, "tag.") == 0 && tagSection)
                    target = dynamic_cast<UIControlTagNode*>(tagSection->children().findChildByName(name));
                else if (token.text.compare(0, 4, "var.") == 0 && variableSection)
                    target = dynamic_cast<UIVariableNode*>(
                        variableSection->children().findChildByAttribute("name", name));
                // A name that leads to no listed entry adds no reference.
                if (const auto found = target ? indexes.find(target) : indexes.end(); found != indexes.end())
                    references[i].push_back(found->second);
            }
        }
        const std::vector<bool> cyclic = onCycles(references);
        for (size_t i = 0; i < entries.size(); ++i)
            if (cyclic[i])
                cyclicEntries.insert(entries[i]);
    }
    return cyclicEntries.count(entry) > 0;
}

// Drops whatever rests on the document as it was. The marks, the paths and the depth are left
// alone, because an evaluation under way still relies on them.
void UIDescription::Impl::forgetOutcomes()
{
    lastingOutcomes.clear();
    outcomes.clear();
    placedOutcomes.clear();
    tagsWithoutValue.clear();
    cyclicEntries.clear();
    cyclesFound = false;
    // evaluateEntry compares this count before and after its work to notice a change in between.
    ++documentChanges;
}

// The cast is unchecked, so callers must pass a control tag node. Without a text there is nothing
// to evaluate, and value is left as it was.
bool UIDescription::evaluateTag(UINode* node, double& value) const
{
    auto* entry = static_cast<UIControlTagNode*>(node);
    const std::string* text = entry->tagText();
    if (!text)
        return false;
    return evaluateEntry(entry, *text, value);
}

// Evaluates the text of a tag or variable, with protection against cycles and reuse of earlier
// outcomes. The expression is taken by value because a controller may replace the entry's text
// while it is being worked on.
bool UIDescription::evaluateEntry(UINode* entry, std::string expression, double& value) const
{
    Impl& state = *impl;
    const Impl::EvaluationScope scope(state);
    // Taken after the scope, which makes sure there is a record, and before Inside switches to the
    // entry's own.
    Impl::ExpressionWork& outer = *state.work;
    const EvaluationMark mark(state.evaluating, entry);
    if (!mark.placedHere()) {
        // A cycle: which entries are under evaluation around it decides where it ends.
        outer.cycleLevel = std::min(outer.cycleLevel, mark.entryLevel());
        return false;
    }
    const int level = mark.entryLevel();
    const Impl::ExpressionPlace place{entry, state.expressionDepth, state.path};
    if (const Impl::ExpressionOutcome* kept = state.keptOutcome(place)) {
        Impl::ExpressionWork reused = kept->work;
        // The stored distances are turned back into absolute depth and level for this place, so
        // the enclosing entry's record reads as if the work had been done here.
        reused.deepest = place.depth + kept->need;
        reused.cycleLevel = kept->cycleBelow == Impl::kNoCycle ? Impl::kNoCycle : level + kept->cycleBelow;
        outer.add(reused);
        value = kept->value;
        return kept->ok;
    }
    Impl::ExpressionWork own;
    // Starting at the current depth keeps the need at zero for an entry without references.
    own.deepest = place.depth;
    const unsigned changes = state.documentChanges;
    const unsigned valuesFound = state.valuesFound;
    // The entry's work is its own, inside the path with the entry on it.
    struct Inside {
        // Switches record and path for the nested work; the destructor puts both back however the
        // block is left.
        Inside(Impl& state, Impl::ExpressionWork& own, int path) : state(state), outer(state.work), outerPath(state.path)
        {
            state.work = &own;
            state.path = path;
        }
        ~Inside()
        {
            state.work = outer;
            state.path = outerPath;
        }
        Impl& state;
        Impl::ExpressionWork* outer;
        int outerPath;
    };
    bool ok = false;
    {
        // Equal sequences of entries share a number: A from path 0 gets 1, B below A gets 2, B
        // straight from path 0 gets 3. The size is read before the insertion, hence the plus one.
        const auto step = state.paths.try_emplace({place.path, entry}, static_cast<int>(state.paths.size()) + 1).first;
        const Inside inside(state, own, step->second);
        ok = calculateExpression(expression, value);
    }
    // Added on failure as well, since the enclosing outcome rests on that failure too.
    outer.add(own);
    // Work across a change of the document may rest on what is no longer there.
    if (changes == state.documentChanges)
        state.keepOutcome(place, level, entry, ok, value, own, valuesFound);
    return ok;
}

// Answers the number of a tag, evaluating its text if it has none yet. The controller, when there
// is one, has the last word, even for a name without an entry.
int32_t UIDescription::controlTagByName(std::string_view name) const
{
    const Impl::EvaluationScope scope(*impl);
    // Set even for a tag with a fixed number, because the controller's answer may vary.
    impl->work->tags = true;
    int32_t tag = UIControlTagNode::kUnknownTag;
    if (auto* entry = findEntry<UIControlTagNode>(kControlTagsSection, name)) {
        // Evaluation can reach the controller, which may remove the entry meanwhile.
        const SharedPointer<UINode> keep(entry);
        tag = entry->tagValue();
        double value = 0.;
        if (tag == UIControlTagNode::kUnknownTag && entry->tagText()) {
            // tagFromValue writes only on success, so on failure tag still holds kUnknownTag.
            if (evaluateTag(entry, value) && tagFromValue(value, tag)) {
                // The tag failed earlier in this evaluation and now has a value; raising the count
                // makes outcomes that rested on the failure stale.
                if (impl->tagsWithoutValue.erase(entry) > 0)
                    ++impl->valuesFound;
                // Later lookups take the stored number and skip the evaluation.
                entry->setTagValue(tag);
            } else {
                impl->tagsWithoutValue.insert(entry);
                impl->work->tagWithoutValue = true;
            }
        }
    }
    if (impl->controller)
        return impl->controller->tagForName(name, tag);
    return tag;
}

// Finds the first entry, in section order, whose number is the given one. Numbers evaluated here
// are not stored in the entry. The returned text belongs to the entry's name attribute and lasts
// only as long as that does.
const char* UIDescription::nameOfControlTag(int32_t tag) const
{
    UINode* section = findSectionNode(kControlTagsSection);
    if (!section)
        return nullptr;
    // Holds every entry, as evaluating one may change the section being walked.
    const std::vector<SharedPointer<UINode>> entries(section->children().begin(), section->children().end());
    for (const auto& child : entries) {
        auto* entry = dynamic_cast<UIControlTagNode*>(child.get());
        if (!entry)
            continue;
        int32_t number = entry->tagValue();
        double value = 0.;
        if (number == UIControlTagNode::kUnknownTag && (!evaluateTag(entry, value) || !tagFromValue(value, number)))
            number = UIControlTagNode::kUnknownTag;
        if (number != tag)
            continue;
        const std::string* entryName = entry->nameAttribute();
        return entryName ? entryName->c_str() : nullptr;
    }
    return nullptr;
}

// Gives the text as written, not its value; expression is untouched when the tag or its text is
// missing.
bool UIDescription::controlTagExpression(std::string_view name, std::string& expression) const
{
    auto* entry = findEntry<UIControlTagNode>(kControlTagsSection, name);
    const std::string* text = entry ? entry->tagText() : nullptr;
    if (!text)
        return false;
    expression = *text;
    return true;
}

// With create set the name must be new, without it the name must exist; otherwise nothing changes
// and the answer is false.
bool UIDescription::changeControlTag(std::string_view name, std::string_view tagSource, bool create)
{
    const std::string nameCopy(name);
    const std::string source(tagSource);
    if (auto* entry = findEntry<UIControlTagNode>(kControlTagsSection, nameCopy)) {
        if (create)
            return false;
        entry->setTagText(source);
        notify(Notification::ControlTags);
        return true;
    }
    UINode* section = create ? findSectionNode(kControlTagsSection) : nullptr;
    if (!section)
        return false;
    auto attributes = adoptNew<UIAttributes>();
    attributes->storeValue("name", nameCopy);
    attributes->storeValue("tag", source);
    section->children().addChild(new UIControlTagNode("control-tag", attributes));
    section->sortChildrenByName();
    notify(Notification::ControlTags);
    return true;
}

// Remembers the section after the first lookup, even when there is none. Without a root nothing is
// remembered, so a later call looks again.
UINode* UIDescription::variablesSection() const
{
    if (!impl->variablesLookedUp && impl->root) {
        impl->variables = impl->root->children().findChildByNodeName(kVariablesSection);
        impl->variablesLookedUp = true;
    }
    return impl->variables;
}

bool UIDescription::variableText(std::string_view name, std::string& text) const
{
    UINode* section = variablesSection();
    auto* entry = section ? dynamic_cast<UIVariableNode*>(section->children().findChildByAttribute("name", name))
                          : nullptr;
    if (!entry)
        return false;
    text = entry->valueText();
    return true;
}

// A number is read directly and a string is evaluated as an expression; a variable of another type
// has no number and fails.
bool UIDescription::variableNumber(std::string_view name, double& number) const
{
    UINode* section = variablesSection();
    auto* entry = section ? dynamic_cast<UIVariableNode*>(section->children().findChildByAttribute("name", name))
                          : nullptr;
    if (!entry)
        return false;
    using Type = UIVariableNode::VariableType;
    if (entry->valueType() == Type::Number) {
        number = entry->numberValue();
        return true;
    }
    if (entry->valueType() != Type::String)
        return false;
    const SharedPointer<UINode> keep(entry);
    return evaluateEntry(entry, entry->valueText(), number);
}

// Turns an expression into a number: each reference is first replaced by its value, then the
// tokens are calculated. Any reference without a value fails the whole.
bool UIDescription::calculateExpression(std::string_view expression, double& result) const
{
    if (expression.size() > kMaxExpressionLength)
        return false;
    const char* begin = expression.data();
    const char* end = begin + expression.size();
    double whole = 0.;
    // A text that is a number from end to end needs neither tokens nor a scope; "12+1" stops at
    // the plus and goes on below.
    if (readCDouble(begin, end, whole) == end) {
        result = whole;
        return true;
    }
    const Impl::EvaluationScope scope(*impl);
    Impl::ExpressionWork& work = *impl->work;
    ExpressionTokens tokens = tokenizeExpression(expression);
    int& depth = impl->expressionDepth;
    for (ExpressionToken& token : tokens) {
        if (token.kind != ExpressionTokenKind::Text)
            continue;
        const char* tokenEnd = token.text.data() + token.text.size();
        double value = 0.;
        if (readCDouble(token.text.data(), tokenEnd, value) == tokenEnd) {
            token.kind = ExpressionTokenKind::Number;
            token.value = value;
            continue;
        }
        const bool isTag = token.text.compare(0, 4, "tag.") == 0;
        const bool isVariable = !isTag && token.text.compare(0, 4, "var.") == 0;
        if (!isTag && !isVariable)
            return false;
        // Every reference nests one level, like a parenthesis.
        if (depth >= kMaxExpressionDepth) {
            // Records that the depth caused the failure, as the same text may succeed from a
            // shallower place.
            work.bounded = true;
            return false;
        }
        ++depth;
        work.deepest = std::max(work.deepest, depth);
        const std::string referenced = token.text.substr(4);
        bool ok = true;
        if (isTag) {
            const int32_t tag = controlTagByName(referenced);
            ok = tag != UIControlTagNode::kUnknownTag;
            value = tag;
        } else {
            ok = variableNumber(referenced, value);
        }
        // Lowered before the result is tested, so a failed reference leaves the shared depth
        // balanced.
        --depth;
        if (!ok)
            return false;
        token.kind = ExpressionTokenKind::Number;
        token.value = value;
    }
    result = 0.;
    const int groups = deepestGroup(tokens);
    // Parentheses share the bound with references: at depth 2, three nested groups reach 5.
    // Checking first makes a failure here count as bounded.
    if (groups > kMaxExpressionDepth - depth) {
        work.bounded = true;
        return false;
    }
    work.deepest = std::max(work.deepest, depth + groups);
    return evaluateExpressionTokens(tokens, result, depth);
}

} // namespace LYRGUI
