/*
 * Checks a button divided into segments, from the mapping between value and segment to layout,
 * clicks, arrow keys, drawing and copying. In the single modes the value is a position from 0 to 1
 * that picks one segment; in the multiple mode it is a set of bits, one for each segment. The
 * fixture builds an attached button, and its helpers press a segment, read the selected flags or
 * pull separator lines out of the recorded path calls. User changes are followed through the
 * shared log, which is cleared before the part under test. Large segment counts show that drawing
 * depends on the visible pixels, not on the number of segments.
 */
#include "lyrgui/lib/controls/csegmentbutton.h"

#include <regex>

#include "lyrgui/lib/cgradient.h"
#include "tests/controls/controltestsupport.h"

namespace LYRGUI::TestPlatform {
namespace {

using Mode = CSegmentButton::SelectionMode;

class SegmentButtonTest : public ControlTest {
protected:
    // count segments "s0", "s1", ... on a 120 x 30 button at (0, 0), attached.
    CSegmentButton* addButton(std::size_t count, int32_t style = CSegmentButton::kHorizontal,
                              Mode mode = Mode::kSingle)
    {
        // Style and mode are set before the segments are added, so in multiple mode each
        // addSegment already works under that mode's limit.
        auto* button = new CSegmentButton(CRect(0, 0, 120, 30), &listener, 5);
        button->setStyle(style);
        button->setSelectionMode(mode);
        for (std::size_t i = 0; i < count; ++i) {
            CSegmentButton::Segment segment;
            segment.title = "s" + std::to_string(i);
            EXPECT_TRUE(button->addSegment(segment));
        }
        frame->addView(button);
        // Whatever building and attaching logged is dropped, so tests count only their own
        // changes.
        log.clear();
        return button;
    }
    // The point comes from the segment's current rectangle, so a click finds its target in any
    // style. The press must report that no further events are wanted, even when the buttons select
    // nothing.
    static void click(CSegmentButton* button, std::size_t segment,
                      int32_t buttons = CButtonState::kLeft)
    {
        const CPoint c = button->getSegments().at(segment).rect.getCenter();
        EXPECT_EQ(down(button, c.x, c.y, buttons), kMouseDownEventHandledButNoMoreEvents);
    }
    static std::vector<bool> selection(const CSegmentButton* button)
    {
        std::vector<bool> flags;
        for (const auto& segment : button->getSegments())
            flags.push_back(segment.selected);
        return flags;
    }
    // The separators of the stroked outline: each "begin(..) line(..)" pair.
    std::vector<std::string> separators(CSegmentButton* button)
    {
        std::vector<std::string> found;
        // Draws the whole button, since an update of only a part could leave separators out.
        for (const std::string& call : drawUpdateCalls(button, button->getViewRect(), {"drawGraphicsPath"})) {
            if (call.find(",2,") == std::string::npos)
                continue;
            // Group 1 is the start point and group 2 the end point, brackets included, so a pair
            // is returned as "(40,0)-(40,30)". One path call can hold many pairs, hence the
            // iterator.
            static const std::regex pair(R"(begin(\([^)]*\)) line(\([^)]*\)))");
            for (std::sregex_iterator it(call.begin(), call.end(), pair), end; it != end; ++it)
                found.push_back((*it)[1].str() + "-" + (*it)[2].str());
        }
        return found;
    }
};

// Reading and writing use different scales. With 4 segments a value v picks floor(v * 4), with 1
// counted to the last, while a click on index i writes i / 3. Index 1 gives 0.333, and 0.333 * 4 =
// 1.33 leads back to 1.
TEST_F(SegmentButtonTest, theValueSelectsASegmentAndAClickSetsItsValue)
{
    auto* button = addButton(4);
    struct Case {
        float normalized;
        int32_t index;
    };
    // Values outside 0 to 1 belong to no segment and give -1 instead of the nearest end.
    for (const Case& c : {Case{0.f, 0}, Case{0.24f, 0}, Case{0.25f, 1}, Case{0.5f, 2},
                          Case{0.99f, 3}, Case{1.f, 3}, Case{-0.1f, -1}, Case{1.5f, -1}})
        EXPECT_EQ(button->getSegmentIndex(c.normalized), c.index) << c.normalized;
    button->setValueNormalized(0.5f);
    // The value is set from code here, and valueChanged is called before the selected flags are
    // read.
    button->valueChanged();
    EXPECT_EQ(selection(button), (std::vector<bool>{false, false, true, false}));
    log.clear();
    click(button, 1);
    EXPECT_FLOAT_EQ(button->getValueNormalized(), 1.f / 3.f);
    // The listener's begin and end enclose those of the editor, and the value is reported once
    // between them; 5 is the tag given in addButton.
    EXPECT_EQ(roundNumbers(log), (Log{"listener.begin", "editor.begin(5)", "listener.value(0.3333)",
                        "editor.end(5)", "listener.end"}));
    log.clear();
    click(button, 1);
    EXPECT_TRUE(log.empty()) << "the selected segment again changes nothing";
    click(button, 2, CButtonState::kRight);
    click(button, 2, CButtonState::kLeft | CButtonState::kRight);
    EXPECT_TRUE(log.empty()) << "only the left button alone selects";
    EXPECT_EQ(button->getSelectedSegment(), 1);
}

// The inverse styles lay out the first segment at the far end, right or bottom, but the indices
// and their values stay the same.
TEST_F(SegmentButtonTest, eachStyleLaysItsSegmentsOutInItsOwnOrder)
{
    struct Case {
        int32_t style;
        CRect first;
        CRect last;
    };
    for (const Case& c : {Case{CSegmentButton::kHorizontal, CRect(0, 0, 40, 30), CRect(80, 0, 120, 30)},
                          Case{CSegmentButton::kVertical, CRect(0, 0, 120, 10), CRect(0, 20, 120, 30)},
                          Case{CSegmentButton::kHorizontalInverse, CRect(80, 0, 120, 30),
                               CRect(0, 0, 40, 30)},
                          Case{CSegmentButton::kVerticalInverse, CRect(0, 20, 120, 30),
                               CRect(0, 0, 120, 10)}}) {
        auto* button = addButton(3, c.style);
        EXPECT_EQ(button->getSegments().front().rect, c.first) << c.style;
        EXPECT_EQ(button->getSegments().back().rect, c.last) << c.style;
        click(button, 2);
        // Index 2 of 3 writes 2 / (3 - 1) = 1.
        EXPECT_EQ(button->getValueNormalized(), 1.f) << "the click finds the segment in any style";
        frame->removeView(button);
    }
    // Rectangles are in the frame's coordinates and must follow both a move and a style change.
    // Two segments share the width of 40 as 20 each, then the height of 10 as 5 each.
    auto* moving = addButton(2);
    moving->setViewRect(CRect(10, 10, 50, 20));
    EXPECT_EQ(moving->getSegments()[1].rect, CRect(30, 10, 50, 20));
    moving->setStyle(CSegmentButton::kVertical);
    EXPECT_EQ(moving->getSegments()[1].rect, CRect(10, 15, 50, 20));
}

TEST_F(SegmentButtonTest, singleToggleWrapsFromTheLastSegmentToTheFirst)
{
    auto* button = addButton(3, CSegmentButton::kHorizontal, Mode::kSingleToggle);
    std::vector<int32_t> indices;
    // Pressing a segment that is not selected selects it, and pressing the selected one goes on to
    // the next. From 0 the presses give 2, then 0 by wrapping, 1, 0 since segment 0 was no longer
    // selected, and 1.
    for (std::size_t segment : {2u, 2u, 0u, 0u, 1u}) {
        click(button, segment);
        indices.push_back(button->getSelectedSegment());
    }
    EXPECT_EQ(indices, (std::vector<int32_t>{2, 0, 1, 0, 1}));
    // In this mode a press on the selected segment is a change too, so all five presses open and
    // close an edit.
    EXPECT_EQ(count("listener.begin"), 5);
    EXPECT_EQ(count("listener.end"), 5);
}

// Bit i stands for segment i. Segments 0 and 3 give 1 + 8 = 9, and pressing 0 again takes its bit
// away and leaves 8.
TEST_F(SegmentButtonTest, multipleKeepsItsBitSetWithinTheValueModel)
{
    auto* button = addButton(4, CSegmentButton::kHorizontal, Mode::kMultiple);
    EXPECT_EQ(button->getMax(), 15.f) << "2^4 - 1";
    click(button, 0);
    click(button, 3);
    EXPECT_EQ(button->getValue(), 9.f);
    EXPECT_EQ(selection(button), (std::vector<bool>{true, false, false, true}));
    click(button, 0);
    EXPECT_EQ(button->getValue(), 8.f);
    EXPECT_EQ(count("listener.begin"), 3);
    EXPECT_EQ(count("listener.end"), 3);
    // Setting from code names the wanted state instead of toggling: adding segment 1 gives 8 + 2 =
    // 10, and clearing segment 3 leaves 2.
    button->selectSegment(1, true);
    EXPECT_EQ(button->getValue(), 10.f);
    button->selectSegment(3, false);
    button->selectSegment(9, true);
    button->selectSegment(-1, true);
    EXPECT_EQ(button->getValue(), 2.f) << "indices past the segments are ignored";
    EXPECT_FALSE(key(button, VirtualKey::Right).isConsumed()) << "no keys in this mode";

    // 24 segments hold every bit exactly; the 25th is refused like the 33rd would be.
    auto* wide = addButton(24, CSegmentButton::kHorizontal, Mode::kMultiple);
    EXPECT_FALSE(wide->canAddOneMoreSegment());
    EXPECT_FALSE(wide->addSegment(CSegmentButton::Segment{}));
    EXPECT_EQ(wide->getSegments().size(), 24u);
    EXPECT_EQ(wide->getMax(), 16777215.f);
    // The highest and the lowest bit together, 2^23 + 1, use the float's whole precision; a
    // rounded value would lose segment 0.
    wide->selectSegment(23, true);
    wide->selectSegment(0, true);
    EXPECT_EQ(wide->getValue(), 8388609.f);
    EXPECT_TRUE(wide->isSegmentSelected(23) && wide->isSegmentSelected(0));
    EXPECT_FALSE(wide->isSegmentSelected(22));
    wide->removeSegment(23);
    EXPECT_EQ(wide->getValue(), 1.f) << "the removed segment's bit goes with it";
    // With 23 segments left the maximum is 2^23 - 1, and a value far above it is clamped to that.
    wide->setValue(1e30f);
    EXPECT_EQ(wide->getValue(), 8388607.f);
    wide->removeAllSegments();
    EXPECT_EQ(wide->getValue(), 0.f);
}

TEST_F(SegmentButtonTest, leavingMultipleGivesTheSingleModesTheirRangeBack)
{
    auto* button = addButton(3);
    // Index 1 of 3 is stored as 0.5, which the multiple mode then has to read as a set of bits.
    button->setSelectedSegment(1);
    button->setSelectionMode(Mode::kMultiple);
    EXPECT_EQ(button->getMax(), 7.f);
    EXPECT_EQ(button->getValue(), 0.f) << "0.5 holds no whole bit";
    EXPECT_EQ(selection(button), (std::vector<bool>{false, false, false}));
    // The set now holds 4 out of 7. Carried over as a ratio it would be 0.571 and pick segment 1,
    // but going back to single has to keep segment 2.
    button->selectSegment(2, true);
    button->setSelectionMode(Mode::kSingle);
    EXPECT_EQ(button->getMax(), 1.f);
    EXPECT_EQ(selection(button), (std::vector<bool>{false, false, true}));
    button->setSelectedSegment(0);
    EXPECT_EQ(button->getSelectedSegment(), 0);
    button->setSelectedSegment(3);
    EXPECT_EQ(button->getSelectedSegment(), 0) << "an index past the list is ignored";
}

// A key moves in the direction seen on screen, so in the inverse styles Left and Up raise the
// index. Arrows across the button's axis and moves past an end are consumed too, but change
// nothing and open no edit.
TEST_F(SegmentButtonTest, arrowKeysMoveAlongTheStyleAndStopAtTheEnds)
{
    struct Case {
        int32_t style;
        VirtualKey key;
        int32_t from;
        int32_t to;
    };
    const Case cases[] = {
        {CSegmentButton::kHorizontal, VirtualKey::Left, 1, 0},
        {CSegmentButton::kHorizontal, VirtualKey::Left, 0, 0},
        {CSegmentButton::kHorizontal, VirtualKey::Right, 1, 2},
        {CSegmentButton::kHorizontal, VirtualKey::Right, 2, 2},
        {CSegmentButton::kHorizontal, VirtualKey::Up, 1, 1},
        {CSegmentButton::kVertical, VirtualKey::Up, 1, 0},
        {CSegmentButton::kVertical, VirtualKey::Down, 1, 2},
        {CSegmentButton::kVertical, VirtualKey::Left, 1, 1},
        {CSegmentButton::kHorizontalInverse, VirtualKey::Left, 1, 2},
        {CSegmentButton::kHorizontalInverse, VirtualKey::Right, 1, 0},
        {CSegmentButton::kVerticalInverse, VirtualKey::Up, 1, 2},
        {CSegmentButton::kVerticalInverse, VirtualKey::Down, 0, 0},
        {CSegmentButton::kVerticalInverse, VirtualKey::Right, 0, 0},
    };
    for (const Case& c : cases) {
        auto* button = addButton(3, c.style);
        button->setSelectedSegment(c.from);
        log.clear();
        EXPECT_TRUE(key(button, c.key).isConsumed()) << c.style;
        EXPECT_EQ(button->getSelectedSegment(), c.to) << c.style << " " << static_cast<int>(c.key);
        // A key that leaves the selection alone must not report an edit that has no change in it.
        EXPECT_EQ(count("listener.begin"), c.from == c.to ? 0 : 1);
        frame->removeView(button);
    }
    // Key presses that are not plain arrows are left to others: with a modifier, on release,
    // another key, or an arrow that carries a character.
    auto* button = addButton(3);
    EXPECT_FALSE(key(button, VirtualKey::Right, EventType::KeyDown, ModifierKey::Shift).isConsumed());
    EXPECT_FALSE(key(button, VirtualKey::Right, EventType::KeyUp).isConsumed());
    EXPECT_FALSE(key(button, VirtualKey::Return).isConsumed());
    auto withCharacter = makeKeyEvent(EventType::KeyDown, VirtualKey::Right, 0, 'x');
    button->onKeyboardEvent(withCharacter);
    EXPECT_FALSE(withCharacter.isConsumed());
    EXPECT_EQ(button->getSelectedSegment(), 0);
}

TEST_F(SegmentButtonTest, theFrameGradientsAndSeparatorsAreDrawnByStyle)
{
    auto* button = addButton(3);
    auto plain = CGradient::create(0., 1., CColor(1, 1, 1, 255), CColor(2, 2, 2, 255));
    auto lit = CGradient::create(0., 1., CColor(9, 9, 9, 255), CColor(8, 8, 8, 255));
    button->setGradient(plain);
    button->setGradientHighlighted(lit);
    button->setSelectedSegment(1);
    // The first fill is the plain gradient from the whole button's top to its bottom, and the
    // second paints the highlighted one over the selected segment, which starts at x = 40.
    const auto fills = roundNumbers(drawUpdateCalls(button, button->getViewRect(), {"fillLinearGradient"}));
    ASSERT_EQ(fills.size(), 2u);
    EXPECT_NE(fills[0].find("rgba(1,1,1,255)"), std::string::npos);
    EXPECT_NE(fills[0].find(",(0,0),(0,30),"), std::string::npos) << fills[0];
    EXPECT_NE(fills[1].find("rgba(9,9,9,255)"), std::string::npos);
    EXPECT_NE(fills[1].find(",(40,0),(40,30),"), std::string::npos) << "the selected segment only";
    EXPECT_EQ(roundNumbers(separators(button)),
              (std::vector<std::string>{"(40,0)-(40,30)", "(80,0)-(80,30)"}));

    // Separators follow the order of the segments, so in this inverse style the line at 20 comes
    // before the one at 10. The gradients turn with the style and now run from left to right.
    button->setStyle(CSegmentButton::kVerticalInverse);
    EXPECT_EQ(roundNumbers(separators(button)),
              (std::vector<std::string>{"(0,20)-(120,20)", "(0,10)-(120,10)"}));
    const auto verticalFills =
        roundNumbers(drawUpdateCalls(button, button->getViewRect(), {"fillLinearGradient"}));
    ASSERT_EQ(verticalFills.size(), 2u);
    EXPECT_NE(verticalFills[0].find(",(0,0),(120,0),"), std::string::npos) << verticalFills[0];
    EXPECT_NE(verticalFills[1].find(",(0,10),(120,10),"), std::string::npos) << verticalFills[1];

    // Without a line width there is nothing to stroke.
    button->setFrameWidth(0.);
    EXPECT_TRUE(separators(button).empty());
    button->setFrameWidth(1.);
    // A fully transparent frame colour has the same effect, and then no path is drawn at all.
    button->setFrameColor(CColor(0, 0, 0, 0));
    EXPECT_TRUE(separators(button).empty());
    EXPECT_EQ(drawUpdateCalls(button, button->getViewRect(), {"drawGraphicsPath"}).size(), 0u);
}

TEST_F(SegmentButtonTest, segmentsDrawTheirLookOfTheSelectionAndOnlyWhereUpdated)
{
    auto off = plainBitmap("off", 4, 4);
    auto on = plainBitmap("on", 4, 4);
    auto back = plainBitmap("back", 60, 30);
    auto* button = new CSegmentButton(CRect(0, 0, 120, 30), &listener, 5);
    // Each pass fills a new segment, because the previous one was moved into the button.
    for (const char* title : {"s0", "s1"}) {
        CSegmentButton::Segment segment;
        segment.title = title;
        segment.icon = off;
        segment.iconHighlighted = on;
        segment.background = back;
        segment.iconPosition = IconPosition::Right;
        button->addSegment(std::move(segment));
    }
    frame->addView(button);
    ASSERT_EQ(button->getSegments()[0].title.getString(), "s0");
    button->setSelectedSegment(1);
    // Segments are drawn one after the other, each as background, icon, title. An icon 4 wide at
    // the right edge takes 56 to 60 and is centred in height, (30 - 4) / 2 = 13. The title is
    // placed in the space left of it, and the selected segment shows its highlighted icon and
    // white text.
    EXPECT_EQ(drawUpdateCalls(button, button->getViewRect(), {"drawBitmap", "drawString"}),
              (std::vector<std::string>{
                  "drawBitmap(back@1,(0,0,60,30),(0,0),1,0)",
                  "drawBitmap(off@1,(56,13,60,17),(0,0),1,0)",
                  "drawString(s0,(22,19.2),rgba(0,0,0,255),aa,Arial/12)",
                  "drawBitmap(back@1,(60,0,120,30),(0,0),1,0)",
                  "drawBitmap(on@1,(116,13,120,17),(0,0),1,0)",
                  "drawString(s1,(82,19.2),rgba(255,255,255,255),aa,Arial/12)",
              }));
    // The update from 70 to 80 lies wholly in the second segment, so the first one's title must
    // not be drawn.
    EXPECT_EQ(drawUpdateCalls(button, CRect(70, 0, 80, 10), {"drawString"}),
              (std::vector<std::string>{"drawString(s1,(82,19.2),rgba(255,255,255,255),aa,Arial/12)"}));
    // Earlier redraw requests are dropped so that the counts below belong to this one change of
    // selection.
    platformFrame->clearRecords();
    button->setSelectedSegment(0);
    // The segment that loses the selection and the one that gains it are each invalidated exactly
    // once.
    const auto& redrawn = platformFrame->invalidRects();
    EXPECT_EQ(std::count(redrawn.begin(), redrawn.end(), CRect(0, 0, 60, 30)), 1);
    EXPECT_EQ(std::count(redrawn.begin(), redrawn.end(), CRect(60, 0, 120, 30)), 1)
        << "both changed segments are redrawn";
}

TEST_F(SegmentButtonTest, manySegmentsDrawAndHitOnlyNearTheUpdateOrThePoint)
{
    // 100 segments of 1.2 each: an update 12 wide meets ten of them.
    for (int32_t style : {CSegmentButton::kHorizontal, CSegmentButton::kHorizontalInverse}) {
        SCOPED_TRACE(style);
        auto* button = addButton(100, style);
        const CRect update(0, 0, 12, 30);
        const auto strings = drawUpdateCalls(button, update, {"drawString"});
        EXPECT_EQ(strings.size(), 10u);
        size_t separatorsDrawn = 0;
        for (const std::string& call : drawUpdateCalls(button, update, {"drawGraphicsPath"}))
            for (size_t at = call.find("begin("); at != std::string::npos; at = call.find("begin(", at + 1))
                ++separatorsDrawn;
        // The bounds leave room for separators just outside the update whose line still reaches
        // into it.
        EXPECT_LE(separatorsDrawn, 13u) << "only those whose stroke reaches the update";
        EXPECT_GE(separatorsDrawn, 10u);
        // The first, a middle and the last segment are pressed, where an error of one in the
        // search would show.
        for (std::size_t segment : {0u, 57u, 99u}) {
            click(button, segment);
            EXPECT_EQ(button->getSelectedSegment(), static_cast<int32_t>(segment));
        }
        frame->removeView(button);
    }
}

// When many segments share a device pixel only one of them is drawn for it. The count then comes
// from the button's length times the scale factor, so 120 at factor 2 gives 240 and a height of 30
// at factor 4 gives 120.
TEST_F(SegmentButtonTest, segmentsThinnerThanADevicePixelAreDrawnOncePerPixel)
{
    struct Case {
        int32_t style;
        double scaleFactor;
        size_t drawn;
    };
    // 2,000 segments in 120: about 17 to a pixel.
    const Case cases[] = {
        {CSegmentButton::kHorizontal, 1., 120},
        {CSegmentButton::kHorizontalInverse, 1., 120},
        {CSegmentButton::kHorizontal, 2., 240},
        {CSegmentButton::kVertical, 1., 30},
        {CSegmentButton::kVerticalInverse, 4., 120},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.style);
        auto* button = addButton(2000, c.style);
        // Segment 1001 is not the one that stands for its pixel, so it has to be drawn in
        // addition; otherwise the selection could disappear.
        button->setSelectedSegment(1001);
        auto device = platform().makeDeviceContext();
        // The context is made here because the scale factor has to differ from case to case.
        auto context = adoptNew<CDrawContext>(device, CRect(0, 0, 500, 500), c.scaleFactor);
        device->clearCalls();
        button->drawUpdateRect(context, button->getViewRect());
        size_t strings = 0;
        size_t separatorsDrawn = 0;
        bool selectedShown = false;
        for (const std::string& call : device->calls()) {
            if (call.rfind("drawString(", 0) == 0) {
                ++strings;
                selectedShown = selectedShown || call.rfind("drawString(s1001,", 0) == 0;
            }
            for (size_t at = call.find("begin("); at != std::string::npos; at = call.find("begin(", at + 1))
                ++separatorsDrawn;
        }
        EXPECT_EQ(strings, c.drawn + 1) << "one a pixel, and the selected one";
        EXPECT_TRUE(selectedShown);
        // Separators are thinned out in the same way; one more or less is allowed for the ends.
        EXPECT_LE(separatorsDrawn, c.drawn + 1);
        EXPECT_GE(separatorsDrawn, c.drawn - 1);
        frame->removeView(button);
    }
}

TEST_F(SegmentButtonTest, theFocusRingFollowsTheRoundedFrame)
{
    auto* button = addButton(2);
    bool answer = false;
    const std::string path = focusPathOf(*button, &answer);
    EXPECT_TRUE(answer);
    EXPECT_FALSE(button->focusDrawnOnTop());
    // The path starts 0.5 inside the view, half of a line width of 1.
    EXPECT_NE(path.find("(0.5,0.5,"), std::string::npos) << path;
    button->setFrameWidth(-1.);
    EXPECT_EQ(focusPathOf(*button), path) << "a hairline frame counts as 1";
}

TEST_F(SegmentButtonTest, aCopyKeepsSegmentsAndSettingsAndDocumentValuesStaySafe)
{
    auto* button = addButton(3, CSegmentButton::kVertical, Mode::kSingleToggle);
    auto icon = plainBitmap("icon", 4, 4);
    // This is a copy, so giving it an icon leaves the button's own first segment as it was.
    auto segment = button->getSegments()[0];
    segment.icon = icon;
    button->addSegment(segment, 7);
    EXPECT_EQ(button->getSegments().size(), 3u) << "an index past the list adds nothing";
    // An index inside the list inserts before that position, so the new segment becomes number 1
    // of 4.
    button->addSegment(segment, 1);
    button->setRoundRadius(2.);
    SharedPointer<CSegmentButton> copy = adoptNew<CSegmentButton>(*button);
    EXPECT_EQ(copy->getSegments().size(), 4u);
    // The bitmap is shared with the copy, not duplicated.
    EXPECT_EQ(copy->getSegments()[1].icon.get(), icon.get());
    EXPECT_EQ(copy->getStyle(), CSegmentButton::kVertical);
    EXPECT_EQ(copy->getSelectionMode(), Mode::kSingleToggle);
    EXPECT_EQ(copy->getRoundRadius(), 2.);

    auto* one = addButton(1);
    one->setSelectedSegment(0);
    // The value of an index is i / (count - 1), which has no result for a single segment, so the
    // maximum is used in its place.
    EXPECT_EQ(one->getValue(), one->getMax()) << "one segment: 0 / 0 gives the maximum";
    // With no segments a key and a press are answered as usual, although there is nothing to
    // select.
    auto* none = addButton(0);
    EXPECT_TRUE(key(none, VirtualKey::Right).isConsumed());
    EXPECT_EQ(down(none, 5, 5), kMouseDownEventHandledButNoMoreEvents);
    // An unknown style, a line width and a value that are not numbers are all set before drawing,
    // which has to run through with no segment selected.
    none->setStyle(99);
    none->setFrameWidth(std::numeric_limits<double>::quiet_NaN());
    none->setValue(std::numeric_limits<float>::quiet_NaN());
    drawUpdateCalls(none, none->getViewRect());
    EXPECT_EQ(none->getSelectedSegment(), -1);
    // Whatever was logged along the way, each edit that began must also have ended.
    EXPECT_TRUE(log.empty() || count("listener.begin") == count("listener.end"));
}

} // namespace
} // namespace LYRGUI::TestPlatform
