// Control tags, variables and expressions: the evaluator's answers, references
// through tags and variables, cycles and nesting limits, the cached tag value, and
// entries referred to again within one evaluation.
#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <functional>
#include <limits>
#include <map>
#include <string>

#include "lyrgui/uidescription/detail/expression.h"
#include "lyrgui/uidescription/detail/uidesclist.h"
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

// Keeps the questions in order as "name:number", where the number is what the description had for
// the tag before asking. "Mapped" comes out as 77 whatever that was; other tags keep their number.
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

// Counts what it is asked, by name; a tag without a value comes out as 5. onAsk, when
// set, runs before each answer.
class CountingController : public IController {
public:
    void onValueChanged(CControl*) override {}
    int32_t tagForName(std::string_view name, int32_t registeredTag) const override
    {
        // Counted before onAsk runs, so a question that sets off a change is in the count as well.
        ++asked[std::string(name)];
        if (onAsk)
            onAsk(name);
        return registeredTag == -1 ? 5 : registeredTag;
    }
    mutable std::map<std::string, int> asked;
    std::function<void(std::string_view)> onAsk;
};

// unit+unit+...+unit, count times unit.
std::string joined(const std::string& unit, int count)
{
    std::string text = unit;
    for (int i = 1; i < count; ++i)
        text += "+" + unit;
    return text;
}

// Fills one tree with the entries that most tests share and hands it to the description at the end
// of SetUp. Tests may add more through tag and variable, which edit the same tree without telling
// the description.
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
        // This tag and the next two evaluate without failing, but to 1e10, infinity and NaN, which
        // no int32_t can hold, so they end up without a number.
        tag("Huge", "1e10");
        tag("Infinite", "1/0");
        tag("NotANumber", "0/0");
        tag("Code", "'abcd'");
        tag("CycleA", "tag.CycleB");
        tag("CycleB", "tag.CycleA + 1");
        // Forms a cycle across the two sections: the tag refers to the variable loop, whose text
        // refers back to the tag.
        tag("ViaVariable", "var.loop");
        variable("w", nullptr, "10");
        variable("s", nullptr, "4+1");
        variable("half", "number", "0.50");
        variable("text", "string", "7");
        variable("loop", "string", "tag.ViaVariable");
        variable("self", "string", "var.self + 1");
        // A number without a value still counts as a variable: it reads as 0 in an expression and
        // as an empty text.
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
        // The removal gave up the list's hold on the first node, so node must not be used from
        // here on. The replacement gets its full set of attributes before it is constructed.
        auto set = attributeSet({{"name", name}});
        // A null type or value leaves the attribute out altogether, which is how "w" and "s" come
        // without a type and "none" without a value.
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
    // A leading minus works for a whole number (-5) and inside a group, but not after an operator:
    // 2 * (-3) is -6 while 2 * -3 fails. A dangling plus or closing parenthesis at the end is let
    // through, an open group is not. Products bind before sums, 2*3+4*5 being 6 + 20, and equal
    // operators go from the left, so 8/2/2 is 2 and 1 - 2 - 3 is -4. The exponent in 2 * 1e-5
    // fails because the minus splits it into tokens, the first being "1e".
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
        // No case expects -99, so a success that never writes its result shows up as a wrong
        // value.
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
    // Copied into a string because a later setlocale call may overwrite the buffer that the
    // returned pointer refers to.
    const std::string before = std::setlocale(LC_ALL, nullptr);
    double value = 0.;
    EXPECT_TRUE(description->calculateExpression("1.5", value));
    EXPECT_EQ(value, 1.5);
    EXPECT_TRUE(description->calculateExpression("0.25 * 2", value));
    EXPECT_EQ(value, 0.5);
    // The comma stays no decimal point even while the locale makes it one.
    EXPECT_FALSE(description->calculateExpression("1,5", value));
    EXPECT_EQ(std::setlocale(LC_ALL, nullptr), before);
    // Confirms that the comma was in force during the calls above; otherwise they would prove
    // nothing about the locale.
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
    // Numbers are cut toward zero, so Up at 2.9 gives 2 and Down at -2.9 gives -2, not -3. Values
    // outside the range, both ends of a cycle and a name without an entry come out as -1.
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
    // Still 1000 + 1 although Base is now 5: the number stored by the first lookup answers, and a
    // change to a tag it refers to does not clear it.
    EXPECT_EQ(description->controlTagByName("Derived"), 1001);
    ASSERT_TRUE(description->changeControlTag("Derived", "tag.Base * 2"));
    // The new text clears the stored number, and 5 * 2 is worked out with the current Base.
    EXPECT_EQ(description->controlTagByName("Derived"), 10);
}

TEST_F(ExpressionTest, NameOfATagEvaluatesExpressionsWithoutStoringThem)
{
    // Nothing has looked Derived up yet, so the search itself has to evaluate its text to match
    // 1001.
    EXPECT_STREQ(description->nameOfControlTag(1001), "Derived");
    EXPECT_STREQ(description->nameOfControlTag(0x61626364), "Code");
    EXPECT_STREQ(description->nameOfControlTag(2), "Up");
    EXPECT_EQ(description->nameOfControlTag(77), nullptr);
    ASSERT_TRUE(description->changeControlTag("Base", "5"));
    // Had the first search stored 1001 in Derived, this one would not find 5 + 1. The lookup after
    // it evaluates with the new Base for the same reason.
    EXPECT_STREQ(description->nameOfControlTag(6), "Derived");
    EXPECT_EQ(description->controlTagByName("Derived"), 6);
}

TEST_F(ExpressionTest, TheControllerHasTheLastWord)
{
    MappingController controller;
    description->setController(&controller);
    EXPECT_EQ(description->controller(), &controller);
    // The tree has no such tag; the controller is asked all the same, with -1, and its 77 stands.
    EXPECT_EQ(description->controlTagByName("Mapped"), 77);
    EXPECT_EQ(description->controlTagByName("Volume"), 3);
    EXPECT_EQ(description->controlTagByName("Huge"), -1);
    // One question for each lookup, and Huge arrives as -1 because its value was refused before
    // the controller was asked.
    EXPECT_EQ(controller.asked, (std::vector<std::string>{"Mapped:-1", "Volume:3", "Huge:-1"}));
    EXPECT_EQ(description->controlListenerByName("Any"), &controller);
    double value = 0.;
    EXPECT_TRUE(description->calculateExpression("tag.Mapped + 1", value));
    EXPECT_EQ(value, 78);
    // The controller is local to the test while the description belongs to the fixture and
    // outlives it, so the pointer has to be cleared before the test ends.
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
    // At 515 characters this text is within the length bound, so it is the 257th group that makes
    // it fail.
    EXPECT_FALSE(description->calculateExpression(nested(257), value));
    // Far beyond the length bound too, so this depth never has to be walked.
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
    // An odd length one below the bound, filled up by a blank: 4095 characters hold 2048 ones and
    // 2047 plus signs, and the blank makes 4096.
    const std::string atBound = sumOfOnes(kMaxExpressionLength - 1) + " ";
    ASSERT_EQ(atBound.size(), kMaxExpressionLength);
    double value = 0.;
    EXPECT_TRUE(description->calculateExpression(atBound, value));
    EXPECT_EQ(value, 2048.);
    // One more blank leaves the sum unchanged but passes the bound, so the length counts the text
    // as given, blanks included.
    EXPECT_FALSE(description->calculateExpression(atBound + " ", value));

    // Would come to 2049 if it were evaluated. Neither the lookup by name nor the search for 2049
    // below may find that number.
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
    // The last case is 1 minus 99999 ones, hence -99998. The groups stand side by side, so their
    // depth must be given back at each closing parenthesis; otherwise the nesting bound would be
    // met after a few hundred of them.
    const Case cases[] = {{"1", "*", 1.}, {"(1)", "+", 100000.}, {"((2)/2)", "*", 1.}, {"1", "-", -99998.}};
    for (const Case& c : cases) {
        std::string text = c.unit;
        for (int i = 1; i < 100000; ++i)
            text += c.joint + c.unit;
        double value = 0.;
        int depth = 0;
        // Tokenizing directly goes round calculateExpression, whose length bound would refuse
        // texts of this size.
        ExpressionTokens tokens = tokenizeExpression(text);
        // The evaluator works on numbers, so the text tokens are converted first, as the caller
        // does for a whole expression.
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
    // The length counts references, not tags: chain256_0 reaches the number in chain256_256
    // through 256 of them.
    for (int length : {256, 257}) {
        const std::string prefix = "chain" + std::to_string(length) + "_";
        for (int i = 0; i < length; ++i)
            tag((prefix + std::to_string(i)).c_str(), ("tag." + prefix + std::to_string(i + 1)).c_str());
        tag((prefix + std::to_string(length)).c_str(), "7");
    }
    EXPECT_EQ(description->controlTagByName("chain256_0"), 7);
    // Has to come before the lookup of chain257_1. That one stores 7 in the links it passes, after
    // which chain257_0 would need a single step and succeed.
    EXPECT_EQ(description->controlTagByName("chain257_0"), -1);
    // Each link on its own is short enough.
    EXPECT_EQ(description->controlTagByName("chain257_1"), 7);
}

TEST_F(ExpressionTest, Variables)
{
    std::string text;
    EXPECT_TRUE(description->variableText("half", text));
    // The text comes back as written, with its trailing zero, while variableNumber gives 0.5 for
    // the same entry.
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
    // Only the description's own hold on the section can answer here, as the root no longer has
    // it.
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
    // The failed lookup above settled that there is no variables section, and one added afterwards
    // without notice does not change that. A test that needs variables must therefore add them
    // before its first variable lookup.
    EXPECT_FALSE(other->variableText("v", text));
}

TEST_F(ExpressionTest, AnEntryReferredToAgainIsWorkedOutOncePerEvaluation)
{
    // Three levels of ten references each over a leaf that asks the controller: worked
    // out again at every reference, the leaf would be asked a thousand times. The
    // tags have no value (the controller gives 5), so their own cache keeps nothing.
    constexpr int kReferences = 10;
    tag("Leaf", "3");
    variable("v0", "string", "tag.Leaf");
    // Leaf is worked out first and unknown fails after it, so every lookup of this tag costs a
    // question about Leaf and still leaves the tag without a number.
    tag("t0", "tag.Leaf + unknown");
    for (int level = 1; level <= 3; ++level) {
        const std::string below = std::to_string(level - 1);
        const std::string name = std::to_string(level);
        variable(("v" + name).c_str(), "string", joined("var.v" + below, kReferences).c_str());
        tag(("t" + name).c_str(), (joined("tag.t" + below, kReferences) + " + unknown").c_str());
    }
    CountingController controller;
    description->setController(&controller);
    struct Case {
        const char* expression;
        double value;
        std::map<std::string, int> asked;
    };
    // Each evaluation asks afresh, and the controller still answers every reference.
    const Case cases[] = {
        {"var.v3", 3000., {{"Leaf", 1}}},
        {"tag.t3", 5., {{"Leaf", 1}, {"t0", 10}, {"t1", 10}, {"t2", 10}, {"t3", 1}}},
        {"var.v3 + var.v3 + tag.t3 + tag.t3", 6010., {{"Leaf", 2}, {"t0", 10}, {"t1", 10}, {"t2", 10}, {"t3", 2}}},
        {"var.v3", 3000., {{"Leaf", 1}}},
    };
    // For tag.t3, the text of each level is worked out once, but its ten references to the level
    // below each ask the controller, hence 10 for t0, t1 and t2. In the third case Leaf is asked
    // twice, once for v0 and once for t0, and the sum is 3000 + 3000 + 5 + 5. The last case
    // repeats the first and asks about Leaf again, so a result that rests on a tag is not carried
    // into the next evaluation.
    for (const Case& c : cases) {
        controller.asked.clear();
        double value = 0.;
        EXPECT_TRUE(description->calculateExpression(c.expression, value)) << c.expression;
        EXPECT_EQ(value, c.value) << c.expression;
        EXPECT_EQ(controller.asked, c.asked) << c.expression;
    }
    controller.asked.clear();
    // A lookup by name from outside shares results in the same way as an expression does.
    EXPECT_EQ(description->controlTagByName("t3"), 5);
    EXPECT_EQ(controller.asked["Leaf"], 1);
    description->setController(nullptr);
}

TEST_F(ExpressionTest, AChangeDuringAnEvaluationIsSeenByTheRestOfIt)
{
    tag("Failing", "tag.Volume + unknown");
    tag("Changer", "2");
    CountingController controller;
    // Runs while the expression below is half done: Failing has already failed once and been given
    // 5 by the controller.
    controller.onAsk = [&](std::string_view name) {
        if (name == "Changer")
            description->changeControlTag("Failing", "50 * 2");
    };
    description->setController(&controller);
    double value = 0.;
    EXPECT_TRUE(description->calculateExpression("tag.Failing + tag.Changer + tag.Failing", value));
    // The first reference to Failing gives 5, Changer gives 2, and the second reference must read
    // the new text, 50 * 2. A remembered failure would make it 5 again.
    EXPECT_EQ(value, 5. + 2. + 100.);

    // A variable worked out before the change does not keep what it came to then.
    tag("B", "10");
    variable("a", "string", "tag.B + tag.Changer");
    controller.onAsk = [&](std::string_view name) {
        std::string text;
        // The change is made once. When the second reference to var.a asks about Changer again, B
        // is already at 100 and the tree is left alone.
        if (name == "Changer" && description->controlTagExpression("B", text) && text != "100")
            description->changeControlTag("B", "100");
    };
    EXPECT_TRUE(description->calculateExpression("var.a + var.a", value));
    // The first var.a reads B as 10 before Changer's question alters it, giving 10 + 2. The second
    // is worked out again with 100 + 2.
    EXPECT_EQ(value, 12. + 102.);
    description->setController(nullptr);
}

TEST_F(ExpressionTest, AFailureAtTheDepthBoundDoesNotStandHigherUp)
{
    // x1 is first met at the bound, through a chain of tags whose end the controller
    // gives a value, then again at the top, where it has one.
    constexpr int kChain = 254;
    for (int i = 0; i + 1 < kChain; ++i)
        tag(("L" + std::to_string(i)).c_str(), ("tag.L" + std::to_string(i + 1)).c_str());
    // The text of this last link is read at depth 254, so X is read at 255 and x1 at 256, where
    // its reference to x2 is refused.
    tag(("L" + std::to_string(kChain - 1)).c_str(), "tag.X");
    tag("X", "var.x1");
    variable("x1", "string", "var.x2");
    variable("x2", nullptr, "7");
    CountingController controller;
    description->setController(&controller);
    double value = 0.;
    EXPECT_TRUE(description->calculateExpression("tag.L0 + var.x1", value));
    // On the way down x1 fails, X has no value and the controller's 5 travels back up to L0. At
    // the top x1 has room for x2 and must give 7; keeping its earlier failure would fail the whole
    // sum.
    EXPECT_EQ(value, 5. + 7.);
    description->setController(nullptr);
}

// Counts the lookups of its children by name.
class CountingList : public UIDescListWithFastFindAttributeNameChild {
public:
    UINode* findChildByAttribute(std::string_view attributeName, std::string_view value) const override
    {
        // Lookups by the test itself count too, so the checks below look at names that the test
        // does not search for.
        ++asked[std::string(value)];
        return UIDescListWithFastFindAttributeNameChild::findChildByAttribute(attributeName, value);
    }
    mutable std::map<std::string, int> asked;
};

TEST(ExpressionVariables, AVariableWithoutTagsIsWorkedOutOnceUntilTheDocumentChanges)
{
    // A grid of variables, each row referring to every cell of the row below, under
    // one variable that 200 tags refer to: worked out again for every tag, the leaf
    // would be too, and look up the number it refers to 200 times.
    constexpr int kWidth = 10;
    constexpr int kRows = 3;
    constexpr int kTags = 200;
    auto root = makeRoot();
    auto list = adoptNew<CountingList>();
    auto* variables = new UINode("variables", list, nullptr);
    root->children().addChild(variables);
    auto addVariable = [&](const std::string& name, const std::string& value) {
        variables->children().addChild(
            new UIVariableNode("var", attributeSet({{"name", name.c_str()}, {"value", value.c_str()}})));
    };
    addVariable("one", "1");
    // Goes through "one" so that working out the leaf leaves a trace: each time, "one" is looked
    // up in the counting list.
    addVariable("leaf", "var.one");
    for (int row = 0; row < kRows; ++row)
        for (int cell = 0; cell < kWidth; ++cell) {
            // Row 0 refers ten times to the leaf, and the rows above it to cells 0 to 9 of the row
            // below, as in var.c0_0+var.c0_1 and so on. The cells are thus worth 10, 100 and 1000
            // by row.
            const std::string below = row == 0 ? "var.leaf" : "var.c" + std::to_string(row - 1) + "_";
            std::string value = below + (row == 0 ? "" : "0");
            for (int i = 1; i < kWidth; ++i)
                value += "+" + below + (row == 0 ? "" : std::to_string(i));
            addVariable("c" + std::to_string(row) + "_" + std::to_string(cell), value);
        }
    addVariable("grid", "var.c" + std::to_string(kRows - 1) + "_0");
    for (int i = 0; i < kTags; ++i)
        addNode<UIControlTagNode>(section(*root, "control-tags"), "control-tag",
                                  {{"name", ("t" + std::to_string(i)).c_str()},
                                   {"tag", ("var.grid + " + std::to_string(i)).c_str()}});
    auto description = adoptNew<UIDescription>(ResourceDescription("grid"));
    ASSERT_TRUE(UIDescriptionTestAccess::adoptRoot(*description, root));
    const int gridValue = kWidth * kWidth * kWidth;
    for (int i = 0; i < kTags; ++i)
        ASSERT_EQ(description->controlTagByName("t" + std::to_string(i)), gridValue + i);
    EXPECT_EQ(list->asked["one"], 1);
    // Only the result is kept, not the entry: each of the 200 tags still finds grid by name.
    EXPECT_EQ(list->asked["grid"], kTags);

    // An edit of the tree, told by a notification: the next evaluation sees it.
    list->removeChild(list->findChildByAttribute("name", "leaf"));
    addVariable("leaf", "var.one * 2");
    // The two list edits above do not tell the description anything; this change does, and drops
    // what it kept about the variables. The new text also clears t0's stored number.
    ASSERT_TRUE(description->changeControlTag("t0", "var.grid"));
    EXPECT_EQ(description->controlTagByName("t0"), 2 * gridValue);
    double value = 0.;
    EXPECT_TRUE(description->calculateExpression("var.grid + var.grid", value));
    EXPECT_EQ(value, 4. * gridValue);
    // One more lookup since the change, shared by t0 and by the expression with two references to
    // grid.
    EXPECT_EQ(list->asked["one"], 2);
}

TEST_F(ExpressionTest, ACycleBelowEntriesOnNoCycleDoesNotTieThemToTheirPlace)
{
    // A ladder of variables, each rung referring to both of the next, over a tag whose
    // variable refers to itself; the controller gives the tag a number. Worked out
    // again for every way down, the tag would be asked 2^12 times.
    constexpr int kRungs = 12;
    for (int rung = 0; rung < kRungs; ++rung) {
        const std::string next = std::to_string(rung + 1);
        // Both sides of a rung get the same text: a0 and b0 are each var.a1 + var.b1. The number
        // of ways down doubles with every rung.
        for (const char* side : {"a", "b"})
            variable((side + std::to_string(rung)).c_str(), "string", ("var.a" + next + " + var.b" + next).c_str());
    }
    for (const char* side : {"a", "b"})
        variable((side + std::to_string(kRungs)).c_str(), "string", "tag.Ring");
    tag("Ring", "var.ring");
    variable("ring", "string", "var.ring + 1");
    CountingController controller;
    description->setController(&controller);
    double value = 0.;
    EXPECT_TRUE(description->calculateExpression("var.a0", value));
    // The 5 from the controller doubles on each of the twelve rungs: 5 * 4096 is 20480.
    EXPECT_EQ(value, 5. * (1 << kRungs));
    // Once from a12 and once from b12. The cycle lies wholly below Ring, so the results of the
    // rungs may be used again wherever they are met.
    EXPECT_EQ(controller.asked["Ring"], 2);
    description->setController(nullptr);
}

TEST(ExpressionCycles, LookingForCyclesChangesNoSection)
{
    // A cycle among tags, before any variable lookup, and one among variables in a
    // document without tags: no section is made, and a variables section added later
    // is still the one the first variable lookup finds.
    auto description = adoptNew<UIDescription>(ResourceDescription("cycles"));
    auto root = makeRoot();
    addNode<UIControlTagNode>(section(*root, "control-tags"), "control-tag", {{"name", "A"}, {"tag", "tag.B + 1"}});
    addNode<UIControlTagNode>(section(*root, "control-tags"), "control-tag", {{"name", "B"}, {"tag", "tag.A"}});
    ASSERT_TRUE(UIDescriptionTestAccess::adoptRoot(*description, root));
    EXPECT_EQ(description->controlTagByName("A"), -1);
    // Added only after the cycle was worked out. Had that counted as the first variable lookup,
    // the section would have been taken as missing and v not found.
    addNode<UIVariableNode>(section(*root, "variables"), "var", {{"name", "v"}, {"value", "1"}});
    std::string text;
    EXPECT_TRUE(description->variableText("v", text));

    auto variablesOnly = adoptNew<UIDescription>(ResourceDescription("variables"));
    auto otherRoot = makeRoot();
    addNode<UIVariableNode>(section(*otherRoot, "variables"), "var", {{"name", "v"}, {"value", "var.v + 1"}});
    ASSERT_TRUE(UIDescriptionTestAccess::adoptRoot(*variablesOnly, otherRoot));
    double value = 0.;
    EXPECT_FALSE(variablesOnly->calculateExpression("var.v * 2", value));
    // Evaluating the variable's cycle must leave the tree as it was, without an empty section for
    // tags.
    EXPECT_EQ(otherRoot->children().findChildByNodeName("control-tags"), nullptr);
}

TEST(ExpressionTokens, Tokenizer)
{
    const auto tokens = tokenizeExpression("2 * (tag.Gain + 1)\t-x\xc3\xa9(");
    std::vector<std::string> texts;
    // Each entry is the kind's number followed by the token's text, so the list below also fixes
    // the values of the enumeration. Numbers come out as kind 0, text, like names do.
    for (const auto& token : tokens)
        texts.push_back(std::to_string(static_cast<int>(token.kind)) + token.text);
    // The last but one is kind 0 with a text that starts with x, not a hexadecimal number: the two
    // bytes of the accented letter stay in the same token as the x before them.
    EXPECT_EQ(texts, (std::vector<std::string>{"02", "3*", "5(", "0tag.Gain", "1+", "01", "6)", "2-",
                                               "0x\xc3\xa9", "5("}));
    EXPECT_TRUE(tokenizeExpression("").empty());
    EXPECT_TRUE(tokenizeExpression(" \t\n").empty());
    // A cut sequence at the end stays one text token.
    EXPECT_EQ(tokenizeExpression("a\xe2\x82").size(), 1u);
    // The split into "1e", "-" and "5" is why an exponent with a sign has a value only when the
    // whole text is one number.
    const auto exponent = tokenizeExpression("1e-5");
    ASSERT_EQ(exponent.size(), 3u);
    EXPECT_EQ(exponent[0].text, "1e");
}

} // namespace
} // namespace LYRGUI::TestPlatform
