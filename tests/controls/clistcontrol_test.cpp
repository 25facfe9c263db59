/*
 * Drives a list control through its public calls and checks how a value range becomes rows, how
 * rows are found, selected and hovered, and which rows get drawn. addList() builds a list, gives
 * it a configurator with one height and per-row flags, and adds it to the frame or another
 * container; press() then feeds it keys directly. Drawing is checked either by the recorded device
 * calls or by a drawer that logs the rows it receives. The fixture remembers only the latest
 * configurator, so a test that changes the row height does so right after addList() and then calls
 * recalculateLayout().
 */
#include "lyrgui/lib/controls/clistcontrol.h"

#include <cmath>
#include <limits>

#include "lyrgui/lib/cscrollview.h"
#include "tests/controls/controltestsupport.h"
#include "tests/gui/support/assertionrecorder.h"

namespace LYRGUI::TestPlatform {
namespace {

// Rows of one height; the flags per row position, selectable by default.
class TestConfigurator : public IListControlConfigurator, public PlainReferenceCounted {
public:
    explicit TestConfigurator(double height, std::vector<uint32_t> flags = {})
        : height(height), flags(std::move(flags))
    {
    }
    ListControlRowDesc getRowDesc(int32_t row) const override
    {
        // Counted in a const method, so that a test can show the list asked for no row at all.
        ++asked;
        const auto i = static_cast<std::size_t>(row);
        // Rows beyond the given flags fall back to selectable: an empty vector makes every row
        // selectable but none hoverable.
        return {height, i < flags.size() ? flags[i] : ListControlRowDesc::Selectable};
    }
    double height;
    std::vector<uint32_t> flags;
    mutable int asked{0};
};

class ListControlTest : public ControlTest {
protected:
    // The container keeps the new list, and the returned pointer serves only while it stays there.
    // Each call replaces the configurator member.
    CListControl* addList(float minValue, float maxValue, std::vector<uint32_t> flags = {},
                          CViewContainer* parent = nullptr)
    {
        auto* list = new CListControl(CRect(0, 0, 100, 10), &listener, 8);
        // A minimum must lie below the current maximum, so the maximum goes first to make room. It
        // is set again afterwards in case the first call met an old minimum that was still too
        // high for it.
        list->setMax(maxValue);
        list->setMin(minValue);
        list->setMax(maxValue);
        configurator = adoptNew<TestConfigurator>(12., std::move(flags));
        list->setConfigurator(configurator);
        (parent ? parent : frame)->addView(list);
        return list;
    }
    // Calls the key handler directly, without focus or the frame. The value cut to an integer is
    // the selected row. Tests preset consumed to true where they expect false, so that an
    // unwritten result would show.
    int32_t press(CListControl* list, VirtualKey virt, uint32_t modifiers = 0, bool* consumed = nullptr)
    {
        auto event = makeKeyEvent(EventType::KeyDown, virt, modifiers);
        list->onKeyboardEvent(event);
        if (consumed)
            *consumed = event.isConsumed();
        return static_cast<int32_t>(list->getValue());
    }
    SharedPointer<TestConfigurator> configurator;
};

constexpr uint32_t S = ListControlRowDesc::Selectable;
constexpr uint32_t H = ListControlRowDesc::Hoverable;

TEST_F(ListControlTest, rowsHeightsAndLookups)
{
    auto* list = addList(0.f, 4.f);
    EXPECT_EQ(list->getNumRows(), 5);
    EXPECT_EQ(list->getViewRect().getHeight(), 60.);
    // Row 2 starts at 2 * 12 = 24 and ends at 36.
    EXPECT_EQ(*list->getRowRect(2), CRect(0, 24, 100, 36));
    EXPECT_FALSE(list->getRowRect(5));
    // Only y picks the row: x = 500 lies far outside the list and still finds one. Row 4 covers 48
    // up to but not including 60, so 59 hits it and 60 hits nothing.
    EXPECT_EQ(list->getRowAtPoint(CPoint(500, -10)), 0) << "above the first row";
    EXPECT_EQ(list->getRowAtPoint(CPoint(0, 59)), 4);
    EXPECT_FALSE(list->getRowAtPoint(CPoint(0, 60)));

    list->setMin(4.f);
    EXPECT_EQ(list->getMin(), 0.f) << "a minimum equal to the maximum is refused";
    list->setMax(0.f);
    EXPECT_EQ(list->getMax(), 0.f) << "a maximum equal to the minimum is accepted";
    EXPECT_EQ(list->getViewRect().getHeight(), 12.);

    // Rows are numbered by value, not from zero: -2 to 0 gives the three rows -2, -1 and 0.
    auto* negative = addList(-2.f, 0.f);
    auto drawer = adoptNew<StringListControlDrawer>();
    negative->setDrawer(drawer);
    const auto calls = drawCalls(negative, {"drawString"});
    ASSERT_EQ(calls.size(), 3u);
    // rfind() with position 0 is a prefix test, and the comma keeps a longer number from matching.
    EXPECT_EQ(calls[0].rfind("drawString(-2,", 0), 0u);
    EXPECT_EQ(calls[2].rfind("drawString(0,", 0), 0u);
}

TEST_F(ListControlTest, boundsThatAreNotFiniteAreIgnored)
{
    auto* list = addList(0.f, 4.f);
    list->setValue(2.f);
    const float notFinite[] = {std::nanf(""), std::numeric_limits<float>::infinity(),
                               -std::numeric_limits<float>::infinity()};
    // NaN compares false with everything, so a plain range comparison can let it through. It and
    // both infinities must leave range, value and row count untouched.
    for (const float bound : notFinite) {
        list->setMax(bound);
        list->setMin(bound);
        EXPECT_EQ(list->getMax(), 4.f) << bound;
        EXPECT_EQ(list->getMin(), 0.f) << bound;
        EXPECT_EQ(list->getValue(), 2.f) << bound;
        EXPECT_EQ(list->getNumRows(), 5) << bound;
    }
}

TEST_F(ListControlTest, aRangeBelowItselfOrBeyondTheBoundHasNoRows)
{
    auto* list = new CListControl(CRect(0, 0, 100, 10));
    frame->addView(list);
    EXPECT_EQ(list->getNumRows(), 2);
    // Too large a range gives no rows instead of a shortened list.
    list->setMax(1e9f);
    EXPECT_EQ(list->getNumRows(), 0);
    auto config = adoptNew<TestConfigurator>(12.);
    list->setConfigurator(config);
    // One query per row would mean about a billion calls here, so the row count has to be checked
    // before the configurator is asked.
    EXPECT_EQ(config->asked, 0);
    EXPECT_EQ(list->getViewRect().getHeight(), 0.);
    bool consumed = true;
    press(list, VirtualKey::Down, 0, &consumed);
    EXPECT_FALSE(consumed);
    EXPECT_EQ(up(list, 5, 5), kMouseEventHandled);
    // The limit is 65,536 rows: 0 to 65535 just fits, and one more row empties the list.
    list->setMax(65535.f);
    EXPECT_EQ(list->getNumRows(), 65536);
    list->setMax(65536.f);
    EXPECT_EQ(list->getNumRows(), 0);
}

TEST_F(ListControlTest, withoutAConfiguratorOrWithFractionalBoundsNoLookupLeavesTheRows)
{
    auto* bare = new CListControl(CRect(0, 0, 100, 10));
    frame->addView(bare);
    // The range has four rows, but without a configurator there are no descriptions. Row lookups
    // therefore find nothing, and the search for a selectable row answers its own start.
    bare->setMax(3.f);
    EXPECT_FALSE(bare->isRowSelectable(2));
    EXPECT_FALSE(bare->getRowRect(1));
    EXPECT_EQ(bare->getNextSelectableRow(1, 1), 1);
    bool consumed = true;
    press(bare, VirtualKey::End, 0, &consumed);
    EXPECT_FALSE(consumed);
    // The calls are not compared; drawing without descriptions only has to return.
    drawCalls(bare);

    // Fractional bounds make the two numbers disagree: one row, yet a highest index of 1. An index
    // up to getMaxRowIndex() must still be checked against the descriptions.
    auto* list = addList(0.9f, 1.2f);
    EXPECT_EQ(list->getNumRows(), 1);
    EXPECT_EQ(list->getMaxRowIndex(), 1);
    EXPECT_FALSE(list->getRowRect(1)) << "the description vector has only row 0";
    EXPECT_EQ(list->getNextSelectableRow(1, 1), 0);
    EXPECT_EQ(list->getNextSelectableRow(-5, 1), 0) << "a start outside the rows still ends";
    EXPECT_EQ(list->getNextSelectableRow(40, -1), 0);
}

TEST_F(ListControlTest, keysWrapSkipAndIgnoreModifiers)
{
    // Rows 0, 2 and 3 can be selected. Down from 0 skips 1, and Up from 0 wraps round and skips 4.
    auto* list = addList(0.f, 4.f, {S, 0, S, S, 0});
    EXPECT_EQ(press(list, VirtualKey::Down), 2);
    EXPECT_EQ(press(list, VirtualKey::Down), 3);
    EXPECT_EQ(press(list, VirtualKey::Down), 0) << "wraps past the unselectable last row";
    EXPECT_EQ(press(list, VirtualKey::Up), 3);
    EXPECT_EQ(press(list, VirtualKey::Home), 0);
    EXPECT_EQ(press(list, VirtualKey::End), 3);
    bool consumed = true;
    EXPECT_EQ(press(list, VirtualKey::Up, ModifierKey::Shift, &consumed), 3);
    EXPECT_FALSE(consumed);
    EXPECT_EQ(press(list, VirtualKey::End, 0, &consumed), 3);
    EXPECT_FALSE(consumed) << "unchanged";
    // The six changes went to 2, 3, 0, 3, 0 and 3. The press with Shift and the End on the row
    // already selected opened no edit.
    EXPECT_EQ(count("listener.begin"), 6);
    // Disabling the mouse stops the keys as well; Home would otherwise have moved to row 0.
    list->setMouseEnabled(false);
    EXPECT_EQ(press(list, VirtualKey::Home, 0, &consumed), 3);
    EXPECT_FALSE(consumed);
}

TEST_F(ListControlTest, clicksSelectOnReleaseAndHoverFollowsHoverableRows)
{
    // With rows 12 high, y = 5 is row 0, 15 is row 1, 30 is row 2 and 40 is row 3.
    auto* list = addList(0.f, 3.f, {S | H, S, S | H, 0});
    EXPECT_EQ(down(list, 5, 30), kMouseEventHandled);
    EXPECT_EQ(list->getValue(), 0.f) << "the press selects nothing";
    EXPECT_EQ(down(list, 5, 30, CButtonState::kRight), kMouseDownEventHandledButNoMoreEvents);
    EXPECT_EQ(up(list, 5, 30), kMouseEventHandled);
    EXPECT_EQ(list->getValue(), 2.f);
    EXPECT_EQ(up(list, 5, 40), kMouseEventHandled) << "not selectable";
    EXPECT_EQ(up(list, 5, 30), kMouseEventHandled) << "already selected";
    // Three releases give one notification, because the second met an unselectable row and the
    // third changed nothing.
    EXPECT_EQ(count("listener.value(2)"), 1);

    move(list, 5, 5, 0);
    EXPECT_EQ(list->getHoveredRow(), 0);
    move(list, 5, 15, 0);
    EXPECT_FALSE(list->getHoveredRow()) << "row 1 is not hoverable";
    move(list, 5, 30, 0);
    EXPECT_EQ(list->getHoveredRow(), 2);
    auto drawer = adoptNew<StringListControlDrawer>();
    list->setDrawer(drawer);
    const auto fills = drawCalls(list, {"setFillColor"});
    EXPECT_EQ(std::count(fills.begin(), fills.end(), "setFillColor(" + fmt(drawer->getHoverColor()) + ")"), 1);
    CPoint p(0, 0);
    list->onMouseExited(p, 0);
    EXPECT_FALSE(list->getHoveredRow());
    move(list, 5, 30, 0);
    // Only the width changes, since four rows of 12 already make 48, and that is enough to drop
    // the hover.
    list->setViewRect(CRect(0, 0, 90, 48));
    EXPECT_FALSE(list->getHoveredRow()) << "a resize forgets the hovered row";

    auto* plain = addList(0.f, 2.f);
    move(plain, 5, 5, 0);
    EXPECT_FALSE(plain->getHoveredRow()) << "no row hovers";
}

TEST_F(ListControlTest, theStringDrawerDrawsLinesButNotBelowTheLastRow)
{
    auto* list = addList(0.f, 2.f);
    auto drawer = adoptNew<StringListControlDrawer>();
    drawer->setLineWidth(2.);
    drawer->setStringProvider([](int32_t row) -> SharedPointer<IPlatformString> {
        // A null string skips the text of row 1 but not its line, which leaves two lines and two
        // strings.
        if (row == 1)
            return nullptr;
        return getPlatformFactory()->createString(("row" + std::to_string(row)).c_str());
    });
    list->setDrawer(drawer);
    list->setValue(2.f);
    const auto calls = drawCalls(list, {"drawLine", "drawString"});
    ASSERT_EQ(calls.size(), 4u);
    EXPECT_EQ(calls[0], "drawLine(" + fmt(CPoint(0, 11)) + "," + fmt(CPoint(100, 11)) + ")");
    EXPECT_EQ(calls[1].rfind("drawString(row0,", 0), 0u);
    EXPECT_EQ(calls[2], "drawLine(" + fmt(CPoint(0, 23)) + "," + fmt(CPoint(100, 23)) + ")");
    EXPECT_EQ(calls[3].rfind("drawString(row2,", 0), 0u);
    EXPECT_NE(calls[3].find(fmt(drawer->getSelectedFontColor())), std::string::npos);
}

TEST_F(ListControlTest, insideAScrollViewTheListFillsItAndPagesStopAtTheEnds)
{
    auto* scroll = new CScrollView(CRect(0, 0, 100, 100), CRect(0, 0, 100, 100),
                                   CScrollView::kVerticalScrollbar | CScrollView::kDontDrawFrame |
                                       CScrollView::kOverlayScrollbars);
    frame->addView(scroll);
    // Five rows need only 60, less than the 100 visible, so the list is stretched and follows the
    // scroll view when that grows to 120.
    auto* small = addList(0.f, 4.f, {}, scroll);
    EXPECT_EQ(small->getViewRect().getHeight(), 100.) << "at least the visible height";
    scroll->setViewRect(CRect(0, 0, 100, 120));
    EXPECT_EQ(small->getViewRect().getHeight(), 120.);
    scroll->removeView(small);

    auto* list = addList(0.f, 29.f, {}, scroll);
    EXPECT_EQ(list->getViewRect().getHeight(), 360.);
    scroll->setContainerSize(CRect(0, 0, 100, 360));
    // The visible 120 hold ten rows, 0 to 9, so a page down from row 0 lands on 9.
    EXPECT_EQ(press(list, VirtualKey::PageDown), 9);
    EXPECT_EQ(press(list, VirtualKey::PageUp), 0);
    EXPECT_EQ(press(list, VirtualKey::PageUp), 0) << "stops at the first row";
    EXPECT_EQ(press(list, VirtualKey::End), 29);
    EXPECT_EQ(press(list, VirtualKey::PageDown), 29);

    // With every row unselectable, a page search that went on until it found a row would never
    // return.
    auto* unselectable = addList(0.f, 3.f, {0, 0, 0, 0}, scroll);
    bool consumed = true;
    press(unselectable, VirtualKey::PageDown, 0, &consumed);
    EXPECT_FALSE(consumed) << "no selectable row: the search ends";
    press(unselectable, VirtualKey::PageUp, 0, &consumed);
    EXPECT_FALSE(consumed);
}

// Logs the rows it is asked to draw.
class RowLog : public IListControlDrawer, public PlainReferenceCounted {
public:
    void drawBackground(CDrawContext*, const CRect&) override {}
    // Keeps a copy of each row with its selected and hovered state, to be examined after the draw.
    void drawRow(CDrawContext*, const CRect&, Row row) override { rows.push_back(row); }
    std::vector<Row> rows;
};

TEST_F(ListControlTest, rowsThinnerThanADevicePixelAreDrawnOncePerPixel)
{
    struct Case {
        double rowHeight;
        float maxValue;
        double scaleFactor;
        size_t drawn;
    };
    // 65,536 rows of 0.001 are 65.536 high: 66 pixels at scale 1, and 131.072, so 132 pixels, at
    // scale 2. Rows of 0.5 fill one pixel each at scale 2, but two share a pixel at scale 1, which
    // halves 200 to 100. Rows of 12 are still 6 pixels high at scale 0.5, so all 30 are drawn.
    const Case cases[] = {
        // 1,000 rows to a pixel: the first of each of the 66 pixels the list covers.
        {0.001, 65535.f, 1., 66},
        {0.001, 65535.f, 2., 132},
        // A row of one device pixel is drawn, whatever the scale.
        {0.5, 199.f, 2., 200},
        {0.5, 199.f, 1., 100},
        {12., 29.f, 1., 30},
        {12., 29.f, 0.5, 30},
    };
    for (const Case& c : cases) {
        auto* list = addList(0.f, c.maxValue);
        configurator->height = c.rowHeight;
        // The list was laid out with height 12 when it got its configurator; the new height counts
        // only after this call.
        list->recalculateLayout();
        auto log = adoptNew<RowLog>();
        list->setDrawer(log);
        auto device = platform().makeDeviceContext();
        auto context = adoptNew<CDrawContext>(device, CRect(0, 0, 500, 500), c.scaleFactor);
        list->drawUpdateRect(context, list->getViewRect());
        EXPECT_EQ(log->rows.size(), c.drawn) << c.rowHeight << " at " << c.scaleFactor;
        frame->removeView(list);
    }
}

TEST_F(ListControlTest, amongThinRowsTheSelectedAndTheHoveredRowStillShowInOrder)
{
    // Every row needs explicit flags here, because the default is not hoverable.
    auto* list = addList(0.f, 65535.f, std::vector<uint32_t>(65536, S | H));
    configurator->height = 0.001;
    list->recalculateLayout();
    auto log = adoptNew<RowLog>();
    list->setDrawer(log);
    // Row 40500 starts at 40.5, in the middle of a pixel, so drawing just the first row of each
    // pixel would miss it.
    list->setValue(40500.f);
    move(list, 0., 20.7);
    ASSERT_TRUE(list->getHoveredRow());
    // The row at y = 20.7 is read back instead of computed, as dividing by 0.001 may round to a
    // neighbour.
    const int32_t hovered = *list->getHoveredRow();
    drawUpdateCalls(list, CRect(0, 20, 100, 42));
    std::vector<int32_t> rows;
    for (const auto& row : log->rows)
        rows.push_back(row.row);
    EXPECT_TRUE(std::is_sorted(rows.begin(), rows.end()));
    // The update is 22 high; 24 leaves room for a partly covered pixel at each end.
    EXPECT_LE(rows.size(), 24u + 2u) << "one a pixel, and the two";
    // Exactly one: the special rows must be neither skipped nor drawn a second time.
    ASSERT_EQ(std::count(rows.begin(), rows.end(), 40500), 1);
    ASSERT_EQ(std::count(rows.begin(), rows.end(), hovered), 1);
    for (const auto& row : log->rows) {
        EXPECT_EQ(row.isSelected(), row.row == 40500);
        EXPECT_EQ(row.isHovered(), row.row == hovered);
    }
}

TEST_F(ListControlTest, focusRingIsTheVisibleRectAndItsInnerEdge)
{
    auto* list = addList(0.f, 1.f);
    bool answer = false;
    // Two rows make the outer rectangle 24 high; the inner one is drawn in by 2 on each side.
    EXPECT_EQ(focusPathOf(*list, &answer),
              "rect(" + fmt(CRect(0, 0, 100, 24)) + ") rect(" + fmt(CRect(2, 2, 98, 22)) + ") finish");
    EXPECT_TRUE(answer);
    EXPECT_TRUE(list->focusDrawnOnTop());
    EXPECT_EQ(list->clone(), nullptr);
}

} // namespace
} // namespace LYRGUI::TestPlatform
