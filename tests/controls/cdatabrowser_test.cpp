/*
 * Checks the data browser through a table delegate that answers its questions from plain fields
 * and writes its notifications as text into the fixture's log. A test sets those fields, adds a
 * browser to the frame, drives it by direct calls, mouse, keys, drags or the scrollbar, and
 * compares the log, the recorded device calls or the browser's own state. The order of log entries
 * is part of what is checked, so a test clears the log when earlier steps would get in the way.
 * After a change of the row count the tests call recalculateLayout before they look at the result.
 */
#include "lyrgui/lib/controls/cdatabrowser.h"

#include "lyrgui/lib/cdrawcontext.h"
#include "lyrgui/lib/controls/cdatabrowserviews.h"
#include "lyrgui/lib/controls/cscrollbar.h"
#include "lyrgui/lib/controls/ctextedit.h"
#include "lyrgui/lib/cscrollcontainer.h"
#include "tests/controls/controltestsupport.h"

namespace LYRGUI::TestPlatform {
namespace {

// A table of rows x columns cells of fixed sizes; logs what the browser tells it.
class TableDelegate : public DataBrowserDelegateAdapter {
public:
    explicit TableDelegate(Log* log) : log(log) {}

    int32_t rowCount(CDataBrowser*) override { return rows; }
    // The widths vector alone decides how many columns there are, so adding an entry to it adds a
    // column.
    int32_t columnCount(CDataBrowser*) override { return static_cast<int32_t>(widths.size()); }
    double columnWidth(int32_t column, CDataBrowser*) override
    {
        // A column outside the vector has width 0 instead of reading past its end.
        return column >= 0 && column < static_cast<int32_t>(widths.size())
                   ? widths[static_cast<std::size_t>(column)]
                   : 0.;
    }
    bool columnWidthRange(int32_t, double& minWidth, double& maxWidth, CDataBrowser*) override
    {
        // The limits are written even when the answer is false; the return value alone says
        // whether columns may be resized.
        minWidth = minColumnWidth;
        maxWidth = maxColumnWidth;
        return resizable;
    }
    void setColumnWidth(int32_t column, double width, CDataBrowser*) override
    {
        log->push_back("width(" + std::to_string(column) + "," + fmt(width) + ")");
        // The width has to be stored, because columnWidth is where the browser gets it from at the
        // next layout. There is no range check as in columnWidth, so column must be a valid index.
        widths[static_cast<std::size_t>(column)] = width;
    }
    double rowHeight(CDataBrowser*) override { return height; }
    bool lineWidthAndColor(double& width, CColor& color, CDataBrowser*) override
    {
        // A width of 0 stands for no lines, and then both outputs keep what the caller put in
        // them.
        if (lineWidth <= 0.)
            return false;
        width = lineWidth;
        color = CColor(1, 2, 3, 255);
        return true;
    }
    void drawCell(CDrawContext*, const CRect& size, int32_t row, int32_t column, int32_t flags,
                  CDataBrowser*) override
    {
        // Row, column and flags come first, then the rectangle: "cell(1,0,2)(0,11,41,22)" is row
        // 1, column 0, flags 2.
        log->push_back("cell(" + std::to_string(row) + "," + std::to_string(column) + "," +
                       std::to_string(flags) + ")" + fmt(size));
    }
    void drawHeader(CDrawContext*, const CRect& size, int32_t column, int32_t,
                    CDataBrowser*) override
    {
        log->push_back("header(" + std::to_string(column) + ")" + fmt(size));
    }
    void selectionChanged(CDataBrowser* browser) override
    {
        // The rows are listed in the order the browser keeps them, not sorted. An empty selection
        // gives "selection()".
        std::string rowsText;
        for (int32_t row : browser->getSelection())
            rowsText += (rowsText.empty() ? "" : ",") + std::to_string(row);
        log->push_back("selection(" + rowsText + ")");
    }
    MouseEventResult cellMouseMoved(const CPoint&, const CButtonState&, int32_t row,
                                    int32_t column, CDataBrowser*) override
    {
        log->push_back("moved(" + std::to_string(row) + "," + std::to_string(column) + ")");
        return kMouseEventHandled;
    }
    void cellTextChanged(int32_t row, int32_t column, const char* text, CDataBrowser*) override
    {
        log->push_back("text(" + std::to_string(row) + "," + std::to_string(column) + "," + text +
                       ")");
    }
    void browserAttached(CDataBrowser*) override { log->push_back("attached"); }
    void browserRemoved(CDataBrowser*) override { log->push_back("removed"); }
    DragOperation dragEnterCell(int32_t row, int32_t column, const CPoint& where, IDataPackage*,
                                CDataBrowser*) override
    {
        log->push_back("enter(" + std::to_string(row) + "," + std::to_string(column) + ")" +
                       fmt(where));
        // Entering answers Copy and moving answers Move, so the value a drop target returns shows
        // which of the two calls was made last.
        return DragOperation::Copy;
    }
    DragOperation dragMoveInCell(int32_t row, int32_t column, const CPoint& where, IDataPackage*,
                                 CDataBrowser*) override
    {
        log->push_back("move(" + std::to_string(row) + "," + std::to_string(column) + ")" +
                       fmt(where));
        return DragOperation::Move;
    }
    void dragExitCell(int32_t row, int32_t column, IDataPackage*, CDataBrowser*) override
    {
        log->push_back("exit(" + std::to_string(row) + "," + std::to_string(column) + ")");
    }
    bool dropInCell(int32_t row, int32_t column, const CPoint& where, IDataPackage*,
                    CDataBrowser*) override
    {
        log->push_back("drop(" + std::to_string(row) + "," + std::to_string(column) + ")" +
                       fmt(where));
        return true;
    }
    int32_t browserKeyCode(LegacyKeyCode, CDataBrowser*) override { return keyAnswer; }

    // Not owned; the log has to outlive the delegate.
    Log* log;
    int32_t rows{10};
    // Together the columns are 100 wide, the default browser's width, while 10 rows of 10 are 100
    // high, twice its height of 50. Tests that scroll or page depend on that surplus.
    std::vector<double> widths{40., 60.};
    double height{10.};
    double lineWidth{0.};
    bool resizable{false};
    double minColumnWidth{20.};
    double maxColumnWidth{80.};
    // With -1 the browser goes on to handle the key itself; a test sets 1 to claim the key for the
    // delegate.
    int32_t keyAnswer{-1};
};

class DataBrowserTest : public ControlTest {
protected:
    // Without a frame border or scrollbars, so that the row view starts at (0, 0).
    CDataBrowser* addBrowser(int32_t style = CScrollView::kDontDrawFrame,
                             const CRect& size = CRect(0, 0, 100, 50))
    {
        auto* browser = new CDataBrowser(size, &table, style, 10.);
        frame->addView(browser);
        // Adding the browser has already logged "attached"; dropping it lets tests compare the log
        // from an empty start.
        log.clear();
        return browser;
    }
    static std::vector<std::string> only(const Log& entries, const std::string& prefix)
    {
        std::vector<std::string> out;
        // Searching backwards from position 0 can match only at the very start, so this keeps the
        // entries that begin with the prefix, in their order.
        for (const auto& e : entries)
            if (e.rfind(prefix, 0) == 0)
                out.push_back(e);
        return out;
    }
    bool press(CDataBrowser* browser, VirtualKey virt, uint32_t modifiers = 0)
    {
        auto event = makeKeyEvent(EventType::KeyDown, virt, modifiers);
        // The event goes straight to the browser, so the keyboard focus plays no part in these
        // tests.
        browser->onKeyboardEvent(event);
        return event.isConsumed();
    }
    MouseEventResult clickRow(CDataBrowser* browser, int32_t row, int32_t modifiers = 0)
    {
        // Aims 2 pixels below the top of the row, in the first column: row 4 gives 4 * 10 + 2 = 42
        // below the view's top. Line widths are not counted, so this fits tables without row
        // lines. A row past the end gives a point in the empty space.
        CPoint p(5, browser->getRowView()->getViewRect().top + row * table.height + 2);
        return browser->getRowView()->onMouseDown(p, CButtonState::kLeft | modifiers);
    }

    // The log belongs to the base fixture, which is constructed first, so its address can be
    // handed over here.
    TableDelegate table{&log};
};

// The container's size follows from the delegate's numbers. With lines of 1, the width is 40 + 1 +
// 60 + 1 = 102 and the height 10 * (10 + 1) = 110. A header moves the top down by its own height.
TEST_F(DataBrowserTest, layoutSizesTheTableAndItsHeader)
{
    struct Case {
        int32_t style;
        int32_t rows;
        double lineWidth;
        CRect container;
    };
    const int32_t plain = CScrollView::kDontDrawFrame;
    const Case cases[] = {
        {plain, 10, 0., CRect(0, 0, 100, 100)},
        {plain | CDataBrowser::kDrawRowLines | CDataBrowser::kDrawColumnLines, 10, 1.,
         CRect(0, 0, 102, 110)},
        {plain | CDataBrowser::kDrawHeader, 10, 0., CRect(0, 10, 100, 110)},
        // No rows: nothing but the header area; a line width counts there without lines.
        {plain | CDataBrowser::kDrawHeader, 0, 2., CRect(0, 12, 100, 62)},
        {plain, 0, 0., CRect(0, 0, 100, 50)},
    };
    for (const Case& c : cases) {
        // Set before the browser is made, so that its first layout already works with the values
        // of this case.
        table.rows = c.rows;
        table.lineWidth = c.lineWidth;
        auto* browser = addBrowser(c.style);
        SCOPED_TRACE(c.style);
        // A short table fills the visible area.
        EXPECT_EQ(fmt(browser->getContainerSize()), fmt(c.container));
        EXPECT_EQ(browser->getHeaderView() != nullptr, (c.style & CDataBrowser::kDrawHeader) != 0);
        if (auto* header = browser->getHeaderView()) {
            // The header ends exactly where the rows begin: 10 high without a line width, 12 with
            // a width of 2.
            EXPECT_EQ(header->getViewRect().getHeight(), c.container.top);
        }
        // Takes the browser out again so that each case has the frame to itself.
        frame->removeView(browser);
    }
}

TEST_F(DataBrowserTest, cellBoundsAndLookupCountTheLines)
{
    table.lineWidth = 2.;
    auto* browser = addBrowser(CScrollView::kDontDrawFrame | CDataBrowser::kDrawRowLines |
                               CDataBrowser::kDrawColumnLines);
    // Column 1 starts after 40 + 2 and row 1 after 10 + 2. The bounds include the line below the
    // row, so they are 12 high, but not the line beside the column, so they stay 60 wide.
    EXPECT_EQ(fmt(browser->getCellBounds({1, 1})), fmt(CRect(42, 12, 102, 24)));
    EXPECT_EQ(fmt(browser->getCellBounds({0, 0})), fmt(CRect(0, 0, 40, 12)));
    const struct {
        CPoint where;
        // An empty cell in the table stands for the default Cell, the answer for a point outside
        // the table.
        CDataBrowser::Cell cell;
    } lookups[] = {
        {CPoint(0, 0), {0, 0}},     {CPoint(41.9, 11.9), {0, 0}}, {CPoint(42, 12), {1, 1}},
        {CPoint(99, 49), {4, 1}},   {CPoint(-1, 5), {}},
    };
    // A line belongs to the cell before it: (41.9, 11.9) lies on both lines of cell (0, 0), and
    // (42, 12) is the first point of (1, 1). At y 49 the row is 49 / 12, rounded down to 4.
    for (const auto& l : lookups) {
        const auto cell = browser->getCellAt(l.where);
        EXPECT_EQ(cell.row, l.cell.row) << fmt(l.where);
        EXPECT_EQ(cell.column, l.cell.column) << fmt(l.where);
    }
}

TEST_F(DataBrowserTest, drawsVisibleCellsWithSelectionFlagsAndTheLinesInOneCall)
{
    table.lineWidth = 1.;
    table.rows = 3;
    auto* browser = addBrowser(CScrollView::kDontDrawFrame | CDataBrowser::kDrawRowLines |
                               CDataBrowser::kDrawColumnLines);
    browser->setSelectedRow(1);
    // Drops the message about the selection, so that only drawing is compared below.
    log.clear();
    auto device = platform().makeDeviceContext();
    auto context = adoptNew<CDrawContext>(device, CRect(0, 0, 500, 500), 1.);
    // Calls made while the context was set up must not count as drawing.
    device->clearCalls();
    browser->getRowView()->drawUpdateRect(context, CRect(0, 0, 100, 15));
    // The update area ends at 15. Rows are 11 high with their line, so row 1 (11 to 22) is touched
    // and row 2, starting at 22, is skipped. The rectangles include the lines on both sides, and
    // the flag 2 marks the cells of the selected row.
    EXPECT_EQ(log, (Log{"cell(0,0,0)(0,0,41,11)", "cell(0,1,0)(41,0,102,11)",
                        "cell(1,0,2)(0,11,41,22)", "cell(1,1,2)(41,11,102,22)"}));
    const auto lines = only(device->calls(), "drawLines");
    ASSERT_EQ(lines.size(), 1u);
    // Below each of the three rows, and between the two columns.
    EXPECT_EQ(roundNumbers(lines[0]),
              "drawLines((0,10)-(102,10),(0,21)-(102,21),(0,32)-(102,32),(40,0)-(40,50))");
}

TEST_F(DataBrowserTest, keysStepAndPageWithinTheRows)
{
    auto* browser = addBrowser(CScrollView::kDontDrawFrame | CScrollView::kVerticalScrollbar);
    // Up without a selection selects the first row.
    EXPECT_TRUE(press(browser, VirtualKey::Up));
    EXPECT_EQ(browser->getSelectedRow(), 0);
    EXPECT_TRUE(press(browser, VirtualKey::PageDown)); // 50 / 10 rows a page
    EXPECT_EQ(browser->getSelectedRow(), 5);
    EXPECT_TRUE(press(browser, VirtualKey::PageDown));
    // Another page would lead to row 10, so the step stops at the last row, 9.
    EXPECT_EQ(browser->getSelectedRow(), 9);
    log.clear();
    // The last row stays, and the key is still taken.
    EXPECT_TRUE(press(browser, VirtualKey::Down));
    EXPECT_EQ(browser->getSelectedRow(), 9);
    EXPECT_EQ(only(log, "selection"), Log{});
    // The selected row was scrolled into sight.
    EXPECT_EQ(browser->getScrollOffset().y, 50.);
    EXPECT_TRUE(press(browser, VirtualKey::PageUp));
    EXPECT_EQ(browser->getSelectedRow(), 4);
    // With modifiers, or once the delegate took it, the browser leaves the key.
    EXPECT_FALSE(press(browser, VirtualKey::Down, ModifierKey::Shift));
    table.keyAnswer = 1;
    // The key counts as consumed here although the selection stays, because the delegate claimed
    // it.
    EXPECT_TRUE(press(browser, VirtualKey::Down));
    EXPECT_EQ(browser->getSelectedRow(), 4);
}

TEST_F(DataBrowserTest, withoutRowsKeysClicksAndSelectionsChangeNothing)
{
    table.rows = 0;
    auto* browser = addBrowser();
    // Keys are consumed even when there is no row to go to.
    EXPECT_TRUE(press(browser, VirtualKey::Down));
    EXPECT_TRUE(press(browser, VirtualKey::PageUp));
    browser->setSelectedRow(3);
    browser->selectRow(0);
    EXPECT_EQ(clickRow(browser, 0), kMouseEventHandled);
    EXPECT_EQ(browser->getSelectedRow(), -1);
    // No call may report a selection change, since none took place.
    EXPECT_EQ(log, Log{});
}

TEST_F(DataBrowserTest, selectionOperationsAndClicks)
{
    auto* browser = addBrowser(CScrollView::kDontDrawFrame | CDataBrowser::kMultiSelectionStyle);
    browser->selectRow(2);
    browser->selectRow(7);
    // Shift-click from the last selected row (7) down to 4.
    clickRow(browser, 4, CButtonState::kShift);
    // The range is appended from the anchor outwards, so the order is 7, 6, 5, 4 after the earlier
    // 2. Row 7 is already selected and does not appear twice.
    EXPECT_EQ(browser->getSelection(), (CDataBrowser::Selection{2, 7, 6, 5, 4}));
    // Control toggles one row.
    clickRow(browser, 6, CButtonState::kControl);
    EXPECT_EQ(browser->getSelection(), (CDataBrowser::Selection{2, 7, 5, 4}));
    log.clear();
    // One past the last row changes nothing.
    browser->selectRow(10);
    browser->unselectRow(10);
    EXPECT_EQ(log, Log{});
    // A plain click makes one row the selection; a click on it again changes nothing.
    clickRow(browser, 5);
    EXPECT_EQ(browser->getSelection(), (CDataBrowser::Selection{5}));
    EXPECT_EQ(log, Log{"selection(5)"});
    clickRow(browser, 5);
    EXPECT_EQ(log.size(), 1u);
    // Empty space below the rows is handled and leaves the selection.
    table.rows = 3;
    // Row 5 no longer exists after this layout and leaves the selection, which is why it is empty
    // before the click below.
    browser->recalculateLayout(true);
    log.clear();
    // Row 4 would begin at 40, while the three rows end at 30. The row view still receives the
    // click, as it fills the visible area.
    EXPECT_EQ(clickRow(browser, 4), kMouseEventHandled);
    EXPECT_EQ(browser->getSelection(), CDataBrowser::Selection{});
    EXPECT_EQ(log, Log{});
}

TEST_F(DataBrowserTest, aShrinkingTableDropsSelectedRowsPastItsEnd)
{
    auto* browser = addBrowser(CScrollView::kDontDrawFrame | CDataBrowser::kMultiSelectionStyle);
    browser->selectRow(1);
    browser->selectRow(8);
    log.clear();
    table.rows = 5;
    browser->recalculateLayout(true);
    // Row 8 is gone, row 1 survives, and the delegate hears about it once.
    EXPECT_EQ(log, Log{"selection(1)"});
    // With false the layout keeps no selection at all, not even row 1, which still exists.
    browser->recalculateLayout(false);
    EXPECT_EQ(browser->getSelectedRow(), -1);
}

TEST_F(DataBrowserTest, columnGripsResizeWithinTheDelegatesRange)
{
    table.resizable = true;
    auto* browser = addBrowser(CScrollView::kDontDrawFrame | CDataBrowser::kDrawHeader);
    auto* header = browser->getHeaderView();
    ASSERT_NE(header, nullptr);
    // Outside the last 5 pixels of a column there is no grip.
    EXPECT_EQ(down(header, 30, 5), kMouseDownEventHandledButNoMoreEvents);
    // Column 0 ends at 40, so 38 is inside its grip and 30 is not.
    EXPECT_EQ(down(header, 38, 5), kMouseEventHandled);
    EXPECT_EQ(platformFrame->cursor, CursorType::ResizeHorizontal);
    EXPECT_EQ(move(header, 100, 5), kMouseEventHandled);
    // Moving from 38 to 100 would make the column 40 + 62 = 102 wide; the delegate's maximum cuts
    // that to 80 before it is told.
    EXPECT_EQ(log, Log{"width(0,80)"});
    EXPECT_EQ(browser->getContainerSize().getWidth(), 140.);
    EXPECT_EQ(move(header, 0, 5), kMouseEventHandled);
    // The drag back asks for less than the minimum, so the width stops at 20.
    EXPECT_EQ(table.widths[0], 20.);
    EXPECT_EQ(up(header, 0, 5), kMouseEventHandled);
    EXPECT_EQ(platformFrame->cursor, CursorType::Arrow);
    // A fixed range has no grip.
    table.minColumnWidth = table.maxColumnWidth = 40.;
    // The column is now 20 wide, so 18 would be on its grip if the range allowed any change.
    EXPECT_EQ(down(header, 18, 5), kMouseDownEventHandledButNoMoreEvents);
    // Buttons of 0 make this a hover, which must not bring up the resize cursor either.
    EXPECT_EQ(move(header, 18, 5, 0), kMouseEventNotHandled);
    EXPECT_EQ(platformFrame->cursor, CursorType::Arrow);
}

TEST_F(DataBrowserTest, aCellEditEndsThroughLooseFocusAndGoesAway)
{
    // Lets the test platform supply the native edit field whose typing is simulated below.
    platformFrame->makeTextEdits = true;
    auto* browser = addBrowser();
    browser->beginTextEdit({2, 1}, "old");
    auto* edit = dynamic_cast<CTextEdit*>(frame->getFocusView());
    ASSERT_NE(edit, nullptr);
    // Row 2 starts at 20 and column 1 at 40, so the edit covers exactly its cell.
    EXPECT_EQ(fmt(edit->getViewRect()), fmt(CRect(40, 20, 100, 30)));
    ASSERT_FALSE(platformFrame->textEdits.empty());
    platformFrame->textEdits.back()->type("new");
    // The focus moves on: the edit commits, tells the browser and is released by it.
    frame->setFocusView(nullptr);
    EXPECT_EQ(only(log, "text"), Log{"text(2,1,new)"});
    EXPECT_EQ(frame->getFocusView(), browser->getRowView());
    // Just the row view is left in the container, so the edit field has been taken out.
    EXPECT_EQ(browser->getScrollContainer()->getNbViews(), 1u);
    // Return ends an edit the same way.
    browser->beginTextEdit({0, 0}, "a");
    log.clear();
    auto event = makeKeyEvent(EventType::KeyDown, VirtualKey::Return);
    send(event);
    // The text is reported even though nothing was typed and it is still "a".
    EXPECT_EQ(only(log, "text"), Log{"text(0,0,a)"});
    EXPECT_EQ(browser->getScrollContainer()->getNbViews(), 1u);
}

TEST_F(DataBrowserTest, dragsMoveFromCellToCellWithPositionsInTheCell)
{
    auto* browser = addBrowser();
    auto target = browser->getRowView()->getDropTarget();
    ASSERT_TRUE(target);
    // The point (45, 12) is in the cell that starts at (40, 10), which makes it (5, 2) for the
    // delegate.
    EXPECT_EQ(target->onDragEnter({nullptr, CPoint(45, 12)}), DragOperation::Copy);
    EXPECT_EQ(target->onDragMove({nullptr, CPoint(46, 13)}), DragOperation::Move);
    // Crossing into another cell during a move sends an exit for the old cell and then an enter
    // for the new one, and the answer is the one from the enter, Copy.
    EXPECT_EQ(target->onDragMove({nullptr, CPoint(5, 13)}), DragOperation::Copy);
    EXPECT_TRUE(target->onDrop({nullptr, CPoint(5, 13)}));
    target->onDragLeave({nullptr, CPoint(5, 13)});
    EXPECT_EQ(log, (Log{"enter(1,1)(5,2)", "move(1,1)(6,3)", "exit(1,1)", "enter(1,0)(5,3)",
                        "drop(1,0)(5,3)", "exit(1,0)"}));
}

TEST_F(DataBrowserTest, scrollingTellsTheCellUnderThePointer)
{
    auto* browser = addBrowser(CScrollView::kDontDrawFrame | CScrollView::kVerticalScrollbar);
    platformFrame->mousePosition = CPoint(5, 5);
    browser->getVerticalScrollbar()->setValue(1.f);
    // The test delivers the change itself; this call is what moves the content to the scrollbar's
    // value.
    browser->onValueChanged(browser->getVerticalScrollbar());
    EXPECT_EQ(browser->getScrollOffset().y, 50.);
    // The pointer stays at y 5 while the content moves by 50, so it is now over 55, in row 5.
    EXPECT_EQ(only(log, "moved"), Log{"moved(5,0)"});
    // One wheel step is one row.
    EXPECT_FLOAT_EQ(browser->getVerticalScrollbar()->getWheelInc(), 0.1f);
}

TEST_F(DataBrowserTest, attachAndRemovalReachTheDelegate)
{
    // Built by hand, because addBrowser would clear the "attached" entry that is checked here.
    auto* browser = new CDataBrowser(CRect(0, 0, 100, 50), &table, 0);
    frame->addView(browser);
    EXPECT_EQ(log, Log{"attached"});
    frame->removeView(browser);
    EXPECT_EQ(log, (Log{"attached", "removed"}));
}

} // namespace
} // namespace LYRGUI::TestPlatform
