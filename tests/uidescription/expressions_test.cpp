// Control tags, variables and expressions: the evaluator's answers, references
// through tags and variables, cycles and nesting limits, and the cached tag value.
#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <limits>
#include <string>

#include "lyrgui/uidescription/detail/expression.h"
#include "lyrgui/uidescription/detail/uicontroltagnode.h"
#include "lyrgui/uidescription/detail/uivariablenode.h"
#include "lyrgui/uidescription/icontroller.h"
#include "lyrgui/uidescription/uidescription.h"
#include "tests/uidescription/commalocale.h"
#include "tests/uidescription/documentbuilder.h"
#include "tests/uidescription/uidtestplatform.h"

namespace LYRGUI::TestPlatform {
namespace {

using namespace LYRGUI::Detail;

class MappingController : public IController {
public:
    void onValueChanged(CControl*) override {}
    int32_t tagForName(std::string_view name, int32_t registeredTag) const override
    {
        asked.push_back(std::string(name) + ":" + std::to_string(registeredTag));
        return name == "Mapped" ? 77 : registeredTag;
    }
    mutable std::vector<std::string> asked;
};

class ExpressionTest : public UIDescTest {
protected:
    void SetUp() override
    {
        UIDescTest::SetUp();
        tag("Volume", "3");
        tag("Base", "1000");
        tag("Derived", "tag.Base + 1");
        tag("Up", "2.9");
        tag("Down", "0 - 2.9");
        tag("Huge", "1e10");
        tag("Infinite", "1/0");
        tag("NotANumber", "0/0");
        tag("Code", "'abcd'");
        tag("CycleA", "tag.CycleB");
        tag("CycleB", "tag.CycleA + 1");
        tag("ViaVariable", "var.loop");
        variable("w", nullptr, "10");
        variable("s", nullptr, "4+1");
        variable("half", "number", "0.50");
        variable("text", "string", "7");
        variable("loop", "string", "tag.ViaVariable");
        variable("self", "string", "var.self + 1");
        variable("none", "number", nullptr);
        ASSERT_TRUE(UIDescriptionTestAccess::adoptRoot(*description, root));
    }
    void tag(const char* name, const char* text)
    {
        addNode<UIControlTagNode>(section(*root, "control-tags"), "control-tag", {{"name", name}, {"tag", text}});
    }
    void variable(const char* name, const char* type, const char* value)
    {
        auto& node = addNode<UIVariableNode>(section(*root, "variables"), "var", {{"name", name}});
        (void)node;
        // Type and value are read when the node is made.
        section(*root, "variables").children().removeChild(&node);
        auto set = attributeSet({{"name", name}});
        if (type)
            set->storeValue("type", type);
        if (value)
            set->storeValue("value", value);
        section(*root, "variables").children().addChild(new UIVariableNode("var", set));
    }
    SharedPointer<UIDescription> description = adoptNew<UIDescription>(ResourceDescription("x"));
    SharedPointer<UINode> root = makeRoot();
};

TEST_F(ExpressionTest, AnswersOfTheEvaluator)
{
    struct Case {
        const char* text;
        bool ok;
        double value;
    };
    const double inf = std::numeric_limits<double>::infinity();
    const Case cases[] = {
        {"1.5", true, 1.5},          {"", true, 0},                  {" 12", true, 12},
        {"12 ", true, 12},           {"2 * (3 + 4)", true, 14},      {"(1 + 2) * (3 + 4)", true, 21},
        {"10/4", true, 2.5},         {"8/2/2", true, 2},             {"1/0", true, inf},
        {"-5", true, -5},            {"2 * -3", false, 0},           {"5 5", false, 0},
        {"5 +", true, 5},            {"5)", true, 5},                {"(5", false, 0},
        {"+", true, 0},              {"1e-5", true, 0.00001},        {"2 * 1e-5", false, 0},
        {"2 * (-3)", true, -6},      {"2 + -3", false, 0},           {"()", true, 0},
        {"tag.Volume + 1", true, 4}, {"tag.Missing + 1", false, 0},  {"var.w * 2", true, 20},
        {"var.s * 2", true, 10},     {"var.missing", false, 0},      {"var.none", true, 0},
        {"var.half * 4", true, 2},   {"var.text+1", true, 8},        {"tag.", false, 0},
        {"abc", false, 0},           {"* 5", false, 0},              {"0x10 + 1", true, 17},
        {"(2)(3)", false, 0},        {"((1))+((2))", true, 3},       {"1 - 2 - 3", true, -4},
        {"3 * ", false, 0},          {"\xc3\xa9 + 1", false, 0},     {") 4", false, 0},
        {"2*3+4*5", true, 26},       {"tag.Code - 1633837923", true, 1},
    };
    for (const Case& c : cases) {
        double value = -99.;
        EXPECT_EQ(description->calculateExpression(c.text, value), c.ok) << c.text;
        if (c.ok) {
            EXPECT_EQ(value, c.value) << c.text;
        }
    }
}

TEST_F(ExpressionTest, NumbersReadTheSameUnderACommaLocale)
{
    CommaLocale comma;
    const std::string before = std::setlocale(LC_ALL, nullptr);
    double value = 0.;
    EXPECT_TRUE(description->calculateExpression("1.5", value));
    EXPECT_EQ(value, 1.5);
    EXPECT_TRUE(description->calculateExpression("0.25 * 2", value));
    EXPECT_EQ(value, 0.5);
    EXPECT_FALSE(description->calculateExpression("1,5", value));
    EXPECT_EQ(std::setlocale(LC_ALL, nullptr), before);
    if (comma.hasCLocale()) {
        EXPECT_STREQ(std::localeconv()->decimal_point, ",");
    }
}

TEST_F(ExpressionTest, TagValues)
{
    struct Case {
        const char* name;
        int32_t tag;
    };
    const Case cases[] = {
        {"Volume", 3},      {"Derived", 1001},     {"Up", 2},          {"Down", -2},
        {"Huge", -1},       {"Infinite", -1},      {"NotANumber", -1}, {"Code", 0x61626364},
        {"CycleA", -1},     {"CycleB", -1},        {"ViaVariable", -1}, {"Missing", -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(description->controlTagByName(c.name), c.tag) << c.name;
    double value = 0.;
    EXPECT_FALSE(description->variableNumber("self", value));
    EXPECT_FALSE(description->variableNumber("loop", value));
}

TEST_F(ExpressionTest, EvaluatedTagIsCachedUntilItsOwnTextChanges)
{
    EXPECT_EQ(description->controlTagByName("Derived"), 1001);
    ASSERT_TRUE(description->changeControlTag("Base", "5"));
    EXPECT_EQ(description->controlTagByName("Base"), 5);
    EXPECT_EQ(description->controlTagByName("Derived"), 1001);
    ASSERT_TRUE(description->changeControlTag("Derived", "tag.Base * 2"));
    EXPECT_EQ(description->controlTagByName("Derived"), 10);
}

TEST_F(ExpressionTest, NameOfATagEvaluatesExpressionsWithoutStoringThem)
{
    EXPECT_STREQ(description->nameOfControlTag(1001), "Derived");
    EXPECT_STREQ(description->nameOfControlTag(0x61626364), "Code");
    EXPECT_STREQ(description->nameOfControlTag(2), "Up");
    EXPECT_EQ(description->nameOfControlTag(77), nullptr);
    ASSERT_TRUE(description->changeControlTag("Base", "5"));
    EXPECT_STREQ(description->nameOfControlTag(6), "Derived");
    EXPECT_EQ(description->controlTagByName("Derived"), 6);
}

TEST_F(ExpressionTest, TheControllerHasTheLastWord)
{
    MappingController controller;
    description->setController(&controller);
    EXPECT_EQ(description->controller(), &controller);
    EXPECT_EQ(description->controlTagByName("Mapped"), 77);
    EXPECT_EQ(description->controlTagByName("Volume"), 3);
    EXPECT_EQ(description->controlTagByName("Huge"), -1);
    EXPECT_EQ(controller.asked, (std::vector<std::string>{"Mapped:-1", "Volume:3", "Huge:-1"}));
    EXPECT_EQ(description->controlListenerByName("Any"), &controller);
    double value = 0.;
    EXPECT_TRUE(description->calculateExpression("tag.Mapped + 1", value));
    EXPECT_EQ(value, 78);
    description->setController(nullptr);
    EXPECT_EQ(description->controlListenerByName("Any"), nullptr);
}

std::string nested(int depth)
{
    return std::string(static_cast<size_t>(depth), '(') + "1" + std::string(static_cast<size_t>(depth), ')');
}

TEST_F(ExpressionTest, NestingIsLimitedTo256Levels)
{
    double value = 0.;
    EXPECT_TRUE(description->calculateExpression(nested(256), value));
    EXPECT_EQ(value, 1.);
    EXPECT_FALSE(description->calculateExpression(nested(257), value));
    EXPECT_FALSE(description->calculateExpression(nested(100000), value));
}

// "1+1+...+1" of the given length (odd).
std::string sumOfOnes(size_t length)
{
    std::string text = "1";
    while (text.size() < length)
        text += "+1";
    return text;
}

TEST_F(ExpressionTest, ATextLongerThanTheBoundHasNoValue)
{
    const std::string atBound = sumOfOnes(kMaxExpressionLength - 1) + " ";
    ASSERT_EQ(atBound.size(), kMaxExpressionLength);
    double value = 0.;
    EXPECT_TRUE(description->calculateExpression(atBound, value));
    EXPECT_EQ(value, 2048.);
    EXPECT_FALSE(description->calculateExpression(atBound + " ", value));

    tag("Long", sumOfOnes(kMaxExpressionLength + 1).c_str());
    MappingController controller;
    description->setController(&controller);
    EXPECT_EQ(description->controlTagByName("Long"), -1);
    EXPECT_EQ(controller.asked, (std::vector<std::string>{"Long:-1"}));
    EXPECT_EQ(description->nameOfControlTag(2049), nullptr);
    description->setController(nullptr);
}

TEST(ExpressionTokens, LongListsEvaluateInOneWalk)
{
    // Long enough that a walk erasing from the list would not end under the sanitizers.
    struct Case {
        std::string unit;
        const char* joint;
        double value;
    };
    const Case cases[] = {{"1", "*", 1.}, {"(1)", "+", 100000.}, {"((2)/2)", "*", 1.}, {"1", "-", -99998.}};
    for (const Case& c : cases) {
        std::string text = c.unit;
        for (int i = 1; i < 100000; ++i)
            text += c.joint + c.unit;
        double value = 0.;
        int depth = 0;
        ExpressionTokens tokens = tokenizeExpression(text);
        for (ExpressionToken& token : tokens)
            if (token.kind == ExpressionTokenKind::Text) {
                token.kind = ExpressionTokenKind::Number;
                token.value = std::stod(token.text);
            }
        EXPECT_TRUE(evaluateExpressionTokens(tokens, value, depth)) << c.unit << c.joint;
        EXPECT_EQ(value, c.value) << c.unit << c.joint;
        EXPECT_EQ(depth, 0);
    }
}

TEST_F(ExpressionTest, ChainsOfTagReferencesAreLimitedTo256Levels)
{
    for (int length : {256, 257}) {
        const std::string prefix = "chain" + std::to_string(length) + "_";
        for (int i = 0; i < length; ++i)
            tag((prefix + std::to_string(i)).c_str(), ("tag." + prefix + std::to_string(i + 1)).c_str());
        tag((prefix + std::to_string(length)).c_str(), "7");
    }
    EXPECT_EQ(description->controlTagByName("chain256_0"), 7);
    EXPECT_EQ(description->controlTagByName("chain257_0"), -1);
    // Each link on its own is short enough.
    EXPECT_EQ(description->controlTagByName("chain257_1"), 7);
}

TEST_F(ExpressionTest, Variables)
{
    std::string text;
    EXPECT_TRUE(description->variableText("half", text));
    EXPECT_EQ(text, "0.50");
    EXPECT_TRUE(description->variableText("s", text));
    EXPECT_EQ(text, "4+1");
    EXPECT_TRUE(description->variableText("none", text));
    EXPECT_EQ(text, "");
    EXPECT_FALSE(description->variableText("missing", text));
    double number = 0.;
    EXPECT_TRUE(description->variableNumber("half", number));
    EXPECT_EQ(number, 0.5);
    EXPECT_TRUE(description->variableNumber("s", number));
    EXPECT_EQ(number, 5.);
    // The section found at the first variable lookup is kept.
    root->children().removeChild(root->children().findChildByNodeName("variables"));
    EXPECT_TRUE(description->variableText("half", text));
}

TEST_F(ExpressionTest, VariablesSectionLookedUpOnceEvenWhenMissing)
{
    auto other = adoptNew<UIDescription>(ResourceDescription("y"));
    auto otherRoot = makeRoot();
    ASSERT_TRUE(UIDescriptionTestAccess::adoptRoot(*other, otherRoot));
    std::string text;
    EXPECT_FALSE(other->variableText("v", text));
    addNode<UIVariableNode>(section(*otherRoot, "variables"), "var", {{"name", "v"}, {"value", "1"}});
    EXPECT_FALSE(other->variableText("v", text));
}

TEST(ExpressionTokens, Tokenizer)
{
    const auto tokens = tokenizeExpression("2 * (tag.Gain + 1)\t-x\xc3\xa9(");
    std::vector<std::string> texts;
    for (const auto& token : tokens)
        texts.push_back(std::to_string(static_cast<int>(token.kind)) + token.text);
    EXPECT_EQ(texts, (std::vector<std::string>{"02", "3*", "5(", "0tag.Gain", "1+", "01", "6)", "2-",
                                               "0x\xc3\xa9", "5("}));
    EXPECT_TRUE(tokenizeExpression("").empty());
    EXPECT_TRUE(tokenizeExpression(" \t\n").empty());
    // A cut sequence at the end stays one text token.
    EXPECT_EQ(tokenizeExpression("a\xe2\x82").size(), 1u);
    const auto exponent = tokenizeExpression("1e-5");
    ASSERT_EQ(exponent.size(), 3u);
    EXPECT_EQ(exponent[0].text, "1e");
}

} // namespace
} // namespace LYRGUI::TestPlatform
