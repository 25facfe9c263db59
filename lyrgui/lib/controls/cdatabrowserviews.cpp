/*
 * Paints the rows and the header of a data browser and turns mouse, key and drag input into
 * selection changes and delegate calls. Both views ask the delegate for fresh measures through
 * DataBrowserMeasures when they draw or look up a point, so painting and hit testing share the
 * same column steps. The selection lives in the browser; the body reads it while drawing and
 * changes it on clicks and keys. A drag over the body remembers its last cell between events. A
 * drag in the header writes the new width through the delegate, then has the browser lay itself
 * out again.
 */
#include "lyrgui/lib/controls/cdatabrowserviews.h"

#include <algorithm>
#include <cmath>

#include "lyrgui/lib/cdrawcontext.h"
#include "lyrgui/lib/cframe.h"
#include "lyrgui/lib/cgraphicspath.h"
#include "lyrgui/lib/linestyle.h"
#include "lyrgui/lib/saturate.h"

namespace LYRGUI {
namespace {

// The cell a drag was last over, kept as two view attributes: onDragEnter and onDragMove write
// them, onDragLeave removes them.
constexpr CViewAttributeID kDragRowAttribute = makeViewAttributeID("vddr");
constexpr CViewAttributeID kDragColumnAttribute = makeViewAttributeID("vddc");
constexpr double kGripWidth = 5.;

} // namespace

// Without a delegate the defaults go back, with no rows and no columns, so loops over them do
// nothing. With row lines a delegate height of 20 and a line of 1 give a rowHeight of 21.
DataBrowserMeasures DataBrowserMeasures::of(CDataBrowser& browser, bool askLines)
{
    DataBrowserMeasures m;
    IDataBrowserDelegate* delegate = browser.getDelegate();
    if (!delegate)
        return m;
    m.rowLines = (browser.getStyle() & CDataBrowser::kDrawRowLines) != 0;
    m.columnLines = (browser.getStyle() & CDataBrowser::kDrawColumnLines) != 0;
    // One of the two styles is enough to fill lineWidth, so a sum that adds it has to test the
    // flag of its own direction first.
    if (askLines || m.rowLines || m.columnLines)
        delegate->lineWidthAndColor(m.lineWidth, m.lineColor, &browser);
    m.rows = delegate->rowCount(&browser);
    m.columns = delegate->columnCount(&browser);
    m.rowHeight = delegate->rowHeight(&browser) + (m.rowLines ? m.lineWidth : 0.);
    return m;
}

// Needs a browser with a delegate. Loops bounded by the columns member meet this, since that count
// stays 0 without one.
double DataBrowserMeasures::columnStep(CDataBrowser& browser, int32_t column) const
{
    return browser.getDelegate()->columnWidth(column, &browser) + (columnLines ? lineWidth : 0.);
}

// --- CDataBrowserView ---

CDataBrowserView::CDataBrowserView(const CRect& size, IDataBrowserDelegate* delegate,
                                   CDataBrowser* browser)
    : CView(size), delegate(delegate), browser(browser)
{
    setTransparency(true);
    setWantsFocus(true);
}

void CDataBrowserView::draw(CDrawContext* context) { drawUpdateRect(context, getViewRect()); }

void CDataBrowserView::drawUpdateRect(CDrawContext* context, const CRect& updateRect)
{
    if (!delegate || !context) {
        setDirty(false);
        return;
    }
    const auto m = DataBrowserMeasures::of(*browser, false);
    const CRect& v = getViewRect();
    // The clip is narrowed for single cells below and has to be put back before returning.
    const CRect oldClip = context->getClipRect();
    LineSegments lines;
    // The loop visits all rows, even those outside the update rectangle, because their lines are
    // collected too; the delegate is asked to draw just the rows that intersect it.
    for (int32_t i = 0; i < m.rows; ++i) {
        const double top = v.top + i * m.rowHeight;
        // With row lines, a height of 20 and a line of 1, row 2 starts 42 below the top and its
        // cells end at 62, where the line goes; row 3 starts at 63.
        const CRect rowRect(v.left, top, v.right, top + m.rowHeight - m.lineWidth);
        if (rowRect.intersects(updateRect)) {
            const int32_t flags =
                browser->isRowSelected(i) ? IDataBrowserDelegate::kRowSelected : 0;
            double x = v.left;
            for (int32_t j = 0; j < m.columns; ++j) {
                const double width = delegate->columnWidth(j, browser);
                const CRect cell(x, rowRect.top, x + width, rowRect.bottom);
                // Clipping to the cell keeps the delegate from painting over its neighbours, and a
                // cell wholly outside the update is skipped.
                CRect clip(cell);
                clip.clipTo(updateRect);
                if (!clip.isEmpty()) {
                    context->setClipRect(clip);
                    // The delegate gets a rectangle one unit larger to the right and below than
                    // the cell; the clip set above cuts off the excess.
                    delegate->drawCell(context,
                                       CRect(cell.left, cell.top, cell.right + 1., cell.bottom + 1.),
                                       i, j, flags, browser);
                }
                x += width + (m.columnLines ? m.lineWidth : 0.);
            }
        }
        if (m.rowLines)
            lines.emplace_back(CPoint(v.left, rowRect.bottom), CPoint(v.right, rowRect.bottom));
    }
    if (m.columnLines) {
        double x = v.left;
        // The last column gets no line after it. With widths 50 and 30 and a line of 1, the first
        // step is 51, so the line stands at 50 and the second column begins at 51.
        for (int32_t j = 0; j + 1 < m.columns; ++j) {
            x += m.columnStep(*browser, j);
            lines.emplace_back(CPoint(x - m.lineWidth, v.top), CPoint(x - m.lineWidth, v.bottom));
        }
    }
    if (!lines.empty()) {
        // The clip still belongs to the last cell drawn and would cut the lines, so it is widened
        // to the update rectangle first.
        context->setClipRect(updateRect);
        context->setDrawMode(kDrawModeAntialiased);
        context->setLineWidth(m.lineWidth);
        context->setFrameColor(m.lineColor);
        context->setLineStyle(LineStyle());
        context->drawLines(lines);
    }
    context->setClipRect(oldClip);
    setDirty(false);
}

// The row is not checked against the row count: -1, meaning no selection, gives the strip just
// above the view.
CRect CDataBrowserView::getRowBounds(int32_t row)
{
    const auto m = DataBrowserMeasures::of(*browser, false);
    const CRect& v = getViewRect();
    return CRect(v.left, v.top + row * m.rowHeight, v.right, v.top + (row + 1) * m.rowHeight);
}

void CDataBrowserView::invalidateRow(int32_t row) { invalidateRect(getRowBounds(row)); }

CDataBrowser::Cell CDataBrowserView::getCellAt(const CPoint& where) const
{
    if (!delegate)
        return {};
    const auto m = DataBrowserMeasures::of(*browser, false);
    const double x = where.x - getViewRect().left;
    const double y = where.y - getViewRect().top;
    // Written as a negated comparison so that a height of zero, a negative one or NaN ends here,
    // before the division.
    if (x < 0. || !(m.rowHeight > 0.))
        return {};
    const int32_t row = saturatingTrunc(y / m.rowHeight);
    double right = 0.;
    for (int32_t column = 0; column < m.columns; ++column) {
        // A column's line counts as part of that column. With widths 50 and 30 and a line of 1 the
        // right edges are 51 and 82: x 50 hits column 0, x 51 column 1, and x 82 nothing.
        right += m.columnStep(*browser, column);
        if (right > x) {
            // A point beside a real column but below the last row leaves the loop and gives an
            // invalid cell.
            if (row >= 0 && row < m.rows)
                return {row, column};
            break;
        }
    }
    return {};
}

MouseEventResult CDataBrowserView::onMouseDown(CPoint& where, const CButtonState& buttons)
{
    // The calls below run browser and delegate code that may drop this view; the extra reference
    // keeps it alive until the method returns.
    SharedPointer<CView> self(this);
    // Focus is taken before the cell is looked up, so a click on empty space also brings the keys
    // here.
    if (CFrame* frame = getFrame())
        frame->setFocusView(this);
    const CDataBrowser::Cell cell = getCellAt(where);
    // An invalid cell is also the answer when there is no delegate, so the call at the end needs
    // no null test of its own.
    if (!cell.isValid())
        return kMouseEventHandled;
    if (browser->getStyle() & CDataBrowser::kMultiSelectionStyle) {
        const int32_t modifiers = buttons.getModifierState();
        // The modifiers are compared as a whole: Control and Shift held together match neither
        // case and select the single row.
        if (modifiers == CButtonState::kControl) {
            if (browser->isRowSelected(cell.row))
                browser->unselectRow(cell.row);
            else
                browser->selectRow(cell.row);
        } else if (modifiers == CButtonState::kShift) {
            const auto& selection = browser->getSelection();
            // The range starts at the last entry of the selection, or at row 0 when nothing is
            // selected. The start is copied out first because selectRow may change the list being
            // read. From 5 to a click on row 2 it selects 5, 4, 3 and 2, both ends included.
            int32_t row = selection.empty() ? 0 : selection.back();
            const int32_t direction = cell.row < row ? -1 : 1;
            for (;; row += direction) {
                browser->selectRow(row);
                if (row == cell.row)
                    break;
            }
        } else {
            browser->setSelectedRow(cell.row, false);
        }
    } else if (!browser->isRowSelected(cell.row)) {
        invalidateRow(cell.row);
        browser->invalidateRow(browser->getSelectedRow());
        browser->setSelectedRow(cell.row, false);
    }
    return delegate->cellMouseDown(where, buttons, cell.row, cell.column, browser);
}

MouseEventResult CDataBrowserView::onMouseMoved(CPoint& where, const CButtonState& buttons)
{
    const CDataBrowser::Cell cell = getCellAt(where);
    if (!cell.isValid())
        return kMouseEventHandled;
    SharedPointer<CView> self(this);
    return delegate->cellMouseMoved(where, buttons, cell.row, cell.column, browser);
}

MouseEventResult CDataBrowserView::onMouseUp(CPoint& where, const CButtonState& buttons)
{
    const CDataBrowser::Cell cell = getCellAt(where);
    if (!cell.isValid())
        return kMouseEventNotHandled;
    SharedPointer<CView> self(this);
    return delegate->cellMouseUp(where, buttons, cell.row, cell.column, browser);
}

MouseEventResult CDataBrowserView::onMouseExited(CPoint& where, const CButtonState& buttons)
{
    if (delegate) {
        SharedPointer<CView> self(this);
        // Row and column -1 tell the delegate that the pointer is over no cell any more.
        delegate->cellMouseMoved(where, buttons, -1, -1, browser);
    }
    return kMouseEventHandled;
}

void CDataBrowserView::onKeyboardEvent(KeyboardEvent& event)
{
    if (!delegate)
        return;
    SharedPointer<CView> self(this);
    // The delegate sees the key first and can consume it, which stops the built-in navigation.
    delegate->browserKeyDown(event, browser);
    if (event.isConsumed() || event.type != EventType::KeyDown || event.modifiers != 0)
        return;
    // Held in 64 bits so that adding a very large page to the selected row cannot overflow before
    // the clamp.
    int64_t step = 0;
    switch (event.virt) {
    case VirtualKey::Up: step = -1; break;
    case VirtualKey::Down: step = 1; break;
    case VirtualKey::PageUp:
    case VirtualKey::PageDown: {
        const double rowHeight = delegate->rowHeight(browser);
        // A page is measured by the browser's visible height, as this view is as tall as the whole
        // table: 210 over a row height of 20 moves 10 rows. A height of zero gives a page of 0
        // instead of a division by zero.
        const int32_t page =
            rowHeight > 0. ? saturatingTrunc(browser->getViewRect().getHeight() / rowHeight) : 0;
        step = event.virt == VirtualKey::PageUp ? -int64_t{page} : int64_t{page};
        break;
    }
    default: return;
    }
    // Consumed before the row checks, so a navigation key stops here even in an empty table or at
    // the first or last row.
    event.consume();
    const int32_t rows = delegate->rowCount(browser);
    if (rows <= 0)
        return;
    const int32_t selected = browser->getSelectedRow();
    // Clamping also handles a missing selection: from -1 both Up and Down reach row 0. With 10
    // rows, 5 down from row 8 ends at row 9.
    const auto next =
        static_cast<int32_t>(std::clamp<int64_t>(int64_t{selected} + step, 0, rows - 1));
    if (next == selected)
        return;
    invalidateRow(selected);
    invalidateRow(next);
    browser->setSelectedRow(next, true);
    browser->makeRectVisible(getRowBounds(next));
}

// The view is its own drop target, so drags over it arrive at the onDrag methods and onDrop below.
SharedPointer<IDropTarget> CDataBrowserView::getDropTarget() { return SharedPointer<IDropTarget>(this); }

bool CDataBrowserView::getFocusPath(CGraphicsPath& outPath)
{
    const double focusWidth = frameFocusWidth(*this);
    // The visible part is used because the full view may reach far outside the scroll area. Two
    // nested rectangles bound a ring: 100 by 60 with a focus width of 2 has an inner one of 96 by
    // 56.
    CRect r = getVisibleViewRect();
    outPath.addRect(r);
    r.inset(focusWidth, focusWidth);
    outPath.addRect(r);
    return true;
}

CDataBrowser::Cell CDataBrowserView::storedDragCell() const
{
    CDataBrowser::Cell cell;
    // If either attribute is missing, a whole invalid cell is returned, not one with a row and no
    // column.
    if (!readAttribute(kDragRowAttribute, cell.row) ||
        !readAttribute(kDragColumnAttribute, cell.column))
        return {};
    return cell;
}

// An invalid cell is stored as -1 and -1, so a drag that stays over empty space compares equal to
// it in onDragMove.
void CDataBrowserView::storeDragCell(const CDataBrowser::Cell& cell)
{
    writeAttribute(kDragRowAttribute, cell.row);
    writeAttribute(kDragColumnAttribute, cell.column);
}

// Turns a point into an offset from the cell's top left corner: (60, 50) in a cell at (51, 42)
// gives (9, 8). Over no cell the point passes unchanged.
CPoint CDataBrowserView::inCell(const CPoint& where, const CDataBrowser::Cell& cell) const
{
    if (!cell.isValid())
        return where;
    return where - browser->getCellBounds(cell).getTopLeft();
}

DragOperation CDataBrowserView::onDragEnter(DragEventData data)
{
    if (!delegate)
        return DragOperation::None;
    SharedPointer<CView> self(this);
    // The browser-wide enter comes before the one for the cell; onDragLeave closes them in
    // reverse. The cell call is made even over empty space, with -1 for row and column.
    delegate->dragEnterBrowser(data.drag, browser);
    const CDataBrowser::Cell cell = getCellAt(data.pos);
    const DragOperation result =
        delegate->dragEnterCell(cell.row, cell.column, inCell(data.pos, cell), data.drag, browser);
    storeDragCell(cell);
    return result;
}

DragOperation CDataBrowserView::onDragMove(DragEventData data)
{
    if (!delegate)
        return DragOperation::None;
    SharedPointer<CView> self(this);
    const CDataBrowser::Cell cell = getCellAt(data.pos);
    const CDataBrowser::Cell stored = storedDragCell();
    if (cell == stored)
        return delegate->dragMoveInCell(cell.row, cell.column, inCell(data.pos, cell), data.drag,
                                        browser);
    // The old cell is left before the new one is entered, and empty space gets no exit call.
    if (stored.isValid())
        delegate->dragExitCell(stored.row, stored.column, data.drag, browser);
    const DragOperation result =
        delegate->dragEnterCell(cell.row, cell.column, inCell(data.pos, cell), data.drag, browser);
    storeDragCell(cell);
    return result;
}

void CDataBrowserView::onDragLeave(DragEventData data)
{
    if (!delegate)
        return;
    SharedPointer<CView> self(this);
    const CDataBrowser::Cell stored = storedDragCell();
    if (stored.isValid())
        delegate->dragExitCell(stored.row, stored.column, data.drag, browser);
    // Cleared so that a later read finds no cell from this drag.
    removeAttribute(kDragRowAttribute);
    removeAttribute(kDragColumnAttribute);
    delegate->dragExitBrowser(data.drag, browser);
}

bool CDataBrowserView::onDrop(DragEventData data)
{
    if (!delegate)
        return false;
    SharedPointer<CView> self(this);
    const CDataBrowser::Cell cell = getCellAt(data.pos);
    // A drop past the rows or columns still reaches the delegate, with row and column -1.
    return delegate->dropInCell(cell.row, cell.column, inCell(data.pos, cell), data.drag, browser);
}

// --- CDataBrowserHeader ---

CDataBrowserHeader::CDataBrowserHeader(const CRect& size, IDataBrowserDelegate* delegate,
                                       CDataBrowser* browser)
    : CView(size), delegate(delegate), browser(browser)
{
    setTransparency(true);
}

void CDataBrowserHeader::draw(CDrawContext* context) { drawUpdateRect(context, getViewRect()); }

void CDataBrowserHeader::drawUpdateRect(CDrawContext* context, const CRect& updateRect)
{
    if (delegate && context) {
        const auto m = DataBrowserMeasures::of(*browser, false);
        const double height =
            delegate->headerHeight(browser) + (m.rowLines ? m.lineWidth : 0.);
        const CRect& v = getViewRect();
        double x = v.left;
        for (int32_t i = 0; i < m.columns; ++i) {
            // The step includes the column line, which keeps the header cells aligned with the
            // columns of the body.
            const double width = m.columnStep(*browser, i);
            const CRect r(x, v.top, x + width, v.top + height);
            if (r.intersects(updateRect))
                delegate->drawHeader(context, r, i, 0, browser);
            x += width;
        }
    }
    setDirty(false);
}

int32_t CDataBrowserHeader::gripColumnAt(const CPoint& where) const
{
    if (!delegate)
        return -1;
    const CRect& v = getViewRect();
    if (where.y < v.top || where.y >= v.bottom)
        return -1;
    const auto m = DataBrowserMeasures::of(*browser, false);
    double x = v.left;
    for (int32_t i = 0; i < m.columns; ++i) {
        const double right = x + m.columnStep(*browser, i);
        // The grip lies inside the column, before its right edge: for a column from 0 to 51, x 47
        // hits and x 46 does not, while 51 already belongs to the next column.
        if (where.x >= x && where.x < right && right - where.x < kGripWidth)
            return i;
        x = right;
    }
    return -1;
}

// Accepts the -1 of gripColumnAt and answers false. Equal limits mean a fixed width; on true both
// limits are filled in.
bool CDataBrowserHeader::resizable(int32_t column, double& minWidth, double& maxWidth) const
{
    return column >= 0 && delegate &&
           delegate->columnWidthRange(column, minWidth, maxWidth, browser) && minWidth != maxWidth;
}

void CDataBrowserHeader::setCursor(CursorType type)
{
    if (CFrame* frame = getFrame())
        frame->setCursor(type);
}

MouseEventResult CDataBrowserHeader::onMouseDown(CPoint& where, const CButtonState& buttons)
{
    resizeColumn = gripColumnAt(where);
    double minWidth = 0.;
    double maxWidth = 0.;
    if (!resizable(resizeColumn, minWidth, maxWidth))
        return kMouseDownEventHandledButNoMoreEvents;
    // Width and point are frozen at the press, so later moves measure from one base and rounding
    // or clamping does not add up.
    startWidth = delegate->columnWidth(resizeColumn, browser);
    mouseDownPoint = where;
    setCursor(CursorType::ResizeHorizontal);
    return onMouseMoved(where, buttons);
}

MouseEventResult CDataBrowserHeader::onMouseMoved(CPoint& where, const CButtonState& buttons)
{
    double minWidth = 0.;
    double maxWidth = 0.;
    // With no left button this is plain hovering, and just the cursor changes to show a grip.
    if (!(buttons & CButtonState::kLeft)) {
        const bool grip = resizable(gripColumnAt(where), minWidth, maxWidth);
        setCursor(grip ? CursorType::ResizeHorizontal : CursorType::Arrow);
        return kMouseEventNotHandled;
    }
    const double dx = where.x - mouseDownPoint.x;
    if (dx == 0. || !resizable(resizeColumn, minWidth, maxWidth))
        return kMouseEventHandled;
    // The limits are sorted because std::clamp needs the lower one first. A start of 80 moved by
    // 30 with limits 20 and 100 gives 110, held at 100.
    const double width = std::clamp(startWidth + dx, std::min(minWidth, maxWidth),
                                    std::max(minWidth, maxWidth));
    if (width != delegate->columnWidth(resizeColumn, browser)) {
        // The new layout may replace or drop this view, hence the reference held across both
        // calls; true keeps the selection.
        SharedPointer<CView> self(this);
        delegate->setColumnWidth(resizeColumn, width, browser);
        browser->recalculateLayout(true);
    }
    return kMouseEventHandled;
}

MouseEventResult CDataBrowserHeader::onMouseUp(CPoint&, const CButtonState&)
{
    setCursor(CursorType::Arrow);
    return kMouseEventHandled;
}

MouseEventResult CDataBrowserHeader::onMouseExited(CPoint&, const CButtonState&)
{
    setCursor(CursorType::Arrow);
    return kMouseEventHandled;
}

} // namespace LYRGUI
