/*
 * Checks the link between a parameter and the controls that show it, then the conversion of
 * parameter texts. Binding a control copies range, default, value and texts from the parameter.
 * After that, changes of the parameter run to the controls in the order they were added, and edits
 * of a control run back to the parameter. Tests add a recorder or listener to see what arrives,
 * and take controls out of the link before the objects they use go away. The last tests call the
 * text functions directly, without any control.
 */
#include "framework/editor/parametercontrollink.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <utility>
#include <vector>

#include "framework/editor/parametertext.h"
#include "lyrgui/lib/controls/coptionmenu.h"
#include "lyrgui/lib/controls/cparamdisplay.h"
#include "lyrgui/lib/controls/csegmentbutton.h"
#include "lyrgui/lib/controls/ctextedit.h"
#include "tests/controls/controltestsupport.h"
#include "tests/editor/editortestsupport.h"
#include "tests/support/stepcost.h"

namespace LYRGUI::TestPlatform {
namespace {

using LYR3::UI::LYRGUIAdapter::Detail::ParameterControlLink;
using namespace LYR3::UI::Testing;

class LinkTest : public ControlTest {
protected:
    // Declared before the recorder, which is built from it: members are constructed in the order
    // of their declaration.
    std::vector<std::string> edits;
    EditRecorder recorder{edits};
};

enum class Kind { Knob, Display };

CControl* makeControl(Kind kind)
{
    // The two kinds differ in text: only a CParamDisplay can carry a value-to-string function, so
    // only displays have their text checked.
    if (kind == Kind::Display)
        return new CParamDisplay(CRect(0, 0, 40, 20));
    return new TestControl(CRect(0, 0, 40, 20));
}

// What binding gives each kind of control for each kind of parameter.
TEST_F(LinkTest, bindingGivesTheControlTheParametersRangeDefaultValueAndText)
{
    struct Case {
        const char* name;
        std::function<LYR3::Controller::Parameter()> make;
        double value;
        Kind kind;
        // What the control must hold after binding. A linear parameter gives plain values: 0.25
        // between 20 and 20000 is 20 + 0.25 * 19980 = 5015. A list counts its entries: 0.75 of
        // five texts is 0.75 * 4 = 3. A logarithmic parameter leaves the control on the normalised
        // range from 0 to 1.
        float min, max, controlValue, controlDefault;
        bool mouseEnabled;
        const char* text; // display only; null: no text of its own
    };
    const Case cases[] = {
        {"linear knob", [] { return linearParameter(1, 20., 20000., 0.5); }, 0.25, Kind::Knob, 20.f, 20000.f,
         5015.f, 10010.f, true, nullptr},
        {"logarithmic knob", [] { return logarithmicParameter(2); }, 0.5, Kind::Knob, 0.f, 1.f, 0.5f, 0.f, true,
         nullptr},
        {"list knob", [] { return listParameter(3, {"a", "b", "c", "d", "e"}); }, 0.75, Kind::Knob, 0.f, 4.f, 3.f,
         0.f, true, nullptr},
        {"read-only knob",
         [] {
             auto p = linearParameter(4, 0., 10.);
             // This flag is the only difference from an ordinary linear parameter, and it must
             // switch the control's mouse handling off.
             p.setFlagBit1(true);
             return p;
         },
         0.5, Kind::Knob, 0.f, 10.f, 5.f, 0.f, false, nullptr},
        {"linear display", [] { return linearParameter(5, 0., 100.); }, 0.5, Kind::Display, 0.f, 100.f, 50.f, 0.f,
         true, "50.0"},
        {"logarithmic display", [] { return logarithmicParameter(6); }, 0.5, Kind::Display, 0.f, 1.f, 0.5f, 0.f,
         true, "10010"}, // the range's own text of 0.5
        {"list display", [] { return listParameter(7, {"a", "~-~", "c"}); }, 1.0, Kind::Display, 0.f, 2.f, 2.f,
         0.f, true, "c"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LYR3::Controller::Parameter parameter = c.make();
        parameter.setNormalizedValue(c.value);
        CControl* control = makeControl(c.kind);
        frame->addView(control);
        {
            // The link lives in an inner block, so it is gone before the frame gives up the
            // control.
            ParameterControlLink link(parameter);
            link.addControl(control);
            EXPECT_FLOAT_EQ(control->getMin(), c.min);
            EXPECT_FLOAT_EQ(control->getMax(), c.max);
            EXPECT_NEAR(control->getValue(), c.controlValue, 1e-3);
            EXPECT_NEAR(control->getDefaultValue(), c.controlDefault, 1e-3);
            EXPECT_EQ(control->getMouseEnabled(), c.mouseEnabled);
            if (auto* display = dynamic_cast<CParamDisplay*>(control)) {
                std::string text;
                // convertValue reports whether a function supplied the text, so its result has to
                // agree with the presence of an expected text.
                EXPECT_EQ(display->convertValue(control->getValue(), text), c.text != nullptr);
                if (c.text) {
                    EXPECT_EQ(text, c.text);
                }
            }
            // Removal has to undo the binding: the control outlives the link here and must not
            // keep the text function it was given.
            link.removeControl(control);
            if (auto* display = dynamic_cast<CParamDisplay*>(control)) {
                EXPECT_FALSE(display->hasValueToStringFunction());
            }
        }
        frame->removeView(control);
    }
}

// Menu entries in quotes, "-" for a separator.
std::vector<std::string> entriesOf(CControl* control)
{
    // The quotes keep an entry titled "-" apart from a real separator. Segments are listed without
    // quotes, and a control that is neither menu nor button gives an empty list.
    std::vector<std::string> titles;
    if (auto* menu = dynamic_cast<COptionMenu*>(control))
        for (int32_t i = 0; i < menu->getNbEntries(); ++i)
            titles.push_back(menu->getEntry(i)->isSeparator() ? "-"
                                                              : "\"" + menu->getEntry(i)->getTitle().getString() + "\"");
    if (auto* button = dynamic_cast<CSegmentButton*>(control))
        for (const auto& segment : button->getSegments())
            titles.push_back(segment.title.getString());
    return titles;
}

// A list's texts become a menu's entries or a button's segments; the selected one
// is the plain value less the list's first plain value.
TEST_F(LinkTest, listTextsBecomeMenuEntriesAndSegments)
{
    struct Case {
        const char* name;
        std::function<LYR3::Controller::Parameter()> make;
        bool menu;
        std::vector<std::string> entries;
        float controlValue;
    };
    const auto fiveTexts = [] {
        auto p = listParameter(1, {"a", "b", "c", "d", "e"});
        p.setNormalizedValue(0.75);
        return p;
    };
    // Only the text "~-~" turns into a separator, and only in a menu; a plain "-" stays an
    // ordinary entry, and a segment shows both as they are.
    const auto withSeparator = [] { return listParameter(2, {"x", "~-~", "-"}); };
    const auto steppedRange = [] {
        // Plain values 2 to 4: a menu's entries count from 0.
        LYR3::Controller::Parameter p;
        p.setId(3).setTitle("Steps");
        p.makeRange(2., 4., 1);
        // Two steps make three values: 2, 3 and 4. The normalised value 1 is plain 4, which a menu
        // holds as entry 4 - 2 = 2 while the segment button holds 4 itself.
        p.setStepCountValue(2);
        p.setNormalizedValue(1.);
        return p;
    };
    const Case cases[] = {
        {"list menu", fiveTexts, true, {"\"a\"", "\"b\"", "\"c\"", "\"d\"", "\"e\""}, 3.f},
        {"list segments", fiveTexts, false, {"a", "b", "c", "d", "e"}, 3.f},
        {"separator in a menu", withSeparator, true, {"\"x\"", "-", "\"-\""}, 0.f},
        {"separator text on a segment", withSeparator, false, {"x", "~-~", "-"}, 0.f},
        {"steps from 2 in a menu", steppedRange, true, {"\"2.0\"", "\"3.0\"", "\"4.0\""}, 2.f},
        {"steps from 2 on segments", steppedRange, false, {"2.0", "3.0", "4.0"}, 4.f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LYR3::Controller::Parameter parameter = c.make();
        // The cast gives both branches of the conditional a common type; two unrelated pointer
        // types would not compile.
        CControl* control = c.menu ? static_cast<CControl*>(new COptionMenu(CRect(0, 0, 60, 20), nullptr, -1))
                                   : new CSegmentButton(CRect(0, 0, 60, 20));
        frame->addView(control);
        {
            ParameterControlLink link(parameter);
            link.addControl(control);
            EXPECT_EQ(entriesOf(control), c.entries);
            EXPECT_FLOAT_EQ(control->getValue(), c.controlValue);
            // Rebinding makes the entries again, not more of them.
            link.rebind(control);
            EXPECT_EQ(entriesOf(control), c.entries);

            parameter.addListener(&recorder);
            control->startEdit();
            // The control's minimum must come back as normalised 0 whatever number it is. For the
            // steps from 2, a menu's entry 0 has to mean plain 2.
            control->setValue(control->getMin());
            control->valueChanged();
            control->finishEdit();
            parameter.removeListener(&recorder);
            EXPECT_DOUBLE_EQ(parameter.normalizedValue(), 0.);
            link.removeControl(control);
        }
        frame->removeView(control);
    }
}

TEST_F(LinkTest, typedTextBecomesTheParametersValueOrShowsTheCurrentOneAgain)
{
    auto parameter = linearParameter(4, 0., 10.);
    parameter.setNormalizedValue(0.3);
    // Accepts a single digit and answers 0 for success, 1 for refusal. The result is normalised,
    // so "7" gives 0.7, which the control shows as 7. An empty text fails on its first unit,
    // before the second is read.
    parameter.setFromStringFunction([](const char16_t* text, double& x) {
        if (text[0] < u'0' || text[0] > u'9' || text[1] != 0)
            return int32_t(1);
        x = (text[0] - u'0') / 10.;
        return int32_t(0);
    });
    auto* edit = new CTextEdit(CRect(0, 0, 60, 20), nullptr, 4);
    frame->addView(edit);
    ParameterControlLink link(parameter);
    link.addControl(edit);
    ASSERT_TRUE(edit->hasStringToValueFunction());
    edit->setText("7");
    EXPECT_FLOAT_EQ(edit->getValue(), 7.f);
    // The refused text falls back to the parameter's 0.3, not to the 7 shown before: setText alone
    // changed the edit field but did not edit the parameter.
    edit->setText("seven");
    EXPECT_FLOAT_EQ(edit->getValue(), 3.f);
    // The refused text itself must be replaced too, by the text of the current value.
    EXPECT_EQ(std::string(edit->getText().getString()), "3.0");
    link.removeControl(edit);
    EXPECT_FALSE(edit->hasStringToValueFunction());
    frame->removeView(edit);
}

TEST_F(LinkTest, editsOfTheControlBecomeOneEditOfTheParameter)
{
    auto parameter = linearParameter(9, 0., 10.);
    auto* knob = addControl(CRect(0, 0, 40, 40), 9);
    ParameterControlLink link(parameter);
    link.addControl(knob);
    // Added after the binding, so the record holds only what the steps below cause.
    parameter.addListener(&recorder);

    knob->setValue(3.f); // from code: the parameter does not hear of it
    knob->valueChanged();
    knob->startEdit();
    // Edits nest: the parameter hears of the first begin and the last end only, so the inner pair
    // leaves no trace in the record. The value 4 on a range up to 10 arrives as 0.4.
    knob->startEdit();
    knob->setValue(4.f);
    knob->valueChanged();
    knob->finishEdit();
    knob->finishEdit();
    EXPECT_EQ(edits, (std::vector<std::string>{"begin 9", "value 9 0.4", "end 9"}));
    parameter.removeListener(&recorder);
}

TEST_F(LinkTest, hostChangesPassAKnobThatIsBeingDraggedAndReachItAfterwards)
{
    auto parameter = linearParameter(9, 0., 10.);
    auto* knob = addControl(CRect(0, 0, 40, 40), 9);
    auto* other = addControl(CRect(50, 0, 90, 40), 9);
    ParameterControlLink link(parameter);
    link.addControl(knob);
    link.addControl(other);

    knob->startEdit();
    knob->setValue(2.f);
    knob->valueChanged();
    parameter.setNormalizedValue(0.8); // automation during the drag
    // The dragged knob keeps the user's 2 while the parameter already stands at 0.8; the other
    // control, which is not being edited, follows to 8.
    EXPECT_FLOAT_EQ(knob->getValue(), 2.f);
    EXPECT_FLOAT_EQ(other->getValue(), 8.f);
    knob->finishEdit();
    // With the edit finished the knob takes changes again, so 0.6 shows as 6.
    parameter.setNormalizedValue(0.6);
    EXPECT_FLOAT_EQ(knob->getValue(), 6.f);
}

TEST_F(LinkTest, aControlRemovedMidDragFinishesItsEditFirst)
{
    auto parameter = linearParameter(9, 0., 10.);
    auto* knob = addControl(CRect(0, 0, 40, 40), 9);
    ParameterControlLink link(parameter);
    link.addControl(knob);
    parameter.addListener(&recorder);

    knob->startEdit();
    // No finishEdit is called here: the link must notice the removal, end the open edit and forget
    // the control. The knob is not used after this line, as the frame gives up its reference.
    frame->removeView(knob); // the editor closes under the mouse
    EXPECT_EQ(edits, (std::vector<std::string>{"begin 9", "end 9"}));
    EXPECT_EQ(link.controlCount(), 0u);
    parameter.removeListener(&recorder);
}

TEST_F(LinkTest, aNewDescriptionBindsEveryControlAgain)
{
    auto parameter = linearParameter(9, 0., 10.);
    auto* knob = addControl(CRect(0, 0, 40, 40), 9);
    ParameterControlLink link(parameter);
    link.addControl(knob);
    // The link hears of the new range as a listener of the parameter; nobody calls rebind here.
    parameter.makeRange(0., 100., 1);
    EXPECT_FLOAT_EQ(knob->getMax(), 100.f);
}

// The order in which a parameter change reaches its controls, through a listener of each.
class OrderListener : public IControlListener {
public:
    // Keeps a reference, so the vector has to outlive the listener.
    explicit OrderListener(std::vector<int32_t>& order) : order(order) {}
    // Tags stand for the controls, which lets a test compare the order as plain numbers.
    void onValueChanged(CControl* control) override { order.push_back(control->getTag()); }
    std::vector<int32_t>& order;
};

TEST_F(LinkTest, aChangeReachesTheControlsInTheOrderTheyWereAddedWhateverLeftBetween)
{
    auto parameter = linearParameter(9, 0., 10.);
    std::vector<int32_t> order;
    OrderListener listener(order);
    // These pointers keep the controls alive without a frame, so a control taken out of the link
    // can be added again. The link is declared later and is therefore destroyed first.
    std::vector<SharedPointer<CControl>> controls;
    ParameterControlLink link(parameter);
    for (int32_t i = 0; i < 8; ++i) {
        controls.push_back(adoptNew<TestControl>(CRect(0, 0, 10, 10)));
        controls.back()->setTag(i);
        controls.back()->setListener(&listener);
        link.addControl(controls.back());
    }
    link.removeControl(controls[0]);
    link.removeControl(controls[5]);
    link.removeControl(controls[7]);
    // A control that comes back goes to the end and does not regain its old place. After 0, 5 and
    // 7 leave, 1 2 3 4 6 remain, and 5 follows them.
    link.addControl(controls[5]);
    link.addControl(controls[2]); // linked already: stays where it is
    EXPECT_FALSE(link.contains(controls[7]));
    EXPECT_TRUE(link.contains(controls[5]));
    EXPECT_EQ(link.controlCount(), 6u);
    // Drops whatever the setup has recorded, so that only the one change below counts.
    order.clear();
    parameter.setNormalizedValue(0.5);
    EXPECT_EQ(order, (std::vector<int32_t>{1, 2, 3, 4, 6, 5}));
    // Controls 0 and 7 have left already; removing them again must do no harm to the count.
    for (auto& control : controls)
        link.removeControl(control);
    EXPECT_EQ(link.controlCount(), 0u);
}

// Adding, one change and removing in the order of a detach: each control is found at
// once, not by a walk of all of them.
TEST_F(LinkTest, manyControlsAreAddedChangedAndRemovedInProportionToTheirNumber)
{
    BREVANT_TIMED_NATIVELY();
    struct Costs {
        double add{0}, change{0}, remove{0};
    };
    const auto measure = [](size_t count) {
        auto parameter = linearParameter(9, 0., 10.);
        std::vector<SharedPointer<CControl>> controls;
        for (size_t i = 0; i < count; ++i)
            controls.push_back(adoptNew<TestControl>(CRect(0, 0, 10, 10)));
        // Declared after the parameter and the controls, so the link is destroyed before what it
        // refers to.
        std::unique_ptr<ParameterControlLink> link;
        double value = 0.;
        Costs costs;
        // The first function prepares each run with an empty link, since a control that is already
        // linked would not be added again; the second does the adding.
        costs.add = bestSeconds(
            2, [&] { link = std::make_unique<ParameterControlLink>(parameter); },
            [&] {
                for (auto& control : controls)
                    link->addControl(control);
            });
        // The value flips between 1 and 0, so each run is a real change that has to reach all the
        // controls. There is nothing to prepare, hence the null.
        costs.change = bestSeconds(4, nullptr, [&] { parameter.setNormalizedValue(value = 1. - value); });
        costs.remove = bestSeconds(
            2,
            [&] {
                // Each run empties the link, so the next one needs a full link again. Removal then
                // goes from the first control added to the last.
                link = std::make_unique<ParameterControlLink>(parameter);
                for (auto& control : controls)
                    link->addControl(control);
            },
            [&] {
                for (auto& control : controls)
                    link->removeControl(control);
            });
        EXPECT_EQ(link->controlCount(), 0u);
        return costs;
    };
    // The sizes in turn, so that a busy moment of the machine meets both alike.
    Costs small{1e9, 1e9, 1e9}, large{1e9, 1e9, 1e9};
    // The best of three rounds is kept for each size; the starting values of 1e9 give way to the
    // first measurement.
    for (int round = 0; round < 3; ++round) {
        // The pairs are copied into the loop variable, so they carry pointers: the minimum must
        // end up in small and large themselves.
        for (auto [count, best] : {std::pair{size_t{8192}, &small}, std::pair{size_t{32768}, &large}}) {
            const Costs costs = measure(count);
            best->add = std::min(best->add, costs.add);
            best->change = std::min(best->change, costs.change);
            best->remove = std::min(best->remove, costs.remove);
        }
    }
    // Comparing the two sizes makes the check independent of the machine's speed. From 8192 to
    // 32768 controls a proportional cost grows about fourfold, whereas a walk of all controls for
    // each one added or removed would grow about sixteenfold.
    EXPECT_LE(large.add, kMaxCostRatioForFourTimes * small.add) << small.add << " s, then " << large.add << " s";
    EXPECT_LE(large.change, kMaxCostRatioForFourTimes * small.change)
        << small.change << " s, then " << large.change << " s";
    EXPECT_LE(large.remove, kMaxCostRatioForFourTimes * small.remove)
        << small.remove << " s, then " << large.remove << " s";
}

TEST(ParameterText, valueTextIsCutAtACharacterBoundary)
{
    LYR3::Controller::Parameter parameter;
    // 127 units of a two-byte character: 254 bytes fit into 255, one more would not.
    parameter.setToStringFunction([](double, LYR3::String128& text) {
        for (int i = 0; i < 127; ++i)
            text[i] = u'\u00e9';
        // The terminator takes the last of the 128 units, so this is the longest text a parameter
        // can deliver.
        text[127] = 0;
        return int32_t(0);
    });
    char buffer[256];
    // Filled with a visible character, so the end of the text must come from the call and not from
    // memory that happened to be zero.
    std::memset(buffer, 'x', sizeof buffer);
    // A size of 8 leaves 7 bytes beside the terminator. Three characters take 6, and half of a
    // fourth would make the text invalid UTF-8.
    ASSERT_TRUE(LYR3::UI::valueTextOfParameter(parameter, 0., buffer, 8));
    EXPECT_EQ(std::string(buffer), "\u00e9\u00e9\u00e9"); // 6 bytes, not 7
    ASSERT_TRUE(LYR3::UI::valueTextOfParameter(parameter, 0., buffer, sizeof buffer));
    EXPECT_EQ(std::strlen(buffer), 254u);
}

TEST(ParameterText, typedTextKeepsTheCurrentValueWhenRefusedAndSurrogatePairsWhole)
{
    auto parameter = linearParameter(1, 0., 10.);
    parameter.setNormalizedValue(0.3);
    // Keeps what the parser was given, which shows where a long text was cut.
    std::u16string seen;
    parameter.setFromStringFunction([&](const char16_t* text, double& x) {
        seen = text;
        if (seen == u"5")
            return (x = 0.5, int32_t(0));
        return int32_t(1);
    });
    EXPECT_DOUBLE_EQ(LYR3::UI::valueOfParameterText(parameter, "5"), 0.5);
    EXPECT_DOUBLE_EQ(LYR3::UI::valueOfParameterText(parameter, "abc"), 0.3);
    // 126 units, then a character outside the basic plane: the pair does not fit.
    const std::string typed = std::string(126, 'a') + "\xF0\x9F\x8E\xB5";
    EXPECT_DOUBLE_EQ(LYR3::UI::valueOfParameterText(parameter, typed), 0.3);
    // The pair needs two units, and 126 + 2 leaves no room in 128 for the terminator. Cutting
    // after 127 units would pass on half a pair, so the whole character is dropped. The parser
    // refuses the rest, which is why the value above stayed at 0.3.
    EXPECT_EQ(seen, std::u16string(126, u'a'));
}

} // namespace
} // namespace LYRGUI::TestPlatform
