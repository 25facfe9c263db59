/*
 * Works out an expression by recursion over the tree: calculateExpression turns each tag. or var.
 * token into a number through controlTagByName or variableNumber, and these send the found entry's
 * text back through evaluate. The members depth and evaluating follow the whole descent, so a
 * reference deep down still counts against the levels above it. Tag numbers are written into the
 * nodes, so a comparison with a description needs a separate tree for each side.
 */
#pragma once
// The evaluator's rules worked out straight from a document's tree, keeping nothing
// but each control tag's own cached number: what a description must answer, whatever
// it keeps along the way. The same limits: the nesting bound shared by groups and
// references, and an entry met again while it is worked out has no value.
#include <cmath>
#include <cstdint>
#include <limits>
#include <set>
#include <string>
#include <string_view>

#include "lyrgui/uidescription/detail/expression.h"
#include "lyrgui/uidescription/detail/numbertext.h"
#include "lyrgui/uidescription/detail/uicontroltagnode.h"
#include "lyrgui/uidescription/detail/uinode.h"
#include "lyrgui/uidescription/detail/uivariablenode.h"
#include "lyrgui/uidescription/icontroller.h"

namespace LYRGUI::TestPlatform {

class ReferenceEvaluator {
public:
    explicit ReferenceEvaluator(Detail::UINode& root) : root(root) {}

    void setController(const IController* answering) { controller = answering; }

    bool calculateExpression(std::string_view text, double& result)
    {
        using namespace Detail;
        if (text.size() > kMaxExpressionLength)
            return false;
        const char* end = text.data() + text.size();
        double whole = 0.;
        // A text that is one number as a whole ends here, which is how 1e-5 gets a value although
        // the tokenizer splits it at the minus.
        if (readCDouble(text.data(), end, whole) == end) {
            result = whole;
            return true;
        }
        ExpressionTokens tokens = tokenizeExpression(text);
        // References are worked out from left to right before any operator is applied, and the
        // first failure ends the loop, so the controller is not asked about tags further right.
        for (ExpressionToken& token : tokens) {
            if (token.kind != ExpressionTokenKind::Text)
                continue;
            const char* tokenEnd = token.text.data() + token.text.size();
            double value = 0.;
            if (readCDouble(token.text.data(), tokenEnd, value) != tokenEnd) {
                const bool isTag = token.text.compare(0, 4, "tag.") == 0;
                if (!isTag && token.text.compare(0, 4, "var.") != 0)
                    return false;
                // Checked before the increment: with a bound of 256, the reference that would open
                // level 257 fails.
                if (depth >= kMaxExpressionDepth)
                    return false;
                ++depth;
                bool ok = false;
                if (isTag) {
                    const int32_t tag = controlTagByName(token.text.substr(4));
                    ok = tag != UIControlTagNode::kUnknownTag;
                    value = tag;
                } else {
                    ok = variableNumber(token.text.substr(4), value);
                }
                --depth;
                if (!ok)
                    return false;
            }
            token.kind = ExpressionTokenKind::Number;
            token.value = value;
        }
        result = 0.;
        // Groups count on from the current depth: a text reached through 250 references has room
        // for six nested groups.
        return evaluateExpressionTokens(tokens, result, depth);
    }

    int32_t controlTagByName(std::string_view name)
    {
        int32_t tag = Detail::UIControlTagNode::kUnknownTag;
        if (auto* entry = find<Detail::UIControlTagNode>("control-tags", name)) {
            tag = entry->tagValue();
            const std::string* text = entry->tagText();
            double value = 0.;
            // Only a success is stored. A tag that fails keeps the unknown number and is worked
            // out again at its next lookup.
            if (tag == Detail::UIControlTagNode::kUnknownTag && text && evaluate(entry, *text, value) &&
                truncated(value, tag))
                entry->setTagValue(tag);
        }
        // The controller's answer is returned but not stored, and it is asked even about a name
        // without an entry.
        return controller ? controller->tagForName(name, tag) : tag;
    }

    bool variableNumber(std::string_view name, double& number)
    {
        using Type = Detail::UIVariableNode::VariableType;
        auto* entry = find<Detail::UIVariableNode>("variables", name);
        if (!entry)
            return false;
        if (entry->valueType() == Type::Number) {
            number = entry->numberValue();
            return true;
        }
        return entry->valueType() == Type::String && evaluate(entry, entry->valueText(), number);
    }

    bool controlTagExpression(std::string_view name, std::string& text) const
    {
        auto* entry = find<Detail::UIControlTagNode>("control-tags", name);
        const std::string* tagText = entry ? entry->tagText() : nullptr;
        if (tagText)
            text = *tagText;
        return tagText != nullptr;
    }

    // An existing entry's new text, as the description's change sets it.
    void changeControlTag(std::string_view name, std::string_view text)
    {
        if (auto* entry = find<Detail::UIControlTagNode>("control-tags", name))
            entry->setTagText(text);
    }

private:
    template <class Node>
    Node* find(const char* section, std::string_view name) const
    {
        Detail::UINode* sectionNode = root.children().findChildByNodeName(section);
        if (!sectionNode)
            return nullptr;
        return dynamic_cast<Node*>(sectionNode->children().findChildByAttribute("name", name));
    }

    bool evaluate(const Detail::UINode* entry, const std::string& text, double& value)
    {
        // An entry already in the set is being worked out further up. That outer call erases it,
        // so this one leaves the set as it is.
        if (!evaluating.insert(entry).second)
            return false;
        const std::string copy(text);
        const bool ok = calculateExpression(copy, value);
        evaluating.erase(entry);
        return ok;
    }

    static bool truncated(double value, int32_t& tag)
    {
        // NaN has to be refused here, since both range comparisons below are false for it.
        if (!std::isfinite(value))
            return false;
        const double whole = std::trunc(value);
        if (whole < static_cast<double>(std::numeric_limits<int32_t>::min()) ||
            whole > static_cast<double>(std::numeric_limits<int32_t>::max()))
            return false;
        tag = static_cast<int32_t>(whole);
        return true;
    }

    Detail::UINode& root;
    const IController* controller{nullptr};
    // Keyed by node, so a tag and a variable of the same name do not count as a cycle.
    std::set<const Detail::UINode*> evaluating;
    int depth{0};
};

} // namespace LYRGUI::TestPlatform
