#include "lyrgui/lib/controls/clistcontrol.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <string>
#include <utility>

#include "lyrgui/lib/assertion.h"
#include "lyrgui/lib/cbitmap.h"
#include "lyrgui/lib/cdrawcontext.h"
#include "lyrgui/lib/cframe.h"
#include "lyrgui/lib/cgraphicspath.h"
#include "lyrgui/lib/cscrollview.h"
#include "lyrgui/lib/controls/devicepixelaxis.h"
#include "lyrgui/lib/platform/iplatformfactory.h"
#include "lyrgui/lib/platform/platformfactory.h"
#include "lyrgui/lib/saturate.h"

namespace LYRGUI {
namespace {

// Edges count as touching.
bool touches(const CRect& a, const CRect& b)
{
    return a.left <= b.right && a.right >= b.left && a.top <= b.bottom && a.bottom >= b.top;
}

bool sameRowDesc(const ListControlRowDesc& a, const ListControlRowDesc& b)
{
    // Bit for bit, so that rows of a height that is no number still share a run.
    return a.flags == b.flags && std::bit_cast<uint64_t>(a.height) == std::bit_cast<uint64_t>(b.height);
}

} // namespace

// Follows the size of the scroll view around the list; goes with either view.
class CListControl::SizeListener : public ViewListenerAdapter {
public:
    SizeListener(CListControl* list, CScrollView* scrollView) : list(list), scrollView(scrollView)
    {
        list->registerViewListener(this);
        scrollView->registerViewListener(this);
    }
    ~SizeListener() noexcept override
    {
        list->unregisterViewListener(this);
        scrollView->unregisterViewListener(this);
        list->sizeListener = nullptr;
    }
    void onViewSizeChanged(CView* view, const CRect&) override
    {
        if (view != scrollView)
            return;
        list->minHeight = scrollView->getVisibleRect().getHeight();
        list->recalculateLayout();
    }
    void onViewWillDelete(CView*) override { delete this; }

    CListControl* list;
    CScrollView* scrollView;
};

CListControl::CListControl(const CRect& size, IControlListener* listener, int32_t tag)
    : CControl(size, listener, tag, nullptr)
{
}

CListControl::~CListControl() noexcept { delete sizeListener; }

void CListControl::setDrawer(IListControlDrawer* newDrawer)
{
    if (newDrawer != drawer.get())
        drawer = newDrawer;
}

void CListControl::setConfigurator(IListControlConfigurator* newConfigurator)
{
    if (newConfigurator != configurator.get())
        configurator = newConfigurator;
    recalculateLayout();
}

int32_t CListControl::getMinRowIndex() const { return saturatingTrunc(getMin()); }

int32_t CListControl::getMaxRowIndex() const { return saturatingTrunc(getMax()); }

int32_t CListControl::getNumRows() const
{
    const double span = std::round(static_cast<double>(getMax()) - static_cast<double>(getMin()));
    if (!(span >= 0.) || span >= kMaxRows)
        return 0;
    return static_cast<int32_t>(span) + 1;
}

const ListControlRowDesc* CListControl::rowDesc(int32_t row) const
{
    const int32_t minRow = getMinRowIndex();
    LYRGUI_ASSERT_TEXT(row >= minRow, "row >= getMinRowIndex ()", nullptr);
    if (row < minRow || row > getMaxRowIndex())
        return nullptr;
    const int64_t position = static_cast<int64_t>(row) - minRow;
    if (position >= laidOutRows)
        return nullptr;
    return &runOf(static_cast<int32_t>(position)).desc;
}

const CListControl::RowRun& CListControl::runOf(int32_t position) const
{
    auto it = std::upper_bound(rowRuns.begin(), rowRuns.end(), position,
                               [](int32_t p, const RowRun& run) { return p < run.first; });
    return *(it - 1);
}

double CListControl::rowTop(int32_t position) const
{
    const RowRun& run = runOf(position);
    return run.top + static_cast<double>(position - run.first) * run.desc.height;
}

int32_t CListControl::runEnd(const RowRun& run) const
{
    const auto next = static_cast<std::size_t>(&run - rowRuns.data()) + 1;
    return next < rowRuns.size() ? rowRuns[next].first : laidOutRows;
}

int32_t CListControl::shownRows() const
{
    const int64_t span = static_cast<int64_t>(getMaxRowIndex()) - getMinRowIndex() + 1;
    return static_cast<int32_t>(std::clamp<int64_t>(span, 0, laidOutRows));
}

int32_t CListControl::selectedRow() const
{
    return saturatingTrunc(std::round(static_cast<double>(getValue())));
}

void CListControl::recalculateLayout()
{
    if (!configurator)
        return;
    const int32_t rows = getNumRows();
    rowRuns.clear();
    laidOutRows = rows;
    hoverEnabled = false;
    double sum = 0.;
    if (const auto uniform = configurator->getUniformRowDesc(); uniform && rows > 0) {
        rowRuns.push_back(RowRun{0, 0., *uniform});
        hoverEnabled = (uniform->flags & ListControlRowDesc::Hoverable) != 0;
        sum = static_cast<double>(rows) * uniform->height;
    } else {
        for (int32_t i = 0; i < rows; ++i) {
            const ListControlRowDesc desc = configurator->getRowDesc(i);
            if (rowRuns.empty() || !sameRowDesc(rowRuns.back().desc, desc))
                rowRuns.push_back(RowRun{i, sum, desc});
            if (desc.flags & ListControlRowDesc::Hoverable)
                hoverEnabled = true;
            sum += desc.height;
        }
    }
    const double h = minHeight > 0. && minHeight > sum ? minHeight : sum;
    CRect r = getViewRect();
    if (r.getHeight() == h)
        return;
    r.bottom = r.top + h;
    setViewRect(r, true);
    setMouseableArea(r);
}

void CListControl::setViewRect(const CRect& rect, bool invalidate)
{
    CControl::setViewRect(rect, invalidate);
    hoveredRow.reset();
}

void CListControl::setMin(float value)
{
    if (!std::isfinite(value) || value == getMin() || !(value < getMax()))
        return;
    const float old = getValue();
    CControl::setMin(value);
    if (isAttached())
        recalculateLayout();
    if (getValue() != old)
        valueChanged();
}

void CListControl::setMax(float value)
{
    if (!std::isfinite(value) || value == getMax() || value < getMin())
        return;
    const float old = getValue();
    CControl::setMax(value);
    if (isAttached())
        recalculateLayout();
    if (getValue() != old)
        valueChanged();
}

CScrollView* CListControl::scrollViewAround() const
{
    CView* parent = getParentView();
    CView* grandParent = parent ? parent->getParentView() : nullptr;
    return dynamic_cast<CScrollView*>(grandParent);
}

bool CListControl::onAttached(CView* parent)
{
    CView* grandParent = parent ? parent->getParentView() : nullptr;
    if (auto* scrollView = dynamic_cast<CScrollView*>(grandParent)) {
        minHeight = scrollView->getVisibleRect().getHeight();
        delete sizeListener;
        sizeListener = new SizeListener(this, scrollView);
    }
    recalculateLayout();
    return CControl::onAttached(parent);
}

std::optional<CRect> CListControl::getRowRect(int32_t row) const
{
    const ListControlRowDesc* desc = rowDesc(row);
    if (!desc)
        return std::nullopt;
    const CRect& v = getViewRect();
    const double top = v.top + rowTop(row - getMinRowIndex());
    return CRect(v.left, top, v.right, top + desc->height);
}

std::optional<int32_t> CListControl::getRowAtPoint(CPoint where) const
{
    // What is left of y at each run's first row, as if the rows were walked one by one:
    // the answer is the first row taller than what is left of y at it.
    const double y = where.y - getViewRect().top;
    const int32_t rows = shownRows();
    for (const RowRun& run : rowRuns) {
        if (run.first >= rows)
            break;
        const int32_t count = std::min(rows, runEnd(run)) - run.first;
        const double h = run.desc.height;
        const double left = y - run.top;
        if (h > left)
            return getMinRowIndex() + run.first;
        if (!(h > 0.))
            continue;
        // The smallest k with (k + 1) h > left.
        double k = std::floor(left / h);
        if ((k + 1.) * h <= left)
            k += 1.;
        else if (k > 0. && k * h > left)
            k -= 1.;
        if (k < static_cast<double>(count))
            return getMinRowIndex() + run.first + static_cast<int32_t>(k);
    }
    return std::nullopt;
}

void CListControl::invalidRow(int32_t row)
{
    if (auto r = getRowRect(row))
        invalidateRect(*r);
}

bool CListControl::isRowSelectable(int32_t row) const
{
    const ListControlRowDesc* desc = rowDesc(row);
    return desc && (desc->flags & ListControlRowDesc::Selectable);
}

int32_t CListControl::getNextSelectableRow(int32_t row, int32_t direction) const
{
    const int32_t minRow = getMinRowIndex();
    const int32_t maxRow = getMaxRowIndex();
    if (maxRow < minRow || laidOutRows == 0)
        return row;
    const int64_t rows = static_cast<int64_t>(maxRow) - minRow + 1;
    int64_t current = row;
    // Every row once at most, whatever the start.
    for (int64_t step = 0; step < rows; ++step) {
        current += direction < 0 ? -1 : 1;
        if (current > maxRow)
            current = minRow;
        else if (current < minRow)
            current = maxRow;
        if (current == row)
            break;
        if (isRowSelectable(static_cast<int32_t>(current)))
            return static_cast<int32_t>(current);
    }
    return row;
}

void CListControl::setHoveredRow(std::optional<int32_t> row)
{
    if (hoveredRow == row)
        return;
    if (hoveredRow)
        invalidRow(*hoveredRow);
    hoveredRow = row;
    if (hoveredRow)
        invalidRow(*hoveredRow);
}

void CListControl::draw(CDrawContext* context) { drawUpdateRect(context, getViewRect()); }

void CListControl::drawUpdateRect(CDrawContext* context, const CRect& updateRect)
{
    setDirty(false);
    CRect update = updateRect;
    update.normalize();
    CDrawContext::ClipScope clip(*context, update);
    if (clip.isEmpty())
        return;
    const CRect& v = getViewRect();
    if (CBitmap* background = getDrawBackground())
        context->drawBitmap(background, v, CPoint(), 1.f);
    if (!drawer)
        return;
    if (!getTransparency())
        drawer->drawBackground(context, v);
    const int32_t selected = selectedRow();
    const int32_t minRow = getMinRowIndex();
    const int32_t maxRow = getMaxRowIndex();
    const int32_t rows = shownRows();
    const DevicePixelAxis pixels(*context, DevicePixelAxis::Axis::kVertical, v.left);
    for (const RowRun& run : rowRuns) {
        if (run.first >= rows)
            break;
        // A row of no height shows nothing; the others meet the update where their
        // span does.
        const double h = run.desc.height;
        if (!(h > 0.))
            continue;
        const int32_t count = std::min(rows, runEnd(run)) - run.first;
        const double from = std::ceil((update.top - v.top - run.top) / h - 1.);
        const double to = std::floor((update.bottom - v.top - run.top) / h);
        if (std::isnan(from) || std::isnan(to))
            continue;
        // One row more on each side, tested as every row is: rounding loses none.
        const int32_t first = static_cast<int32_t>(std::clamp(from - 1., 0., static_cast<double>(count)));
        const int32_t last = static_cast<int32_t>(std::clamp(to + 1., -1., static_cast<double>(count - 1)));
        // Whether the row met the update.
        const auto drawAt = [&](int32_t k) {
            const int32_t position = run.first + k;
            const int32_t row = minRow + position;
            const double rowTopY = v.top + (run.top + static_cast<double>(k) * h);
            const CRect r(v.left, rowTopY, v.right, rowTopY + h);
            if (!touches(r, update))
                return false;
            uint32_t flags = 0;
            if (run.desc.flags & ListControlRowDesc::Selectable)
                flags |= IListControlDrawer::Row::Selectable;
            if (row == selected)
                flags |= IListControlDrawer::Row::Selected;
            if (hoveredRow && *hoveredRow == row)
                flags |= IListControlDrawer::Row::Hovered;
            if (row == maxRow || position + 1 == laidOutRows)
                flags |= IListControlDrawer::Row::LastRow;
            drawer->drawRow(context, r, IListControlDrawer::Row{row, flags});
            return true;
        };
        // Rows thinner than a device pixel: the first that starts in each pixel, and
        // the selected and the hovered row, which look unlike the others.
        const bool thin = pixels.thinnerThanPixel(h);
        const double origin = v.top + run.top;
        for (int32_t k = first; k <= last;) {
            // One that missed the update leaves its pixel to the next.
            if (!drawAt(k) || !thin) {
                ++k;
                continue;
            }
            const auto next = static_cast<int32_t>(pixels.nextInOtherPixel(origin, h, k, int64_t{last} + 1));
            const int64_t base = int64_t{minRow} + run.first;
            int64_t marked[2] = {int64_t{selected} - base, hoveredRow ? int64_t{*hoveredRow} - base : -1};
            if (marked[0] > marked[1])
                std::swap(marked[0], marked[1]);
            for (int i = 0; i < 2; ++i) {
                const int64_t m = marked[i];
                if (m > k && m < next && (i == 0 || m != marked[0]))
                    drawAt(static_cast<int32_t>(m));
            }
            k = next;
        }
    }
}

MouseEventResult CListControl::onMouseDown(CPoint&, const CButtonState& buttons)
{
    return buttons.isLeftButton() ? kMouseEventHandled : kMouseDownEventHandledButNoMoreEvents;
}

void CListControl::selectRow(int32_t row)
{
    invalidRow(selectedRow());
    startEdit();
    setValue(static_cast<float>(row));
    valueChanged();
    finishEdit();
    invalidRow(selectedRow());
}

MouseEventResult CListControl::onMouseUp(CPoint& where, const CButtonState& buttons)
{
    if (getNumRows() > 0 && buttons.isLeftButton()) {
        if (auto row = getRowAtPoint(where); row && *row != selectedRow() && isRowSelectable(*row))
            selectRow(*row);
    }
    return kMouseEventHandled;
}

MouseEventResult CListControl::onMouseMoved(CPoint& where, const CButtonState&)
{
    if (!hoverEnabled)
        return kMouseEventHandled;
    const auto row = getRowAtPoint(where);
    const ListControlRowDesc* desc = row ? rowDesc(*row) : nullptr;
    if (desc && (desc->flags & ListControlRowDesc::Hoverable))
        setHoveredRow(row);
    else
        setHoveredRow(std::nullopt);
    return kMouseEventHandled;
}

MouseEventResult CListControl::onMouseExited(CPoint&, const CButtonState&)
{
    setHoveredRow(std::nullopt);
    return kMouseEventHandled;
}

int32_t CListControl::pageTarget(int32_t selected, bool up) const
{
    const CRect v = getVisibleViewRect();
    const int32_t minRow = getMinRowIndex();
    const int32_t maxRow = getMaxRowIndex();
    int32_t n = 0;
    if (up) {
        n = getRowAtPoint(CPoint(v.left, v.top + 2.)).value_or(minRow);
        // Toward the inside, no further than the last row.
        while (n < maxRow && !isRowSelectable(n))
            ++n;
        if (n == selected)
            n = getRowAtPoint(CPoint(v.left, v.top + 2. - (v.getHeight() - 2.))).value_or(minRow);
        if (!isRowSelectable(n))
            n = getNextSelectableRow(n, -1);
    } else {
        n = getRowAtPoint(CPoint(v.left, v.bottom - 2.)).value_or(maxRow);
        while (n > minRow && !isRowSelectable(n))
            --n;
        if (n == selected)
            n = getRowAtPoint(CPoint(v.left, v.bottom - 2. + (v.getHeight() - 2.))).value_or(maxRow);
        if (!isRowSelectable(n))
            n = getNextSelectableRow(n, 1);
    }
    return n;
}

void CListControl::onKeyboardEvent(KeyboardEvent& event)
{
    if (event.type != EventType::KeyDown || event.character != 0 || !getMouseEnabled())
        return;
    const int32_t selected = selectedRow();
    CScrollView* scrollView = scrollViewAround();
    int32_t n = selected;
    // The page keys scroll an unseen selection into sight and look again, once.
    for (int32_t pass = 0; pass < 2; ++pass) {
        if (event.modifiers != 0)
            break;
        bool again = false;
        switch (event.virt) {
        case VirtualKey::End:
            n = getMaxRowIndex();
            if (!isRowSelectable(n))
                n = getNextSelectableRow(n, -1);
            break;
        case VirtualKey::Home:
            n = getMinRowIndex();
            if (!isRowSelectable(n))
                n = getNextSelectableRow(n, 1);
            break;
        case VirtualKey::Up: n = getNextSelectableRow(selected, -1); break;
        case VirtualKey::Down: n = getNextSelectableRow(selected, 1); break;
        case VirtualKey::PageUp:
        case VirtualKey::PageDown: {
            const auto r = getRowRect(selected);
            if (pass == 0 && r && !touches(*r, getVisibleViewRect()) && scrollView) {
                scrollView->makeRectVisible(*r);
                again = true;
                break;
            }
            n = pageTarget(selected, event.virt == VirtualKey::PageUp);
            break;
        }
        default: return;
        }
        if (!again)
            break;
    }
    if (n == selected || !isRowSelectable(n))
        return;
    selectRow(n);
    if (scrollView) {
        if (auto r = getRowRect(selectedRow()))
            scrollView->makeRectVisible(*r);
    }
    event.consume();
}

bool CListControl::getFocusPath(CGraphicsPath& outPath)
{
    const double focusWidth = frameFocusWidth(*this);
    CRect r = getVisibleViewRect();
    outPath.addRect(r);
    r.inset(focusWidth, focusWidth);
    outPath.addRect(r);
    return true;
}

StringListControlDrawer::StringListControlDrawer() : font(getStandardFont(StandardFont::Normal)) {}

StringListControlDrawer::~StringListControlDrawer() noexcept = default;

void StringListControlDrawer::drawBackground(CDrawContext* context, const CRect& size)
{
    context->setFillColor(backColor);
    context->drawRect(size, kDrawStyleFilled);
}

void StringListControlDrawer::drawRow(CDrawContext* context, const CRect& size, Row row)
{
    context->setDrawMode(kDrawModeAntialiased);
    if (row.isHovered()) {
        context->setFillColor(hoverColor);
        context->drawRect(size, kDrawStyleFilled);
    }
    if (row.isSelected()) {
        context->setFillColor(selectedBackColor);
        context->drawRect(size, kDrawStyleFilled);
    }
    const double w = lineWidth < 0. ? context->getHairlineWidth() : lineWidth;
    CRect r = size;
    r.bottom -= w / 2.;
    if (!row.isLastRow() && w != 0.) {
        context->setDrawMode(kDrawModeNonIntegral | kDrawModeAntialiased);
        context->setFrameColor(lineColor);
        context->setLineWidth(w);
        context->drawLine(CPoint(r.left, r.bottom), CPoint(r.right, r.bottom));
    }
    SharedPointer<IPlatformString> text;
    if (stringFunction) {
        text = stringFunction(row.row);
    } else if (IPlatformFactory* factory = getPlatformFactory()) {
        text = factory->createString(std::to_string(row.row).c_str());
    }
    if (!text)
        return;
    r.inset(textInset, 0.);
    context->setFontColor(row.isSelected() ? selectedFontColor : fontColor);
    context->setFont(font, 0., -1);
    context->drawString(text, r, textAlign, true);
}

} // namespace LYRGUI
