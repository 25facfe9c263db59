#pragma once
// The arithmetic of control-tag and variable expressions: tokens, then parentheses,
// then multiplication and division, then addition and subtraction, left to right.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace LYRGUI::Detail {

enum class ExpressionTokenKind : int32_t {
    Text = 0,
    Plus = 1,
    Minus = 2,
    Multiply = 3,
    Divide = 4,
    OpenParenthesis = 5,
    CloseParenthesis = 6,
    Number = 7,
};

struct ExpressionToken {
    std::string text;
    ExpressionTokenKind kind{ExpressionTokenKind::Text};
    double value{0.};
};
using ExpressionTokens = std::vector<ExpressionToken>;

// Parentheses and references together nest at most this deep.
inline constexpr int kMaxExpressionDepth = 256;
// A longer text has no value, like any expression that fails.
inline constexpr size_t kMaxExpressionLength = 4096;

// White space and the operator characters end a text token. Never fails.
ExpressionTokens tokenizeExpression(std::string_view text);
// The deepest level of groups a walk of the list reaches.
int deepestGroup(const ExpressionTokens& tokens);
// Every text token must have been resolved to a number. depth counts the levels of
// nesting already in use; a group deeper than the limit fails. Linear in the count.
bool evaluateExpressionTokens(const ExpressionTokens& tokens, double& number, int& depth);

} // namespace LYRGUI::Detail
