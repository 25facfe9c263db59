#include "lyrgui/lib/controls/cdatabrowser.h"

#include <algorithm>

#include "lyrgui/lib/cframe.h"
#include "lyrgui/lib/controls/cdatabrowserviews.h"
#include "lyrgui/lib/controls/controlmessages.h"
#include "lyrgui/lib/controls/cscrollbar.h"
#include "lyrgui/lib/controls/ctextedit.h"
#include "lyrgui/lib/ireference.h"

namespace LYRGUI {
namespace {

constexpr CViewAttributeID kCellRowAttribute = makeViewAttributeID("row ");
constexpr CViewAttributeID kCellColumnAttribute = makeViewAttributeID("col ");
constexpr int32_t kHorizontalBarTag = 0;

void writeInt(CView& view, CViewAttributeID id, int32_t value)
{
    view.setAttribute(id, sizeof(value), &value);
}

int32_t readInt(const CView& view, CViewAttributeID id)
{
    int32_t value = -1;
    uint32_t size = 0;
    if (!view.getAttribute(id, sizeof(value), &value, size) || size != sizeof(value))
        return -1;
    return value;
}

IReference* referenceOf(IDataBrowserDelegate* delegate)
{
    return dynamic_cast<IReference*>(delegate);
}

} // namespace

CDataBrowser::CDataBrowser(const CRect& size, IDataBrowserDelegate* delegate, int32_t style,
                           double scrollbarWidth, CBitmap* background)
    : CScrollView(size, CRect(), style, scrollbarWidth, background), delegate(delegate)
{
    setTransparency(true);
    rowView = new CDataBrowserView(CRect(), delegate, this);
    rowView->setAutosizeFlags(kAutosizeLeft | kAutosizeRight | kAutosizeBottom);
    addView(rowView);
    if (IReference* reference = referenceOf(delegate))
        reference->retain();
}

CDataBrowser::~CDataBrowser() noexcept
{
    if (IReference* reference = referenceOf(delegate))
        reference->release();
}

bool CDataBrowser::isRowSelected(int32_t row) const
{
    return std::find(selection.begin(), selection.end(), row) != selection.end();
}

int32_t CDataBrowser::rowCount() { return delegate ? delegate->rowCount(this) : 0; }

void CDataBrowser::recalculateLayout(bool keepSelection)
{
    if (!delegate)
        return;
    double lineWidth = 0.;
    CColor lineColor(255, 255, 255, 255);
    delegate->lineWidthAndColor(lineWidth, lineColor, this);
    const double h = delegate->rowHeight(this);
    const double hh = delegate->headerHeight(this);
    const int32_t rows = delegate->rowCount(this);
    const int32_t columns = delegate->columnCount(this);
    const bool rowLines = (getStyle() & kDrawRowLines) != 0;
    const bool columnLines = (getStyle() & kDrawColumnLines) != 0;
    const bool withHeader = (getStyle() & kDrawHeader) != 0;

    const double contentHeight = rows * h + (rowLines ? rows * lineWidth : 0.);
    double contentWidth = 0.;
    for (int32_t c = 0; c < columns; ++c)
        contentWidth += delegate->columnWidth(c, this);
    if (columnLines)
        contentWidth += columns * lineWidth;

    const double headerBottom = hh + lineWidth;
    CRect cs(0., 0., contentWidth, contentHeight);
    if (withHeader) {
        cs.top = headerBottom;
        cs.bottom = headerBottom + contentHeight;
        CRect headerRect(0., 0., contentWidth, headerBottom);
        if ((getStyle() & kHorizontalScrollbar) && getHorizontalScrollbar())
            headerRect.right += getScrollbarWidth();
        if (header) {
            headerRect.offset(getScrollOffset().x, 0.);
            header->setViewRect(headerRect);
            header->setMouseableArea(headerRect);
        } else {
            const bool bordered = !(getStyle() & kDontDrawFrame);
            const double inset = bordered ? 1. : 0.;
            const CRect containerRect(inset, inset,
                                      inset + getViewRect().getWidth() - (bordered ? 2. : 0.),
                                      headerBottom);
            headerContainer = new CViewContainer(containerRect);
            headerContainer->setAutosizeFlags(kAutosizeLeft | kAutosizeTop | kAutosizeRight);
            headerContainer->setTransparency(true);
            header = new CDataBrowserHeader(
                CRect(0., 0., headerRect.getWidth(), headerRect.getHeight()), delegate, this);
            header->setAutosizeFlags(kAutosizeLeft | kAutosizeTop | kAutosizeRight);
            headerContainer->addView(header);
            CViewContainer::addView(headerContainer);
        }
    }

    setContainerSize(cs, true);
    if (CView* parent = rowView ? rowView->getParentView() : nullptr) {
        const CRect& p = parent->getViewRect();
        bool widened = false;
        if (p.getWidth() > cs.getWidth()) {
            cs.right = cs.left + p.getWidth();
            widened = true;
        }
        if (p.getHeight() > cs.getHeight()) {
            cs.bottom = cs.top + p.getHeight();
            widened = true;
        }
        if (widened)
            setContainerSize(cs, true);
    }
    if (rowView) {
        const CPoint offset = getScrollOffset();
        CRect rowRect = getContainerSize();
        rowRect.offset(offset.x, -offset.y);
        rowView->setViewRect(rowRect);
        rowView->setMouseableArea(rowRect);
    }
    if (CScrollbar* bar = getVerticalScrollbar(); bar && getContainerSize().getHeight() > 0.)
        bar->setWheelInc(static_cast<float>(h / getContainerSize().getHeight()));
    if (withHeader)
        moveChildrenBelowHeader(headerBottom);
    if (isAttached())
        invalid();

    const auto firstGone = std::remove_if(selection.begin(), selection.end(),
                                          [rows](int32_t row) { return row >= rows; });
    if (firstGone != selection.end()) {
        selection.erase(firstGone, selection.end());
        delegate->selectionChanged(this);
    }
    if (!keepSelection)
        unselectAll();
}

void CDataBrowser::moveChildrenBelowHeader(double headerBottom)
{
    for (uint32_t i = 0; i < CViewContainer::getNbViews(); ++i) {
        CView* child = CViewContainer::getView(i);
        if (!child || child == headerContainer || child->getViewRect().top >= headerBottom)
            continue;
        CRect r = child->getViewRect();
        r.top += headerBottom;
        CViewContainer* container = child->asViewContainer();
        const bool autosizing = container && container->hasViewFlag(kAutosizeSubviews);
        if (container)
            container->enableChildAutosizing(false);
        child->setViewRect(r);
        child->setMouseableArea(r);
        if (container)
            container->enableChildAutosizing(autosizing);
    }
}

void CDataBrowser::invalidateCell(const Cell& cell)
{
    if (rowView)
        rowView->invalidateRect(getCellBounds(cell));
}

void CDataBrowser::invalidateRow(int32_t row)
{
    if (row != -1 && rowView)
        rowView->invalidateRow(row);
}

void CDataBrowser::makeRowVisible(int32_t row)
{
    if (rowView)
        makeRectVisible(rowView->getRowBounds(row));
}

CRect CDataBrowser::getCellBounds(const Cell& cell)
{
    if (!delegate || !rowView)
        return {};
    const auto m = DataBrowserMeasures::of(*this, false);
    double x = 0.;
    for (int32_t c = 0; c < cell.column; ++c)
        x += m.columnStep(*this, c);
    const double width = delegate->columnWidth(cell.column, this);
    CRect r(x, cell.row * m.rowHeight, x + width, (cell.row + 1) * m.rowHeight);
    r.offset(rowView->getViewRect().getTopLeft());
    return r;
}

CDataBrowser::Cell CDataBrowser::getCellAt(const CPoint& where) const
{
    if (!rowView)
        return {};
    CPoint p(where);
    localToFrame(p);
    rowView->frameToLocal(p);
    if (!rowView->hitTest(p))
        return {};
    return rowView->getCellAt(p);
}

int32_t CDataBrowser::getSelectedRow() const { return selection.empty() ? -1 : selection.front(); }

void CDataBrowser::setSelectedRow(int32_t row, bool makeVisible)
{
    if (row == -1) {
        unselectAll();
        return;
    }
    const int32_t rows = rowCount();
    if (row >= rows)
        row = rows - 1;
    // No rows, or a row before the first: nothing can be the selection.
    if (row < 0) {
        unselectAll();
        return;
    }
    bool changed = false;
    if (!isRowSelected(row)) {
        invalidateRow(row);
        changed = true;
    } else {
        selection.erase(std::find(selection.begin(), selection.end(), row));
        changed = !selection.empty();
    }
    for (int32_t other : selection)
        invalidateRow(other);
    selection.assign(1, row);
    if (changed && delegate)
        delegate->selectionChanged(this);
    if (makeVisible)
        makeRowVisible(row);
}

void CDataBrowser::selectRow(int32_t row)
{
    if (row < 0 || row >= rowCount() || isRowSelected(row))
        return;
    if (!(getStyle() & kMultiSelectionStyle)) {
        setSelectedRow(row, false);
        return;
    }
    selection.push_back(row);
    invalidateRow(row);
    delegate->selectionChanged(this);
}

void CDataBrowser::unselectRow(int32_t row)
{
    if (row >= rowCount() || !isRowSelected(row))
        return;
    if (!(getStyle() & kMultiSelectionStyle)) {
        unselectAll();
        return;
    }
    selection.erase(std::find(selection.begin(), selection.end(), row));
    invalidateRow(row);
    delegate->selectionChanged(this);
}

void CDataBrowser::unselectAll()
{
    if (selection.empty())
        return;
    for (int32_t row : selection)
        invalidateRow(row);
    selection.clear();
    if (delegate)
        delegate->selectionChanged(this);
}

void CDataBrowser::beginTextEdit(const Cell& cell, const char* initialText)
{
    if (!delegate)
        return;
    makeRectVisible(getCellBounds(cell));
    auto* edit = new CTextEdit(getCellBounds(cell), nullptr, -1, initialText);
    delegate->setupCellTextEdit(cell.row, cell.column, edit, this);
    writeInt(*edit, kCellRowAttribute, cell.row);
    writeInt(*edit, kCellColumnAttribute, cell.column);
    addView(edit);
    if (CFrame* frame = getFrame())
        frame->setFocusView(edit);
}

MessageResult CDataBrowser::notify(CBaseObject* sender, MessageId message)
{
    if (message == kMsgLooseFocus) {
        if (auto* edit = dynamic_cast<CTextEdit*>(sender)) {
            SharedPointer<CTextEdit> hold(edit);
            const int32_t row = readInt(*edit, kCellRowAttribute);
            const int32_t column = readInt(*edit, kCellColumnAttribute);
            if (delegate)
                delegate->cellTextChanged(row, column, edit->getText().data(), this);
            if (getScrollContainer() && getScrollContainer()->isChild(edit, false))
                removeView(edit, true);
            if (CFrame* frame = getFrame(); frame && rowView)
                frame->setFocusView(rowView);
            return kMessageHandled;
        }
    }
    return CScrollView::notify(sender, message);
}

MouseEventResult CDataBrowser::onMouseDown(CPoint& where, const CButtonState& buttons)
{
    const MouseEventResult result = CView::onMouseDown(where, buttons);
    if (CFrame* frame = getFrame(); frame && rowView) {
        CView* focus = frame->getFocusView();
        if (focus != rowView && !(focus && isChild(focus, true)))
            frame->setFocusView(rowView);
    }
    return result;
}

void CDataBrowser::onKeyboardEvent(KeyboardEvent& event)
{
    if (rowView)
        rowView->onKeyboardEvent(event);
}

void CDataBrowser::setViewRect(const CRect& rect, bool invalidate)
{
    if (rect == getViewRect())
        return;
    CScrollView::setViewRect(rect, invalidate);
    recalculateLayout(true);
}

bool CDataBrowser::wantsFocus() const { return rowView && rowView->wantsFocus(); }

void CDataBrowser::setWantsFocus(bool state)
{
    if (rowView)
        rowView->setWantsFocus(state);
}

bool CDataBrowser::onAttached(CView* parent)
{
    const bool attached = CScrollView::onAttached(parent);
    if (attached) {
        recalculateLayout(true);
        if (delegate)
            delegate->browserAttached(this);
    }
    return attached;
}

bool CDataBrowser::onRemoved(CView* parent)
{
    if (isAttached() && delegate)
        delegate->browserRemoved(this);
    return CScrollView::onRemoved(parent);
}

void CDataBrowser::onValueChanged(CControl* control)
{
    const CPoint before = getScrollOffset();
    CScrollView::onValueChanged(control);
    const CPoint after = getScrollOffset();
    if (before == after || !control)
        return;
    if (control->getTag() == kHorizontalBarTag && header) {
        CRect r = header->getViewRect();
        const double width = r.getWidth();
        r.left = after.x;
        r.right = r.left + width;
        header->setViewRect(r);
        header->setMouseableArea(r);
        header->invalid();
    }
    CFrame* frame = getFrame();
    if (!isAttached() || !frame || !rowView || !delegate)
        return;
    if (CView* down = getMouseDownView(); down && down != rowView)
        return;
    CPoint where;
    if (!frame->getCurrentMouseLocation(where))
        return;
    if (frame->getViewAt(where, kGetViewDeep) != rowView)
        return;
    SharedPointer<CDataBrowser> self(this);
    rowView->frameToLocal(where);
    const Cell cell = rowView->getCellAt(where);
    delegate->cellMouseMoved(where, frame->getCurrentMouseButtons(), cell.row, cell.column, this);
}

} // namespace LYRGUI
