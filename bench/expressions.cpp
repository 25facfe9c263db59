// The expression evaluator on long texts, a control tag past the length bound,
// variables referred to many times over, and many tags over one costly variable.
// Cases: BM_Expression_<what>.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "bench/benchdocument.h"
#include "lyrgui/uidescription/detail/expression.h"
#include "lyrgui/uidescription/uidescription.h"

namespace {

using namespace LYRGUI;
using namespace LYRGUI::Detail;

// unit joint unit joint ... unit, as long as the given byte count at least.
std::string repeated(const std::string& unit, const std::string& joint, size_t bytes)
{
    std::string text = unit;
    while (text.size() < bytes)
        text += joint + unit;
    return text;
}

// The tokens with every number read, as the description hands them to the evaluator.
ExpressionTokens resolved(const std::string& text)
{
    ExpressionTokens tokens = tokenizeExpression(text);
    for (ExpressionToken& token : tokens)
        if (token.kind == ExpressionTokenKind::Text) {
            token.kind = ExpressionTokenKind::Number;
            token.value = std::stod(token.text);
        }
    return tokens;
}

void evaluate(benchmark::State& state, const std::string& text)
{
    const ExpressionTokens tokens = resolved(text);
    for (auto _ : state) {
        double value = 0.;
        int depth = 0;
        benchmark::DoNotOptimize(evaluateExpressionTokens(tokens, value, depth));
        benchmark::DoNotOptimize(value);
    }
    state.counters["bytes"] = static_cast<double>(text.size());
}

constexpr size_t k400KB = 400 * 1000;

void BM_Expression_Products400KB(benchmark::State& state) { evaluate(state, repeated("1", "*", k400KB)); }
void BM_Expression_GroupSums400KB(benchmark::State& state) { evaluate(state, repeated("(1)", "+", k400KB)); }
void BM_Expression_NestedGroups400KB(benchmark::State& state)
{
    const std::string deep = std::string(255, '(') + "2" + std::string(255, ')');
    evaluate(state, repeated(deep, "*", k400KB));
}

// A control tag of 400 KB: past the bound, it has no tag without being evaluated.
void BM_Expression_ControlTagPastTheBound(benchmark::State& state)
{
    const std::string document = "{\"lyrgui-ui-description\":{\"control-tags\":{\"Long\":\"" +
                                 repeated("1", "*", k400KB) + "\"}}}";
    auto description = Bench::loadDocument(state, document);
    if (!description)
        return;
    for (auto _ : state)
        benchmark::DoNotOptimize(description->controlTagByName("Long"));
}

// Three levels of variables, each the one below referred to 400 times (8.8 KB): the
// top one evaluated through every level.
void BM_Expression_VariablesReferred400Times(benchmark::State& state)
{
    std::string variables = "\"v0\":\"1\"";
    for (int level = 1; level <= 3; ++level) {
        const std::string below = "var.v" + std::to_string(level - 1);
        std::string value = below;
        for (int i = 1; i < 400; ++i)
            value += "+" + below;
        variables += ",\"v" + std::to_string(level) + "\":\"" + value + "\"";
    }
    const std::string document = "{\"lyrgui-ui-description\":{\"variables\":{" + variables + "}}}";
    auto description = Bench::loadDocument(state, document);
    if (!description)
        return;
    double value = 0.;
    if (!description->calculateExpression("var.v3", value) || value != 400. * 400. * 400.) {
        state.SkipWithError("the top variable has not its value");
        return;
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(description->calculateExpression("var.v3", value));
        benchmark::DoNotOptimize(value);
    }
    state.counters["bytes"] = static_cast<double>(document.size());
}

// Tags that all refer to one variable behind a 40-wide grid (each row referring to
// every cell of the row below), the description loaded and every tag asked once.
std::string gridDocument(int tags)
{
    constexpr int kWidth = 40;
    constexpr int kRows = 3;
    std::string variables = "\"one\":\"1\"";
    for (int row = 0; row < kRows; ++row)
        for (int cell = 0; cell < kWidth; ++cell) {
            std::string value;
            for (int i = 0; i < kWidth; ++i)
                value += (i ? "+" : "") + (row == 0 ? std::string("var.one") : "var.c" + std::to_string(row - 1) + "_" + std::to_string(i));
            variables += ",\"c" + std::to_string(row) + "_" + std::to_string(cell) + "\":\"" + value + "\"";
        }
    variables += ",\"grid\":\"var.c" + std::to_string(kRows - 1) + "_0\"";
    std::string controlTags;
    for (int i = 0; i < tags; ++i)
        controlTags += std::string(i ? "," : "") + "\"t" + std::to_string(i) + "\":\"var.grid + " + std::to_string(i) + "\"";
    return "{\"lyrgui-ui-description\":{\"variables\":{" + variables + "},\"control-tags\":{" + controlTags + "}}}";
}

void BM_Expression_TagsReferringToAGridVariable(benchmark::State& state)
{
    const int tags = static_cast<int>(state.range(0));
    const std::string document = gridDocument(tags);
    std::vector<std::string> names;
    for (int i = 0; i < tags; ++i)
        names.push_back("t" + std::to_string(i));
    for (auto _ : state) {
        auto description = Bench::loadDocument(state, document);
        if (!description)
            return;
        for (const std::string& name : names)
            benchmark::DoNotOptimize(description->controlTagByName(name));
    }
    state.counters["bytes"] = static_cast<double>(document.size());
}

} // namespace

BENCHMARK(BM_Expression_Products400KB)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Expression_GroupSums400KB)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Expression_NestedGroups400KB)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Expression_ControlTagPastTheBound)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Expression_VariablesReferred400Times)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Expression_TagsReferringToAGridVariable)->Arg(100)->Arg(400)->Unit(benchmark::kMillisecond);
