// The description's evaluator against the same rules worked out with nothing kept,
// over generated documents: chains of references near the nesting bound reached again
// through detours, shared entries, cycles, a controller that gives some tags without a
// value a number and changes a tag when asked for another, and edits between
// evaluations. Same success and same value for every expression.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "lyrgui/uidescription/detail/uicontroltagnode.h"
#include "lyrgui/uidescription/detail/uivariablenode.h"
#include "lyrgui/uidescription/icontroller.h"
#include "lyrgui/uidescription/uidescription.h"
#include "tests/uidescription/documentbuilder.h"
#include "tests/uidescription/expressions_reference.h"
#include "tests/uidescription/uidtestplatform.h"

namespace LYRGUI::TestPlatform {
namespace {

using namespace LYRGUI::Detail;

struct Entry {
    bool tag;
    std::string name;
    std::string text;
};

// Before an expression: none, a tag's new text, or a variable's new value.
struct Edit {
    enum class Kind { None, Tag, Variable } kind{Kind::None};
    std::string name;
    std::string text;
};

struct Step {
    Edit edit;
    std::string expression;
};

struct Document {
    std::vector<Entry> entries;
    // Tags that the controller gives 5 when they have no value.
    std::set<std::string, std::less<>> mapped;
    // Asked for the changer, the controller sets the changed tag's text to changedTo.
    std::string changer;
    std::string changed;
    std::string changedTo;
    std::vector<Step> steps;
};

class DocumentGenerator {
public:
    explicit DocumentGenerator(uint32_t seed) : random(seed) {}

    Document make()
    {
        Document document;
        entries = &document.entries;
        // In some documents a few links are tags, whose cached numbers cut the chain.
        const int tagLinks = chance(30) ? 2 : 0;
        const int chain = 240 + below(15);
        for (int i = 0; i < chain; ++i)
            add(chance(tagLinks), "d" + std::to_string(i));
        for (int i = 0; i + 1 < chain; ++i)
            at(i).text = reference(i + 1) + (chance(5) ? " + 1" : "");
        // The chain ends in a short tail, mostly through a tag that the bound may leave
        // without a value down there while it has one higher up.
        const int tail = 1 + below(4);
        const size_t firstTail = entries->size();
        for (int i = 0; i < tail; ++i)
            add(i == 0 && chance(70), "t" + std::to_string(i));
        at(chain - 1).text = reference(firstTail);
        for (int i = 0; i + 1 < tail; ++i)
            at(firstTail + i).text = reference(firstTail + i + 1) + " + 1";
        at(firstTail + tail - 1).text = chance(50) ? "7" : "(3 + 4)";
        const int detour = 1 + below(50);
        const size_t firstDetour = entries->size();
        for (int i = 1; i <= detour; ++i)
            add(chance(tagLinks), "y" + std::to_string(i));
        for (int i = 0; i + 1 < detour; ++i)
            at(firstDetour + i).text = reference(firstDetour + i + 1);
        // Mostly near the chain's start, where the detour's length decides.
        at(firstDetour + detour - 1).text = reference(static_cast<size_t>(below(chance(80) ? 20 : chain)));
        const size_t firstShared = entries->size();
        if (chance(50)) {
            add(true, "B").text = "10";
            add(true, "Changer").text = "2";
            add(false, "a").text = "tag.B + tag.Changer";
            document.changer = "Changer";
            document.changed = "B";
            document.changedTo = "100";
        }
        add(true, "p").text = "3";
        // A ring, and entries that come into it at the same depth from outside.
        const int ring = 2 + below(5);
        const size_t firstRing = entries->size();
        for (int i = 0; i < ring; ++i)
            add(chance(50), "r" + std::to_string(i));
        for (int i = 0; i < ring; ++i)
            at(firstRing + i).text = reference(firstRing + (i + 1) % ring) + (chance(50) ? " + 1" : " * 2");
        for (int i = 0; i < 3; ++i)
            add(chance(50), "q" + std::to_string(i)).text = reference(firstRing + below(ring));
        const size_t ringEnd = entries->size();
        constexpr int kLayers = 4;
        constexpr int kWidth = 4;
        const size_t firstLayer = entries->size();
        for (int layer = 0; layer < kLayers; ++layer)
            for (int k = 0; k < kWidth; ++k)
                add(chance(40), "s" + std::to_string(layer) + "_" + std::to_string(k));
        for (int layer = 0; layer < kLayers; ++layer)
            for (int k = 0; k < kWidth; ++k) {
                const size_t own = firstLayer + static_cast<size_t>(layer * kWidth + k);
                // Lower layers, the shared leaves, now and then the chain or the detour,
                // rarely the own layer or a higher one.
                auto term = [&] {
                    if (chance(4))
                        return reference(firstLayer + static_cast<size_t>(layer * kWidth + below(kWidth * (kLayers - layer))));
                    if (chance(5))
                        return reference(static_cast<size_t>(below(static_cast<int>(firstShared))));
                    if (layer == 0 || chance(20))
                        return reference(firstShared + static_cast<size_t>(below(static_cast<int>(firstLayer - firstShared))));
                    return reference(firstLayer + static_cast<size_t>(below(layer * kWidth)));
                };
                at(own).text = expression(term);
            }
        for (size_t i = 0; i < entries->size(); ++i)
            if (at(i).tag && chance(i >= firstRing && i < ringEnd ? 80 : 50))
                document.mapped.insert(at(i).name);
        const std::string chainHead = reference(0);
        const std::string detourHead = reference(firstDetour);
        document.steps.push_back({{}, chainHead + " + " + detourHead});
        document.steps.push_back({{}, detourHead + " + " + chainHead});
        // The tail's tag may get its value inside an entry's own work.
        const std::string tailHead = reference(firstTail);
        add(false, "w").text = chainHead + " + " + tailHead;
        document.steps.push_back({{}, chainHead + " + " + tailHead + " + " + chainHead});
        document.steps.push_back({{}, "var.w + var.w"});
        auto ringReference = [&] { return reference(firstRing + below(static_cast<int>(ringEnd - firstRing))); };
        for (int i = 0; i < 6; ++i)
            document.steps.push_back({{}, ringReference() + " + " + ringReference()});
        auto anyReference = [&] { return reference(static_cast<size_t>(below(static_cast<int>(entries->size())))); };
        for (int i = 0; i < 12; ++i) {
            Step step;
            if (chance(20)) {
                const Entry& edited = at(firstShared + static_cast<size_t>(below(static_cast<int>(entries->size() - firstShared))));
                step.edit = {edited.tag ? Edit::Kind::Tag : Edit::Kind::Variable, edited.name, expression(anyReference)};
            }
            step.expression = expression(anyReference);
            document.steps.push_back(step);
        }
        return document;
    }

private:
    int below(int count) { return std::uniform_int_distribution<int>(0, count - 1)(random); }
    bool chance(int percent) { return below(100) < percent; }
    Entry& at(size_t index) { return (*entries)[index]; }
    Entry& add(bool tag, std::string name)
    {
        entries->push_back({tag, std::move(name), "0"});
        return entries->back();
    }
    std::string reference(size_t index) const
    {
        const Entry& entry = (*entries)[index];
        return (entry.tag ? "tag." : "var.") + entry.name;
    }

    // One to three terms or numbers between operators, sometimes in groups; now and
    // then a name that is nothing.
    std::string expression(const std::function<std::string()>& term)
    {
        static const char* const operators[] = {" + ", " - ", " * "};
        std::string text;
        const int terms = 1 + below(3);
        for (int i = 0; i < terms; ++i) {
            if (i > 0)
                text += operators[below(3)];
            std::string one = chance(3) ? "nothing" : chance(20) ? std::to_string(below(9)) : term();
            text += chance(10) ? "(" + one + ")" : one;
        }
        return chance(15) ? "(" + text + ")" : text;
    }

    std::mt19937 random;
    std::vector<Entry>* entries{nullptr};
};

// The list takes the new node's reference.
UINode* variableNode(const Entry& entry)
{
    return new UIVariableNode("var", attributeSet({{"name", entry.name.c_str()}, {"value", entry.text.c_str()}}));
}

SharedPointer<UINode> buildRoot(const Document& document)
{
    auto root = makeRoot();
    UINode& tags = section(*root, "control-tags");
    UINode& variables = section(*root, "variables");
    for (const Entry& entry : document.entries) {
        if (entry.tag) {
            addNode<UIControlTagNode>(tags, "control-tag", {{"name", entry.name.c_str()}, {"tag", entry.text.c_str()}});
        } else {
            variables.children().addChild(variableNode(entry));
        }
    }
    return root;
}

// The variable of that name gets a new node with the new value.
void replaceVariable(UINode& root, const Entry& entry)
{
    UINode* variables = root.children().findChildByNodeName("variables");
    for (UINode* child : variables->children())
        if (const std::string* name = child->nameAttribute(); name && *name == entry.name) {
            variables->children().removeChild(child);
            break;
        }
    variables->children().addChild(variableNode(entry));
}

// Gives mapped tags without a value 5; runs onAsk before each answer.
class GeneratedController : public IController {
public:
    explicit GeneratedController(const Document& document) : document(document) {}
    void onValueChanged(CControl*) override {}
    int32_t tagForName(std::string_view name, int32_t registeredTag) const override
    {
        if (onAsk)
            onAsk(name);
        if (registeredTag != UIControlTagNode::kUnknownTag)
            return registeredTag;
        return document.mapped.count(name) ? 5 : UIControlTagNode::kUnknownTag;
    }
    std::function<void(std::string_view)> onAsk;

private:
    const Document& document;
};

// A change only when the text differs, so that asking again changes nothing more.
template <class Description>
void changeWhenAsked(GeneratedController& controller, const Document& document, Description& description)
{
    if (document.changer.empty())
        return;
    controller.onAsk = [&](std::string_view name) {
        std::string text;
        if (name == document.changer && description.controlTagExpression(document.changed, text) &&
            text != document.changedTo)
            description.changeControlTag(document.changed, document.changedTo);
    };
}

bool sameNumber(double a, double b) { return a == b || (std::isnan(a) && std::isnan(b)); }

// The document's steps on a description and on the reference, with the answers
// compared; the number of answers that differ.
int differences(const Document& document, const std::string& label)
{
    int mismatches = 0;
    const auto root = buildRoot(document);
    const auto referenceRoot = buildRoot(document);
    auto description = adoptNew<UIDescription>(ResourceDescription("generated"));
    EXPECT_TRUE(UIDescriptionTestAccess::adoptRoot(*description, root));
    ReferenceEvaluator reference(*referenceRoot);
    GeneratedController controller(document);
    GeneratedController referenceController(document);
    changeWhenAsked(controller, document, *description);
    changeWhenAsked(referenceController, document, reference);
    description->setController(&controller);
    reference.setController(&referenceController);

    auto compare = [&](const std::string& expression) {
        double value = 0.;
        double expected = 0.;
        const bool ok = description->calculateExpression(expression, value);
        const bool expectedOk = reference.calculateExpression(expression, expected);
        const bool same = ok == expectedOk && (!ok || sameNumber(value, expected));
        mismatches += same ? 0 : 1;
        EXPECT_TRUE(same) << label << ": " << expression << " gives " << ok << " " << value << ", expected "
                          << expectedOk << " " << expected;
    };
    for (const Step& step : document.steps) {
        if (step.edit.kind == Edit::Kind::Tag) {
            EXPECT_TRUE(description->changeControlTag(step.edit.name, step.edit.text));
            reference.changeControlTag(step.edit.name, step.edit.text);
        } else if (step.edit.kind == Edit::Kind::Variable) {
            const Entry entry{false, step.edit.name, step.edit.text};
            replaceVariable(*root, entry);
            replaceVariable(*referenceRoot, entry);
            // The tree was edited from outside; a remove of no entry tells it.
            description->removeControlTag("no such tag");
        }
        compare(step.expression);
    }
    for (const Entry& entry : document.entries) {
        if (!entry.tag)
            continue;
        const int32_t tag = description->controlTagByName(entry.name);
        const int32_t expected = reference.controlTagByName(entry.name);
        mismatches += tag == expected ? 0 : 1;
        EXPECT_EQ(tag, expected) << label << ": tag " << entry.name;
    }
    description->setController(nullptr);
    return mismatches;
}

TEST(GeneratedExpressions, AnswersAreThoseOfTheRulesWithNothingKept)
{
    constexpr uint32_t kDocuments = 100;
    int mismatches = 0;
    for (uint32_t seed = 1; seed <= kDocuments; ++seed)
        mismatches += differences(DocumentGenerator(seed).make(), "document " + std::to_string(seed));
    EXPECT_EQ(mismatches, 0);
}

// A chain of count variables from prefix0 to the last, which has the given text.
void addChain(std::vector<Entry>& entries, const std::string& prefix, int count, const std::string& last)
{
    for (int i = 0; i + 1 < count; ++i)
        entries.push_back({false, prefix + std::to_string(i), "var." + prefix + std::to_string(i + 1)});
    entries.push_back({false, prefix + std::to_string(count - 1), last});
}

TEST(GeneratedExpressions, ShapesThatSeedsMayMiss)
{
    // A ring entered at the same depth from within it and from outside: the failure
    // the ring made inside does not stand outside it.
    Document ring;
    ring.entries = {{false, "r1", "tag.r0 * 2"}, {true, "r0", "var.r1 + 1"}, {false, "q", "tag.r0"}};
    ring.mapped = {"r0"};
    ring.steps = {{{}, "var.r1 + var.q"}};
    EXPECT_EQ(differences(ring, "ring"), 0);

    // A tag left without a value at the bound gets one later in the same entry's work,
    // which then does not stand for the entry.
    Document late;
    late.entries = {{false, "w", "var.c0 + tag.T"}, {true, "T", "var.e + 1"}, {false, "e", "10"}};
    addChain(late.entries, "c", 254, "tag.T");
    late.mapped = {"T"};
    late.steps = {{{}, "var.w + var.w"}};
    EXPECT_EQ(differences(late, "late value"), 0);
}

} // namespace
} // namespace LYRGUI::TestPlatform
