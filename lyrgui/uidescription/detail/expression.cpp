#include "lyrgui/uidescription/detail/expression.h"

#include <algorithm>

#include "lyrgui/lib/utf8codepoints.h"
#include "lyrgui/uidescription/detail/numbertext.h"

namespace LYRGUI::Detail {
namespace {

using Kind = ExpressionTokenKind;

bool operatorKind(char c, Kind& kind)
{
    switch (c) {
    case '(': kind = Kind::OpenParenthesis; return true;
    case ')': kind = Kind::CloseParenthesis; return true;
    case '*': kind = Kind::Multiply; return true;
    case '+': kind = Kind::Plus; return true;
    case '-': kind = Kind::Minus; return true;
    case '/': kind = Kind::Divide; return true;
    default: return false;
    }
}

ExpressionToken numberToken(double value)
{
    ExpressionToken token;
    token.kind = Kind::Number;
    token.value = value;
    return token;
}

} // namespace

ExpressionTokens tokenizeExpression(std::string_view text)
{
    ExpressionTokens tokens;
    const char* p = text.data();
    const char* end = p + text.size();
    const char* start = p;
    const auto flush = [&](const char* stop) {
        if (stop > start)
            tokens.push_back({std::string(start, stop), Kind::Text, 0.});
    };
    while (p < end) {
        const char* next = p + utf8SequenceLength(static_cast<uint8_t>(*p));
        if (next > end)
            next = end;
        Kind kind;
        if (next == p + 1 && isCSpace(*p)) {
            flush(p);
            start = next;
        } else if (next == p + 1 && operatorKind(*p, kind)) {
            flush(p);
            tokens.push_back({std::string(1, *p), kind, 0.});
            start = next;
        }
        p = next;
    }
    flush(end);
    return tokens;
}

bool evaluateExpressionTokens(ExpressionTokens tokens, double& number, int& depth)
{
    // The groups nest as deep as the highest level the walk below reaches; a list
    // that would go too deep fails before any group is copied.
    int level = 0;
    int deepest = 0;
    for (const ExpressionToken& token : tokens) {
        if (token.kind == Kind::OpenParenthesis)
            deepest = std::max(deepest, ++level);
        else if (token.kind == Kind::CloseParenthesis)
            --level;
    }
    if (deepest > kMaxExpressionDepth - depth)
        return false;

    // Parentheses: each outermost group is evaluated on its own and becomes a number.
    level = 0;
    size_t groupStart = 0;
    for (size_t i = 0; i < tokens.size();) {
        const Kind kind = tokens[i].kind;
        if (kind == Kind::OpenParenthesis) {
            if (level == 0)
                groupStart = i;
            ++level;
            ++i;
        } else if (kind == Kind::CloseParenthesis) {
            if (level-- != 1) {
                ++i;
                continue;
            }
            if (depth >= kMaxExpressionDepth)
                return false;
            ExpressionTokens group(tokens.begin() + static_cast<std::ptrdiff_t>(groupStart) + 1,
                                   tokens.begin() + static_cast<std::ptrdiff_t>(i));
            double value = 0.;
            ++depth;
            const bool ok = evaluateExpressionTokens(std::move(group), value, depth);
            --depth;
            if (!ok)
                return false;
            tokens.erase(tokens.begin() + static_cast<std::ptrdiff_t>(groupStart) + 1,
                         tokens.begin() + static_cast<std::ptrdiff_t>(i) + 1);
            tokens[groupStart] = numberToken(value);
            // The token right after the group is not looked at by this pass.
            i = groupStart + 2;
        } else {
            ++i;
        }
    }

    for (size_t i = 1; i < tokens.size();) {
        const Kind kind = tokens[i].kind;
        if (kind != Kind::Multiply && kind != Kind::Divide) {
            ++i;
            continue;
        }
        if (i + 1 >= tokens.size() || tokens[i - 1].kind != Kind::Number ||
            tokens[i + 1].kind != Kind::Number)
            return false;
        const double left = tokens[i - 1].value;
        const double right = tokens[i + 1].value;
        tokens[i - 1] = numberToken(kind == Kind::Multiply ? left * right : left / right);
        tokens.erase(tokens.begin() + static_cast<std::ptrdiff_t>(i),
                     tokens.begin() + static_cast<std::ptrdiff_t>(i) + 2);
    }

    double value = number;
    bool first = true;
    Kind previous = Kind::Text;
    for (const ExpressionToken& token : tokens) {
        if (token.kind == Kind::Number) {
            if (first)
                value = token.value;
            else if (previous == Kind::Plus)
                value += token.value;
            else if (previous == Kind::Minus)
                value -= token.value;
            else
                return false;
        } else if (!first && previous != Kind::Number) {
            return false;
        }
        previous = token.kind;
        first = false;
    }
    number = value;
    return true;
}

} // namespace LYRGUI::Detail
