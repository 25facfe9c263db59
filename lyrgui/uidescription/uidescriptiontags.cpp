#include "lyrgui/uidescription/uidescription.h"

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
    // Only inside an evaluation: one asked for from outside ends before it could be
    // met again.
    const bool kept = impl->evaluationsUnderWay > 0;
    const int depth = impl->expressionDepth;
    if (kept) {
        const auto found = impl->outcomes.find(entry);
        if (found != impl->outcomes.end() && (found->second.ok || depth >= found->second.depth)) {
            value = found->second.value;
            return found->second.ok;
        }
    }
    const EvaluationMark mark(impl->evaluating, entry);
    if (!mark.placedHere())
        return false;
    const bool ok = calculateExpression(expression, value);
    if (kept)
        impl->outcomes.insert_or_assign(entry,
                                        Impl::ExpressionOutcome{SharedPointer<UINode>(entry), ok, value, depth});
    return ok;
}

int32_t UIDescription::controlTagByName(std::string_view name) const
{
    int32_t tag = UIControlTagNode::kUnknownTag;
    if (auto* entry = findEntry<UIControlTagNode>(kControlTagsSection, name)) {
        const SharedPointer<UINode> keep(entry);
        tag = entry->tagValue();
        double value = 0.;
        if (tag == UIControlTagNode::kUnknownTag && evaluateTag(entry, value) && tagFromValue(value, tag))
            entry->setTagValue(tag);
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
    // The outcomes kept for entries last as long as the outermost evaluation.
    struct UnderWay {
        explicit UnderWay(Impl& impl) : impl(impl) { ++impl.evaluationsUnderWay; }
        ~UnderWay()
        {
            if (--impl.evaluationsUnderWay == 0)
                impl.outcomes.clear();
        }
        Impl& impl;
    };
    const UnderWay underWay(*impl);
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
        if (depth >= kMaxExpressionDepth)
            return false;
        ++depth;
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
    return evaluateExpressionTokens(tokens, result, depth);
}

} // namespace LYRGUI
