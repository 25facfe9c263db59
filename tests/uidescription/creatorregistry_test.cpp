// What every built-in creator says of itself: its place in the registration order,
// its names, its attributes with their kinds, lists and ranges; the order of a
// chain's walk; and that every attribute read back applies to a fresh view as the
// same text.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <map>
#include <sstream>

#include "lyrgui/lib/cgradientview.h"
#include "lyrgui/lib/controls/cmultilinetextlabel.h"
#include "lyrgui/lib/controls/csegmentbutton.h"
#include "lyrgui/lib/controls/cslider.h"
#include "lyrgui/lib/crowcolumnview.h"
#include "lyrgui/lib/csplitview.h"
#include "lyrgui/uidescription/uiviewswitchcontainer.h"
#include "lyrgui/uidescription/viewcreator/builtinviewcreators.h"
#include "tests/uidescription/creatortestsupport.h"
#include "tests/uidescription/recordingcreators.h"

namespace LYRGUI::TestPlatform {
namespace {

using UIViewCreator::builtInViewCreators;

// One expected entry of the creator registry. The base name is null for the view at the root,
// which is where a walk along the bases ends.
struct Registration {
    const char* className;
    const char* baseName;
    const char* displayName;
};

// The position in this table is part of what is tested, so a new creator's row has to go where the
// creator registers and not simply at the end.
const Registration kRegistrations[] = {
    {"CAnimationSplashScreen", "CControl", "Animation Splash Screen"},
    {"CAnimKnob", "CControl", "Animation Knob"},
    {"CAutoAnimation", "CControl", "Auto Animation"},
    {"CCheckBox", "CControl", "Checkbox"},
    {"CControl", "CView", "Control"},
    {"CGradientView", "CView", "Gradient View"},
    {"CKickButton", "CControl", "Kick Button"},
    {"CKnob", "CControl", "Knob"},
    {"CLayeredViewContainer", "CViewContainer", "Layered View Container"},
    {"CMovieBitmap", "CControl", "Movie Bitmap"},
    {"CMovieButton", "CControl", "Movie Button"},
    {"CMultiLineTextLabel", "CTextLabel", "Multiline Label"},
    {"COnOffButton", "CControl", "OnOff Button"},
    {"COptionMenu", "CParamDisplay", "Option Menu"},
    {"CParamDisplay", "CControl", "Parameter Display"},
    {"CRowColumnView", "CViewContainer", "Row Column View Container"},
    {"CScrollView", "CViewContainer", "Scroll View"},
    {"CSearchTextEdit", "CTextEdit", "Search Text Edit"},
    {"CSegmentButton", "CControl", "Segment Button"},
    {"CShadowViewContainer", "CViewContainer", "Shadow View Container"},
    {"CSlider", "CControl", "Slider"},
    {"CSplitView", "CViewContainer", "Split View"},
    {"CStringListControl", "CControl", "String List Control"},
    {"CTextButton", "CControl", "Text Button"},
    {"CTextEdit", "CTextLabel", "Text Edit"},
    {"CTextLabel", "CParamDisplay", "Label"},
    {"UIViewSwitchContainer", "CViewContainer", "View Switch Container"},
    {"CViewContainer", "CView", "View Container"},
    {"CView", nullptr, "View"},
    {"CVuMeter", "CControl", "VU Meter"},
    {"CXYPad", "CParamDisplay", "XY Pad"},
    {"CVerticalSwitch", "CControl", "Vertical Switch"},
    {"CHorizontalSwitch", "CControl", "Horizontal Switch"},
    {"CRockerSwitch", "CControl", "Rocker Switch"},
};

// Compares registry and table index by index, then looks each name up and creates a view without
// any attributes.
TEST_F(CreatorTest, builtInCreatorsRegisterInTableOrder)
{
    const auto& creators = builtInViewCreators();
    // Stops the test when the counts differ, since the loop takes its bound from the registry and
    // would otherwise read past the table.
    ASSERT_EQ(creators.size(), std::size(kRegistrations));
    for (size_t i = 0; i < creators.size(); ++i) {
        const Registration& row = kRegistrations[i];
        SCOPED_TRACE(row.className);
        EXPECT_STREQ(creators[i]->viewClassName(), row.className);
        // The string comparison accepts two null pointers as equal, which the row for CView with
        // its null base name relies on.
        EXPECT_STREQ(creators[i]->baseClassName(), row.baseName);
        EXPECT_STREQ(creators[i]->displayName(), row.displayName);
        // The lookup has to return the very object in the list, not just one with the same name.
        EXPECT_EQ(UIViewFactory::findCreator(row.className), creators[i]);
        // The created view arrives as a plain pointer. Adopting it hands its reference to the
        // smart pointer, which lets go of the view at the end of each round.
        auto view = SharedPointer<CView>::adopt(creators[i]->create(UIAttributes(), description));
        EXPECT_TRUE(view);
    }
}

// One creator's own attributes: "name:kind" separated by ';', a list's texts in
// parentheses separated by '|', a range in brackets. Kinds: B I F S C N(font)
// M(bitmap) P R T L G.
const std::map<std::string, std::string> kAttributeTables{
    {"CView", "origin:P;size:P;opacity:F[0,1];transparent:B;mouse-enabled:B;wants-focus:B;bitmap:M;"
              "disabled-bitmap:M;autosize:S;tooltip:S;custom-view-name:S;sub-controller:S;uidesc-label:S"},
    {"CControl", "control-tag:T;default-value:F;min-value:F;max-value:F;wheel-inc-value:F"},
    {"CViewContainer", "background-color:C;background-color-draw-style:L(stroked|filled|filled and stroked)"},
    {"CLayeredViewContainer", "z-index:I"},
    {"CRowColumnView",
     "row-style:B;spacing:I;margin:R;equal-size-layout:L(left-top|center|right-bottom|stretch|top-left|top-center|"
     "top-right|middle-left|middle-center|middle-right|bottom-left|bottom-center|bottom-right);"
     "hide-clipped-subviews:B;animate-view-resizing:B;view-resize-animation-time:I"},
    {"CScrollView", "container-size:P;scrollbar-background-color:C;scrollbar-frame-color:C;scrollbar-scroller-color:C;"
                    "horizontal-scrollbar:B;vertical-scrollbar:B;auto-hide-scrollbars:B;auto-drag-scrolling:B;"
                    "overlay-scrollbars:B;scrollbar-width:I;bordered:B;follow-focus-view:B"},
    {"CShadowViewContainer", "shadow-intensity:F[0,1];shadow-offset:P;shadow-blur-size:F[0.8,20]"},
    {"CSplitView", "orientation:L(horizontal|vertical);resize-method:L(first|second|last|all);separator-width:I"},
    {"UIViewSwitchContainer", "template-names:S;template-switch-control:T;animation-style:L(fade|move|push);"
                              "animation-timing-function:L(linear|easy-in|easy-out|easy-in-out|easy);"
                              "animation-time:I"},
    {"CGradientView", "gradient-style:L(linear|radial);gradient:G;gradient-angle:F[0,360];radial-center:P;"
                      "radial-radius:F;frame-color:C;round-rect-radius:F;frame-width:F;draw-antialiased:B"},
    {"CParamDisplay", "font:N;font-color:C;back-color:C;frame-color:C;shadow-color:C;round-rect-radius:F;"
                      "frame-width:F;text-alignment:S;text-inset:P;text-shadow-offset:P;value-precision:I;"
                      "background-offset:P;font-antialias:B;style-3D-in:B;style-3D-out:B;style-no-frame:B;"
                      "style-no-text:B;style-no-draw:B;style-shadow-text:B;style-round-rect:B;text-rotation:F[0,360]"},
    {"CTextLabel", "title:S;truncate-mode:L(none|head|tail)"},
    {"CMultiLineTextLabel", "line-layout:L(clip|truncate|wrap);auto-height:B;vertical-centered:B"},
    {"CTextEdit", "secure-style:B;immediate-text-change:B;style-doubleclick:B;placeholder-title:S"},
    {"CSearchTextEdit", "clearmark-inset:P"},
    {"COptionMenu", "menu-popup-style:B;menu-check-style:B"},
    {"CStringListControl", "style-hover:B;font:N;font-color:C;font-color-selected:C;back-color:C;"
                           "back-color-selected:C;hover-color:C;line-color:C;line-width:F;text-inset:F;row-height:F;"
                           "text-alignment:S"},
    {"CKickButton", "height-of-one-image:I;sub-pixmaps:I"},
    {"CMovieBitmap", "height-of-one-image:I;sub-pixmaps:I"},
    {"CMovieButton", "height-of-one-image:I;sub-pixmaps:I"},
    {"CRockerSwitch", "height-of-one-image:I;sub-pixmaps:I"},
    {"CVerticalSwitch", "inverse-bitmap:B;height-of-one-image:I;sub-pixmaps:I"},
    {"CHorizontalSwitch", "inverse-bitmap:B;height-of-one-image:I;sub-pixmaps:I"},
    {"CKnob", "circle-drawing:B;corona-drawing:B;corona-outline:B;corona-from-center:B;corona-inverted:B;"
              "corona-dash-dot:B;corona-line-cap-butt:B;skip-handle-drawing:B;corona-inset:F;corona-color:C;"
              "handle-shadow-color:C;handle-color:C;handle-line-width:F;corona-outline-width-add:F;"
              "corona-dash-dot-lengths:S;handle-bitmap:M;angle-start:F;angle-range:F;knob-range:F;value-inset:F;"
              "zoom-factor:F"},
    {"CAnimKnob", "inverse-bitmap:B;height-of-one-image:I;sub-pixmaps:I;angle-start:F;angle-range:F;knob-range:F;"
                  "value-inset:F;zoom-factor:F"},
    {"CSlider", "mode:L(touch|relative touch|free click|ramp|use global);orientation:L(horizontal|vertical);"
                "reverse-orientation:B;handle-offset:P;zoom-factor:F;handle-bitmap:M;bitmap-offset:P;draw-frame:B;"
                "draw-back:B;draw-value:B;draw-value-from-center:B;draw-value-inverted:B;frame-width:F;"
                "draw-frame-color:C;draw-back-color:C;draw-value-color:C"},
    {"COnOffButton", ""},
    {"CCheckBox", "title:S;font:N;font-color:C;boxframe-color:C;boxfill-color:C;checkmark-color:C;frame-width:F;"
                  "round-rect-radius:F;autosize-to-fit:B;draw-crossbox:B"},
    {"CTextButton", "kick-style:B;title:S;font:N;text-color:C;text-color-highlighted:C;gradient:G;"
                    "gradient-highlighted:G;frame-color:C;frame-color-highlighted:C;round-radius:F;frame-width:F;"
                    "icon-text-margin:F;text-alignment:S;icon:M;icon-highlighted:M;"
                    "icon-position:L(left|center above text|center below text|right)"},
    {"CSegmentButton", "style:L(horizontal|vertical|horizontal-inverse|vertical-inverse);"
                       "selection-mode:L(Single|Single-Toggle|Multiple);segment-names:S;font:N;text-color:C;"
                       "text-color-highlighted:C;gradient:G;gradient-highlighted:G;frame-color:C;round-radius:F;"
                       "frame-width:F;icon-text-margin:F;text-alignment:S;truncate-mode:L(none|head|tail)"},
    {"CAutoAnimation", "animation-time:I;bitmap-offset:P"},
    {"CAnimationSplashScreen", "splash-bitmap:M;splash-origin:P;splash-size:P;animation-index:I;animation-time:I"},
    {"CVuMeter", "off-bitmap:M;num-led:I;orientation:L(horizontal|vertical);decrease-step-value:F"},
    {"CXYPad", "handle-bitmap:M"},
};

// One parsed entry of an attribute table. The values are filled only for lists, and the limits
// mean something only while ranged is set.
struct AttributeRow {
    std::string name;
    AttributeValueType type{Unknown};
    std::vector<std::string> values;
    bool ranged{false};
    double minimum{0.}, maximum{0.};
};

// Splits a table at the semicolons into rows, keeping their order, which the test compares with
// the creator's. The entry "opacity:F[0,1]" becomes the name "opacity", the kind Float and the
// limits 0 and 1. An empty table, as COnOffButton has, gives no rows.
std::vector<AttributeRow> parseTable(const std::string& table)
{
    static const std::map<char, AttributeValueType> kKinds{
        {'B', Boolean}, {'I', Integer}, {'F', Float}, {'S', String}, {'C', Color},   {'N', Font},
        {'M', Bitmap},  {'P', Point},   {'R', Rect},  {'T', Tag},    {'L', List},    {'G', Gradient}};
    std::vector<AttributeRow> rows;
    std::stringstream entries(table);
    for (std::string entry; std::getline(entries, entry, ';');) {
        AttributeRow row;
        const size_t colon = entry.find(':');
        row.name = entry.substr(0, colon);
        // The kind is the single letter after the colon. A letter missing from the map makes at()
        // throw, so a typing error in a table fails the test instead of passing as some other
        // kind.
        row.type = kKinds.at(entry[colon + 1]);
        // What follows the letter: empty for a plain kind, otherwise the bracketed part. For
        // "orientation:L(horizontal|vertical)" it is "(horizontal|vertical)".
        const std::string rest = entry.substr(colon + 2);
        if (!rest.empty() && rest[0] == '(') {
            // Drops the first and the last character, the parentheses, before splitting at the
            // bars. The texts themselves may contain spaces, as in "filled and stroked".
            std::stringstream values(rest.substr(1, rest.size() - 2));
            for (std::string value; std::getline(values, value, '|');)
                row.values.push_back(value);
        } else if (!rest.empty() && rest[0] == '[') {
            row.ranged = true;
            // The %lf conversions require pointers to double, so the limits in the row have to
            // keep that type.
            std::sscanf(rest.c_str(), "[%lf,%lf]", &row.minimum, &row.maximum);
        }
        rows.push_back(row);
    }
    return rows;
}

// Checks each creator's answers about its own attributes only; what it inherits is listed under
// its base and tested there.
TEST_F(CreatorTest, attributeTablesOfEveryCreator)
{
    // Equal counts, together with the lookup by name below that throws on a missing entry, rule
    // out both a creator without a table and a table without a creator.
    ASSERT_EQ(kAttributeTables.size(), builtInViewCreators().size());
    for (const IViewCreator* creator : builtInViewCreators()) {
        SCOPED_TRACE(creator->viewClassName());
        const auto rows = parseTable(kAttributeTables.at(creator->viewClassName()));
        // The list starts with an entry already in it, to prove that the creator appends and does
        // not clear. That is why the names below are compared at i + 1.
        std::vector<std::string> names{"kept"};
        EXPECT_TRUE(creator->listAttributeNames(names));
        // Ends the test on a wrong count before names is indexed by the number of rows.
        ASSERT_EQ(names.size(), rows.size() + 1);
        for (size_t i = 0; i < rows.size(); ++i) {
            const AttributeRow& row = rows[i];
            SCOPED_TRACE(row.name);
            EXPECT_EQ(names[i + 1], row.name);
            EXPECT_EQ(creator->attributeTypeOf(row.name), row.type);
            std::vector<const std::string*> values;
            // The call has to report success for the list kind and for no other; a creator that
            // answers true with an empty list for, say, a color would fail here.
            EXPECT_EQ(creator->listPossibleValues(row.name, values), row.type == List);
            std::vector<std::string> texts;
            // The creator hands out pointers to its texts, so they are copied into strings first;
            // comparing the pointers would say nothing about the content.
            for (const std::string* value : values)
                texts.push_back(*value);
            EXPECT_EQ(texts, row.values);
            // No range in the tables has -7 as a limit, so a creator that reports a range without
            // writing both outputs is caught by the comparisons below.
            double minimum = -7., maximum = -7.;
            EXPECT_EQ(creator->valueRange(row.name, minimum, maximum), row.ranged);
            if (row.ranged) {
                EXPECT_EQ(minimum, row.minimum);
                EXPECT_EQ(maximum, row.maximum);
            }
        }
        // Names that no creator lists. "free-click" is the telling one: the slider reacts to it
        // when a view is built, yet it must neither show up with a kind nor be readable.
        for (const char* other : {"nothing", "class", "free-click", "gradient-start-color"}) {
            EXPECT_EQ(creator->attributeTypeOf(other), Unknown);
            // A failed read has to leave the output text alone, so the text is set beforehand and
            // compared after the call.
            std::string value = "kept";
            auto view = build(creator->viewClassName(), {});
            EXPECT_FALSE(creator->readAttributeValue(view, other, value, description));
            EXPECT_EQ(value, "kept");
        }
    }
}

// Forwards to the creator it stands for and logs each apply.
class RecordingProxy : public IViewCreator {
public:
    // Keeps references only, so both the real creator and the log have to outlive the proxy.
    RecordingProxy(const IViewCreator& real, CallLog& log) : real(real), log(log) {}
    // Reporting the real names is what makes the replacement work: the proxy is found under the
    // same class name, and the walk continues from it to the same base.
    const char* viewClassName() const override { return real.viewClassName(); }
    const char* baseClassName() const override { return real.baseClassName(); }
    CView* create(const UIAttributes& a, const IUIDescription* d) const override { return real.create(a, d); }
    bool applyAttributes(CView* view, const UIAttributes& a, const IUIDescription* d) const override
    {
        // Logged before refuse is looked at, so a creator that stops the walk still appears in the
        // log as its last entry.
        log.push_back(real.viewClassName());
        // When refusing, the real creator is not called at all, so none of its attributes reach
        // the view.
        return !refuse && real.applyAttributes(view, a, d);
    }
    bool listAttributeNames(std::vector<std::string>& n) const override { return real.listAttributeNames(n); }
    AttributeValueType attributeTypeOf(const std::string& n) const override { return real.attributeTypeOf(n); }
    bool readAttributeValue(CView* v, const std::string& n, std::string& o, const IUIDescription* d) const override
    {
        return real.readAttributeValue(v, n, o, d);
    }
    bool listPossibleValues(const std::string& n, std::vector<const std::string*>& v) const override
    {
        return real.listPossibleValues(n, v);
    }
    bool valueRange(const std::string& n, double& a, double& b) const override { return real.valueRange(n, a, b); }
    const char* displayName() const override { return real.displayName(); }

    const IViewCreator& real;
    // Shared by the proxies of one chain, which is how the order of calls across them becomes
    // visible.
    CallLog& log;
    // Makes the next applies fail. The test sets it on one proxy between two builds.
    bool refuse{false};
};

// Replaces a whole chain of creators with recording proxies, builds a view and compares the order
// of the applies with the chain of base names. A second build, in which one creator refuses, shows
// that the walk stops there.
TEST_F(CreatorTest, chainsWalkOwnThenBaseThenView)
{
    for (const IViewCreator* creator : builtInViewCreators()) {
        SCOPED_TRACE(creator->viewClassName());
        CallLog expected;
        // Declared outside the inner block, so the proxies are still alive when the scopes that
        // registered them end.
        std::vector<std::unique_ptr<RecordingProxy>> proxies;
        CallLog log;
        // Follows the base names until a lookup finds no creator, which happens after CView with
        // its null base. For CSearchTextEdit this gives CSearchTextEdit, CTextEdit, CTextLabel,
        // CParamDisplay, CControl, CView.
        for (const IViewCreator* c = creator; c; c = UIViewFactory::findCreator(c->baseClassName())) {
            expected.push_back(c->viewClassName());
            proxies.push_back(std::make_unique<RecordingProxy>(*c, log));
        }
        EXPECT_EQ(expected.back(), "CView");
        {
            std::vector<const IViewCreator*> list;
            for (const auto& proxy : proxies)
                list.push_back(proxy.get());
            // Swap the chain's creators for their proxies, nearest base first, so that
            // each lookup while swapping still finds the real one.
            std::unique_ptr<CreatorScope> scopes[8];
            // Testing before decrementing lets the unsigned index count down to 0 without
            // wrapping: three proxies are visited as 2, 1, 0.
            for (size_t i = list.size(); i-- > 0;)
                scopes[i] = std::make_unique<CreatorScope>(std::initializer_list<const IViewCreator*>{list[i]});
            // The origin belongs to CView, the last creator of the chain, so it arrives only if
            // the walk gets that far.
            auto view = build(creator->viewClassName(), {{"origin", "3, 4"}});
            ASSERT_TRUE(view);
            EXPECT_EQ(log, expected);
            // CView alone has no base that could refuse, so its chain of one skips this part.
            if (proxies.size() > 1) {
                // The log still holds the first build's calls, which would otherwise be mixed with
                // those of the second.
                log.clear();
                // Index 1 is the direct base of the creator under test. For a class directly above
                // the root, such as CControl, that is CView itself.
                proxies[1]->refuse = true;
                auto stopped = build(creator->viewClassName(), {{"origin", "3, 4"}});
                ASSERT_TRUE(stopped) << "a refused walk still gives the view";
                // Exactly two entries: the creator's own apply, which succeeded, and the one that
                // refused. Any further name would mean the walk went on after the failure.
                EXPECT_EQ(log, (CallLog{expected[0], expected[1]}));
                EXPECT_NE(stopped->getViewRect().left, 3.) << "the view's own attributes were not reached";
            }
        }
        // Checked after the block has ended, when the real creator has to be back in place; the
        // next round of the loop and the other tests look it up by name.
        EXPECT_EQ(UIViewFactory::findCreator(creator->viewClassName()), creator);
    }
}

// Where the kind alone gives no text that means something.
const std::map<std::string, std::vector<std::string>> kSamples{
    {"autosize", {"left top", "right bottom row column"}},
    {"corona-dash-dot-lengths", {"2,3", ""}},
    {"text-alignment", {"left", "center", "right"}},
    {"segment-names", {"A,B", ""}},
    {"template-names", {"a,b"}},
    {"title", {"Line\\nTwo", ""}},
    {"tooltip", {"tip"}},
};

// Chooses the texts to try for an attribute. An entry in the sample map comes first and goes by
// name alone, so "title" gets the same texts for every class that has it; otherwise the kind
// decides.
std::vector<std::string> samplesFor(const IViewCreator& creator, const std::string& name)
{
    if (auto it = kSamples.find(name); it != kSamples.end())
        return it->second;
    double minimum = 0., maximum = 0.;
    switch (creator.attributeTypeOf(name)) {
    case Boolean:
        return {"true", "false"};
    case Integer:
        return {"3", "0"};
    case Float:
        // A ranged value is tried at a quarter of its range, which lies strictly inside the
        // limits: 0 to 360 gives 90, and 0.8 to 20 gives 0.8 + 19.2 * 0.25 = 5.6.
        if (creator.valueRange(name, minimum, maximum))
            return {UIAttributes::doubleToText(minimum + (maximum - minimum) * 0.25, 6)};
        // Without a range, one fraction and one whole number are tried, as the two may be written
        // differently when read back.
        return {"0.75", "2"};
    case String:
        return {"text", ""};
    case Color:
        return {"red", "#10203040", ""};
    case Font:
        return {"Big"};
    case Bitmap:
        return {"knob", ""};
    case Point:
        return {"3, 4"};
    case Rect:
        return {"1, 2, 3, 4"};
    case Tag:
        return {"Gain"};
    case Gradient:
        return {"Fade", "nothing"};
    // A list is tried with each text the creator offers, so an entry added to a list is covered
    // without a change here.
    case List: {
        std::vector<const std::string*> values;
        creator.listPossibleValues(name, values);
        // Copies the texts, because the caller needs strings of its own while the creator hands
        // out pointers.
        std::vector<std::string> texts;
        for (const std::string* value : values)
            texts.push_back(*value);
        return texts;
    }
    default:
        // An unknown kind gives no samples, so the caller's loop passes over such an attribute
        // without failing; the test of the attribute tables is the one that notices a wrong kind.
        return {};
    }
}

// Builds a view from a sample, reads the attribute, builds a second view from the text that was
// read and reads again. The two read texts have to agree, so saving and loading a description does
// not drift.
TEST_F(CreatorTest, everyAttributeReadBackAppliesAsItself)
{
    for (const IViewCreator* creator : builtInViewCreators()) {
        const std::string className = creator->viewClassName();
        std::vector<std::string> names;
        creator->listAttributeNames(names);
        for (const std::string& name : names) {
            for (const std::string& sample : samplesFor(*creator, name)) {
                SCOPED_TRACE(className + " " + name + "=" + sample);
                auto first = build(className, {{name, sample}});
                ASSERT_TRUE(first);
                std::string value;
                // Some samples leave nothing to read, for which a creator may report failure.
                // There is then no text to carry over and the sample is skipped.
                if (!creator->readAttributeValue(first, name, value, description))
                    continue;
                // Uses the text that was read, not the sample. A creator may write a value in
                // another form or keep its default, and that is fine as long as the form it writes
                // is stable.
                auto second = build(className, {{name, value}});
                std::string again;
                // Once the first read gave a text, the second one has to succeed as well; there is
                // no skipping here.
                EXPECT_TRUE(creator->readAttributeValue(second, name, again, description));
                EXPECT_EQ(again, value);
            }
        }
    }
}

} // namespace
} // namespace LYRGUI::TestPlatform

namespace LYRGUI::TestPlatform {
namespace {

// A setter call that tries to store an index for which the attribute has no text. It goes through
// the class's own setter because the attribute texts cannot express such a value.
struct OutsideIndex {
    const char* className;
    const char* attribute;
    std::function<void(CView&)> store;
};

// Attributes stored as an index are read by looking up a text. For an index past the table or
// below zero the read has to fail instead of indexing out of bounds.
TEST_F(CreatorTest, readBacksOfIndicesOutsideTheirTablesGiveNothing)
{
    // The casts are to references, so a view of the wrong class throws and fails the test instead
    // of leaving the row without effect. Both directions are tried: large values such as 99, and
    // negative ones such as -1 and -2.
    const std::vector<OutsideIndex> rows{
        {"CViewContainer", "background-color-draw-style",
         [](CView& v) { dynamic_cast<CViewContainer&>(v).setBackgroundColorDrawStyle(7); }},
        {"CRowColumnView", "equal-size-layout", [](CView& v) { dynamic_cast<CRowColumnView&>(v).setLayoutStyle(99); }},
        {"CSplitView", "resize-method", [](CView& v) { dynamic_cast<CSplitView&>(v).setResizeMethod(-1); }},
        {"CSlider", "mode",
         [](CView& v) { dynamic_cast<CSlider&>(v).setSliderMode(static_cast<CSliderMode>(9)); }},
        {"CMultiLineTextLabel", "line-layout",
         [](CView& v) {
             // Three layouts are listed, clip, truncate and wrap, with the indices 0 to 2, so 5
             // has no text.
             dynamic_cast<CMultiLineTextLabel&>(v).setLineLayout(static_cast<CMultiLineTextLabel::LineLayout>(5));
         }},
        {"CSegmentButton", "selection-mode",
         [](CView& v) {
             // There are likewise three selection modes, so 5 lies outside the indices 0 to 2.
             dynamic_cast<CSegmentButton&>(v).setSelectionMode(static_cast<CSegmentButton::SelectionMode>(5));
         }},
        {"CSegmentButton", "style", [](CView& v) { dynamic_cast<CSegmentButton&>(v).setStyle(9); }},
        {"UIViewSwitchContainer", "animation-style",
         [](CView& v) { dynamic_cast<UIViewSwitchContainer&>(v).setAnimationStyle(9); }},
        {"UIViewSwitchContainer", "animation-timing-function",
         [](CView& v) { dynamic_cast<UIViewSwitchContainer&>(v).setTimingFunction(-2); }},
        {"CGradientView", "gradient-style", [](CView& v) { dynamic_cast<CGradientView&>(v).setGradientStyle(5); }},
    };
    for (const OutsideIndex& row : rows) {
        SCOPED_TRACE(std::string(row.className) + " " + row.attribute);
        auto view = build(row.className, {});
        row.store(*view);
        // Set beforehand so that the failing branch can tell an untouched output from one that was
        // cleared or partly written.
        std::string value = "kept";
        const IViewCreator* creator = UIViewFactory::findCreator(row.className);
        // The setter may refuse the index; then the stored one is still in the table.
        std::vector<const std::string*> values;
        creator->listPossibleValues(row.attribute, values);
        // Two results are accepted: a text that is in the creator's list, or a failure that leaves
        // the output as it was. A success with any other text, an empty one included, fails the
        // test.
        if (creator->readAttributeValue(view, row.attribute, value, description)) {
            // Compares the texts behind the pointers, since value is a separate string and never
            // shares an address with the list.
            EXPECT_NE(std::find_if(values.begin(), values.end(), [&](const std::string* t) { return *t == value; }),
                      values.end());
        } else {
            EXPECT_EQ(value, "kept");
        }
    }
}

// Widths and spacings are set as doubles but read as integers. Values outside the 32-bit range
// have to be clamped before the conversion, which C++ leaves undefined for them.
TEST_F(CreatorTest, readBacksThatCutADoubleSaturate)
{
    auto split = build("CSplitView", {});
    // The positive side: 1e300 has to end at the largest integer, 2147483647.
    split.cast<CSplitView>()->setSeparatorWidth(1e300);
    EXPECT_EQ(read(split, "CSplitView", "separator-width"), "2147483647");
    auto rowColumn = build("CRowColumnView", {});
    // The negative side is checked on another class: -1e300 has to end at the smallest integer,
    // -2147483648, whose magnitude is one more than that of the largest.
    rowColumn.cast<CRowColumnView>()->setSpacing(-1e300);
    EXPECT_EQ(read(rowColumn, "CRowColumnView", "spacing"), "-2147483648");
}

} // namespace
} // namespace LYRGUI::TestPlatform
