// Parameters declared from a table: each form and role gives the description the host
// reads, the value starts at the default, own conversions replace the form's, and the
// prepare step runs before the container listens.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "framework/controller/parametertable.h"

using namespace LYR3;
using namespace LYR3::Controller;

namespace {

// Narrows each unit to a char, which is enough for the ASCII texts in these tests. A refused
// conversion gives "?".
std::string text(const Parameter& p, double x) {
    String128 t{};
    if (p.toString(x, t) != 0)
        return "?";
    std::string s;
    for (const char16_t* c = t; *c; ++c)
        s += char(*c);
    return s;
}

// Three entries, so the list form has two steps and 1.0 selects "Saw".
constexpr const char* kShapes[] = {"Sine", "Square", "Saw"};

TEST(ParameterTable, EachFormAndRoleGivesItsDescription) {
    struct Case {
        ParameterDeclaration declaration;
        int32_t stepCount;
        uint32_t flags;
        double textAt;
        const char* text;
    };
    // The flags combine role and form. Bit 0 is set for all roles here but ReadOnly, which has bit
    // 1 alone; Bypass adds bit 16, and the list form adds bit 3, giving 0x9. A stepped form sets
    // bit 3 only with its third argument true, as the rows "Steps" and "Count" show.
    // steppedForm(15, 2, true) has 15 values from 2 up, hence 14 steps and the text "2" at 0.0.
    const Case cases[] = {
        {{1, "Mix", "Mx", "%", 0.25, kPercent}, 0, 0x1, 0.5, "50"},
        {{2, "Shape", "Shape", "", 0.5, listForm(kShapes)}, 2, 0x9, 1.0, "Saw"},
        {{3, "Bypass", "", "", 0.0, kOffOn, ParameterRole::Bypass}, 1, 0x10001, 0.5, "on"},
        {{4, "Level", "", "", 0.0, rangeForm(0, 1, 2), ParameterRole::ReadOnly}, 0, 0x2, 0.5, "0.50"},
        {{5, "Steps", "", "", 1.0, steppedForm(15, 2, true)}, 14, 0x9, 0.0, "2"},
        {{6, "Count", "", "", 0.0, steppedForm(4, 1)}, 3, 0x1, 1.0, "4"},
        {{7, "Width", "", "", 1.0, kMonoStereo}, 1, 0x1, 0.0, "Mono"},
    };
    for (const Case& c : cases) {
        const Parameter p = declareParameter(c.declaration);
        // Adds the title to a failure message, so the failing row can be found.
        SCOPED_TRACE(c.declaration.title);
        EXPECT_EQ(p.id(), c.declaration.id);
        EXPECT_EQ(p.title(), c.declaration.title);
        EXPECT_EQ(p.shortTitle(), c.declaration.shortTitle);
        EXPECT_EQ(p.units(), c.declaration.units);
        EXPECT_EQ(p.stepCount(), c.stepCount);
        EXPECT_EQ(p.flags(), c.flags);
        EXPECT_EQ(p.unitId(), kRootUnitId);
        EXPECT_EQ(p.defaultNormalizedValue(), c.declaration.defaultValue);
        EXPECT_EQ(p.normalizedValue(), c.declaration.defaultValue);
        EXPECT_EQ(text(p, c.textAt), c.text);
    }
}

TEST(ParameterTable, UnitAndOwnConversionsAreDeclaredToo) {
    // Static, because the declaration takes the address of this table. The lambdas capture nothing
    // and the null entries mark conversions that are not replaced.
    static constexpr ParameterConversions kTenfold{
        [](double x) { return 10 * x; }, nullptr, [](double, String128& t) {
            t[0] = u'!', t[1] = 0;
            return int32_t{0};
        },
        nullptr};
    const Parameter p =
        declareParameter({9, "Drive", "Drv", "%", 0.5, kPercent, ParameterRole::Automatable, 77, &kTenfold});
    EXPECT_EQ(p.unitId(), 77);
    // 10 * 0.5 from the own function; the percent form would give 50.
    EXPECT_EQ(p.toPlain(0.5), 5.0);
    EXPECT_EQ(text(p, 0.3), "!");
    // Empty entries keep the form's.
    EXPECT_EQ(p.toNormalized(50.0), 0.5);
    double x = -1;
    // The form's parser still works with 0..100, so 25 gives 0.25 although toPlain now uses
    // another scale.
    EXPECT_EQ(p.fromString(u"25", x), 0);
    EXPECT_EQ(x, 0.25);
}

// Records the order in which listeners hear a change.
struct OrderListener : ParameterListenerAdapter {
    // Points to a vector shared with the container below, so the calls of both end up in one
    // sequence.
    std::vector<int>* order;
    int tag;
    OrderListener(std::vector<int>* o, int t) : order(o), tag(t) {}
    void onValueChanged(const Parameter&) override { order->push_back(tag); }
};

// A container whose value notifications are recorded as tag 0.
struct RecordingContainer : ParameterContainer {
    std::vector<int>* order;
    explicit RecordingContainer(std::vector<int>* o) : order(o) {}
    void onValueChanged(const Parameter& p) override {
        order->push_back(0);
        // The base class still handles the change; the override only records it first.
        ParameterContainer::onValueChanged(p);
    }
};

TEST(ParameterTable, DeclaresInTableOrderAndPreparesBeforeTheContainerListens) {
    // The ids are neither ascending nor descending, so sorting by id would show up in the order
    // checks.
    constexpr ParameterDeclaration kTable[] = {
        {7, "Seven", "", "", 0.0, kOffOn},
        {3, "Three", "", "", 0.0, kOffOn},
        {5, "Five", "", "", 0.0, kOffOn},
    };
    std::vector<int> order;
    RecordingContainer container(&order);
    OrderListener first(&order, 1);
    std::vector<ParamID> prepared;
    // The step sees each parameter before the container has joined its listeners, so a listener
    // added here is ahead of the container in the list.
    declareParameters(container, kTable, [&](Parameter& p) {
        prepared.push_back(p.id());
        if (p.id() == 3)
            p.addListener(&first);
    });
    EXPECT_EQ(prepared, (std::vector<ParamID>{7, 3, 5}));
    ASSERT_EQ(container.parameterCount(), 3);
    EXPECT_EQ(container.idAt(0), 7u);
    EXPECT_EQ(container.idAt(1), 3u);
    EXPECT_EQ(container.idAt(2), 5u);
    container.parameterById(3)->setNormalizedValue(1.0);
    // Listeners are called in the order they were added: tag 1 from the prepare step, then the
    // container's 0. No earlier entries exist, so building the parameters did not notify the
    // container.
    EXPECT_EQ(order, (std::vector<int>{1, 0}));
    // The listener is destroyed before the container, so it has to be removed while both still
    // exist.
    container.parameterById(3)->removeListener(&first);
}

} // namespace
