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

namespace {

// What the passes keep of a token: its kind and, for a number, its value.
struct Item {
    Kind kind;
    double value;
};

// One level of the three passes over tokens[begin, end), without copying: its items
// are pushed onto the shared stack, a group's own items above them, and each level
// pops what it pushed. match[i] is the index of the closing parenthesis that ends
// the group opened at i (tokens.size () when none does), so a level steps over a
// group at once and every token is walked by one level only.
class Evaluator {
public:
    Evaluator(const ExpressionTokens& tokens, int& depth) : tokens(tokens), depth(depth)
    {
        match.assign(tokens.size(), tokens.size());
        std::vector<size_t> open;
        for (size_t i = 0; i < tokens.size(); ++i) {
            if (tokens[i].kind == Kind::OpenParenthesis) {
                open.push_back(i);
            } else if (tokens[i].kind == Kind::CloseParenthesis && !open.empty()) {
                match[open.back()] = i;
                open.pop_back();
            }
        }
        items.reserve(tokens.size());
    }

    bool evaluate(size_t begin, size_t end, double& number)
    {
        const size_t base = items.size();
        const bool ok = groups(begin, end) && products(base) && sums(base, number);
        items.resize(base);
        return ok;
    }

private:
    // Pass 1: each outermost group becomes the number it evaluates to; the token
    // right after a group is kept without being looked at.
    bool groups(size_t begin, size_t end)
    {
        int level = 0;
        for (size_t i = begin; i < end;) {
            const ExpressionToken& token = tokens[i];
            if (token.kind == Kind::OpenParenthesis && level == 0) {
                const size_t close = match[i];
                if (close >= end) {
                    // Never closed on this level: the rest stays as it is.
                    for (; i < end; ++i)
                        items.push_back(item(tokens[i]));
                    return true;
                }
                if (depth >= kMaxExpressionDepth)
                    return false;
                double value = 0.;
                ++depth;
                const bool ok = evaluate(i + 1, close, value);
                --depth;
                if (!ok)
                    return false;
                items.push_back({Kind::Number, value});
                i = close + 1;
                if (i < end)
                    items.push_back(item(tokens[i++]));
                continue;
            }
            if (token.kind == Kind::OpenParenthesis)
                ++level;
            else if (token.kind == Kind::CloseParenthesis)
                --level;
            items.push_back(item(token));
            ++i;
        }
        return true;
    }

    // Pass 2: multiplication and division, left to right, compacting in place.
    bool products(size_t base)
    {
        size_t out = base;
        for (size_t i = base; i < items.size(); ++i) {
            const Item current = items[i];
            const bool product = current.kind == Kind::Multiply || current.kind == Kind::Divide;
            if (!product || out == base) {
                items[out++] = current;
                continue;
            }
            if (i + 1 >= items.size() || items[out - 1].kind != Kind::Number ||
                items[i + 1].kind != Kind::Number)
                return false;
            const double left = items[out - 1].value;
            const double right = items[i + 1].value;
            items[out - 1].value = current.kind == Kind::Multiply ? left * right : left / right;
            ++i;
        }
        items.resize(out);
        return true;
    }

    // Pass 3: addition and subtraction; a sign only first, two numbers never in a row.
    bool sums(size_t base, double& number) const
    {
        double value = number;
        bool first = true;
        Kind previous = Kind::Text;
        for (size_t i = base; i < items.size(); ++i) {
            const Item& current = items[i];
            if (current.kind == Kind::Number) {
                if (first)
                    value = current.value;
                else if (previous == Kind::Plus)
                    value += current.value;
                else if (previous == Kind::Minus)
                    value -= current.value;
                else
                    return false;
            } else if (!first && previous != Kind::Number) {
                return false;
            }
            previous = current.kind;
            first = false;
        }
        number = value;
        return true;
    }

    static Item item(const ExpressionToken& token) { return {token.kind, token.value}; }

    const ExpressionTokens& tokens;
    int& depth;
    std::vector<size_t> match;
    std::vector<Item> items;
};

} // namespace

int deepestGroup(const ExpressionTokens& tokens)
{
    int level = 0;
    int deepest = 0;
    for (const ExpressionToken& token : tokens) {
        if (token.kind == Kind::OpenParenthesis)
            deepest = std::max(deepest, ++level);
        else if (token.kind == Kind::CloseParenthesis)
            --level;
    }
    return deepest;
}

bool evaluateExpressionTokens(const ExpressionTokens& tokens, double& number, int& depth)
{
    // The groups nest as deep as the highest level a walk reaches; a list that would
    // go too deep fails before any group is evaluated.
    if (deepestGroup(tokens) > kMaxExpressionDepth - depth)
        return false;
    Evaluator evaluator(tokens, depth);
    return evaluator.evaluate(0, tokens.size(), number);
}

} // namespace LYRGUI::Detail
