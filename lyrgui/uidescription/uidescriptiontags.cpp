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
    if (!std::isfinite(value))
        return false;
    const double truncated = std::trunc(value);
    if (truncated < static_cast<double>(std::numeric_limits<int32_t>::min()) ||
        truncated > static_cast<double>(std::numeric_limits<int32_t>::max()))
        return false;
    tag = static_cast<int32_t>(truncated);
    return true;
}

// Marks an entry as under evaluation for the life of the scope.
class EvaluationMark {
public:
    EvaluationMark(std::unordered_set<const UINode*>& marks, const UINode* entry)
        : marks(marks), entry(entry), placed(marks.insert(entry).second)
    {
    }
    ~EvaluationMark()
    {
        if (placed)
            marks.erase(entry);
    }
    // False when the entry was under evaluation already: a cycle.
    bool placedHere() const { return placed; }

private:
    std::unordered_set<const UINode*>& marks;
    const UINode* entry;
    bool placed;
};

} // namespace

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
        impl.outcomes.clear();
        impl.placedOutcomes.clear();
        impl.paths.clear();
        impl.tagsWithoutValue.clear();
        impl.path = 0;
        impl.work = nullptr;
    }
    EvaluationScope(const EvaluationScope&) = delete;
    EvaluationScope& operator=(const EvaluationScope&) = delete;

private:
    Impl& impl;
    ExpressionWork outermost;
};

void UIDescription::Impl::ExpressionWork::add(const ExpressionWork& inner)
{
    deepest = std::max(deepest, inner.deepest);
    placed = placed || inner.placed;
    tags = tags || inner.tags;
    tagWithoutValue = tagWithoutValue || inner.tagWithoutValue;
}

auto UIDescription::Impl::keptOutcome(const ExpressionPlace& place) const -> const ExpressionOutcome*
{
    // One that rested on a tag without a value is stale once a tag has got one.
    auto current = [&](const ExpressionOutcome& outcome) {
        return !outcome.work.tagWithoutValue || outcome.valuesFound == valuesFound;
    };
    // The same work from a depth where it fits under the bound comes to the same.
    auto fits = [&](const ExpressionOutcome& outcome) {
        return place.depth + outcome.need <= kMaxExpressionDepth && current(outcome);
    };
    if (const auto found = lastingOutcomes.find(place.entry); found != lastingOutcomes.end() && fits(found->second))
        return &found->second;
    if (const auto found = outcomes.find(place.entry); found != outcomes.end() && fits(found->second))
        return &found->second;
    if (const auto found = placedOutcomes.find(place); found != placedOutcomes.end() && current(found->second))
        return &found->second;
    return nullptr;
}

void UIDescription::Impl::keepOutcome(const ExpressionPlace& place, UINode* entry, bool ok, double value,
                                      const ExpressionWork& work, unsigned valuesFoundBefore)
{
    // A tag it found without a value may be one that got a value since.
    if (work.tagWithoutValue && valuesFound != valuesFoundBefore)
        return;
    ExpressionOutcome outcome{SharedPointer<UINode>(entry), ok, value, work.deepest - place.depth, work, valuesFound};
    if (work.placed)
        placedOutcomes.insert_or_assign(place, std::move(outcome));
    else if (work.tags)
        outcomes.insert_or_assign(entry, std::move(outcome));
    else
        lastingOutcomes.insert_or_assign(entry, std::move(outcome));
}

void UIDescription::Impl::forgetOutcomes()
{
    lastingOutcomes.clear();
    outcomes.clear();
    placedOutcomes.clear();
    tagsWithoutValue.clear();
    ++documentChanges;
}

bool UIDescription::evaluateTag(UINode* node, double& value) const
{
    auto* entry = static_cast<UIControlTagNode*>(node);
    const std::string* text = entry->tagText();
    if (!text)
        return false;
    return evaluateEntry(entry, *text, value);
}

bool UIDescription::evaluateEntry(UINode* entry, std::string expression, double& value) const
{
    Impl& state = *impl;
    const Impl::EvaluationScope scope(state);
    Impl::ExpressionWork& outer = *state.work;
    const EvaluationMark mark(state.evaluating, entry);
    if (!mark.placedHere()) {
        // A cycle: which entries are under evaluation around it decides where it ends.
        outer.placed = true;
        return false;
    }
    const Impl::ExpressionPlace place{entry, state.expressionDepth, state.path};
    if (const Impl::ExpressionOutcome* kept = state.keptOutcome(place)) {
        Impl::ExpressionWork reused = kept->work;
        reused.deepest = place.depth + kept->need;
        outer.add(reused);
        value = kept->value;
        return kept->ok;
    }
    Impl::ExpressionWork own;
    own.deepest = place.depth;
    const unsigned changes = state.documentChanges;
    const unsigned valuesFound = state.valuesFound;
    // The entry's work is its own, inside the path with the entry on it.
    struct Inside {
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
        const auto step = state.paths.try_emplace({place.path, entry}, static_cast<int>(state.paths.size()) + 1).first;
        const Inside inside(state, own, step->second);
        ok = calculateExpression(expression, value);
    }
    outer.add(own);
    // Work across a change of the document may rest on what is no longer there.
    if (changes == state.documentChanges)
        state.keepOutcome(place, entry, ok, value, own, valuesFound);
    return ok;
}

int32_t UIDescription::controlTagByName(std::string_view name) const
{
    const Impl::EvaluationScope scope(*impl);
    impl->work->tags = true;
    int32_t tag = UIControlTagNode::kUnknownTag;
    if (auto* entry = findEntry<UIControlTagNode>(kControlTagsSection, name)) {
        const SharedPointer<UINode> keep(entry);
        tag = entry->tagValue();
        double value = 0.;
        if (tag == UIControlTagNode::kUnknownTag && entry->tagText()) {
            if (evaluateTag(entry, value) && tagFromValue(value, tag)) {
                if (impl->tagsWithoutValue.erase(entry) > 0)
                    ++impl->valuesFound;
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

const char* UIDescription::nameOfControlTag(int32_t tag) const
{
    UINode* section = findSectionNode(kControlTagsSection);
    if (!section)
        return nullptr;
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

bool UIDescription::controlTagExpression(std::string_view name, std::string& expression) const
{
    auto* entry = findEntry<UIControlTagNode>(kControlTagsSection, name);
    const std::string* text = entry ? entry->tagText() : nullptr;
    if (!text)
        return false;
    expression = *text;
    return true;
}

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

bool UIDescription::calculateExpression(std::string_view expression, double& result) const
{
    if (expression.size() > kMaxExpressionLength)
        return false;
    const char* begin = expression.data();
    const char* end = begin + expression.size();
    double whole = 0.;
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
            work.placed = true;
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
        --depth;
        if (!ok)
            return false;
        token.kind = ExpressionTokenKind::Number;
        token.value = value;
    }
    result = 0.;
    const int groups = deepestGroup(tokens);
    if (groups > kMaxExpressionDepth - depth) {
        work.placed = true;
        return false;
    }
    work.deepest = std::max(work.deepest, depth + groups);
    return evaluateExpressionTokens(tokens, result, depth);
}

} // namespace LYRGUI
