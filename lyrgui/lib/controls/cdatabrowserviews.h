#pragma once
// The two views a data browser lays out: the body that draws every row through the
// delegate and turns clicks, keys and drags into selection and delegate calls, and
// the header row whose column edges can be dragged.
#include <cstdint>

#include "lyrgui/lib/controls/cdatabrowser.h"
#include "lyrgui/lib/cview.h"
#include "lyrgui/lib/idroptarget.h"
#include "lyrgui/lib/ifocusdrawing.h"
#include "lyrgui/lib/platform/iplatformframe.h"

namespace LYRGUI {

// The measures every layout, lookup and drawing shares.
struct DataBrowserMeasures {
    double lineWidth{0.};
    CColor lineColor{255, 255, 255, 255};
    bool rowLines{false};
    bool columnLines{false};
    int32_t rows{0};
    int32_t columns{0};
    // With the row line when there is one.
    double rowHeight{0.};

    // Asks the line width only when a line style is set, or always.
    static DataBrowserMeasures of(CDataBrowser& browser, bool askLines);
    double columnStep(CDataBrowser& browser, int32_t column) const;
};

class CDataBrowserView : public CView, public IFocusDrawing, public IDropTarget {
public:
    CDataBrowserView(const CRect& size, IDataBrowserDelegate* delegate, CDataBrowser* browser);

    void draw(CDrawContext* context) override;
    void drawUpdateRect(CDrawContext* context, const CRect& updateRect) override;
    MouseEventResult onMouseDown(CPoint& where, const CButtonState& buttons) override;
    MouseEventResult onMouseUp(CPoint& where, const CButtonState& buttons) override;
    MouseEventResult onMouseMoved(CPoint& where, const CButtonState& buttons) override;
    MouseEventResult onMouseExited(CPoint& where, const CButtonState& buttons) override;
    void onKeyboardEvent(KeyboardEvent& event) override;
    SharedPointer<IDropTarget> getDropTarget() override;

    // In the parent's coordinates.
    CRect getRowBounds(int32_t row);
    void invalidateRow(int32_t row);
    // From a point in the parent's coordinates.
    CDataBrowser::Cell getCellAt(const CPoint& where) const;

    // --- IFocusDrawing ---
    bool focusDrawnOnTop() override { return true; }
    bool getFocusPath(CGraphicsPath& outPath) override;
    // --- IDropTarget ---
    DragOperation onDragEnter(DragEventData data) override;
    DragOperation onDragMove(DragEventData data) override;
    void onDragLeave(DragEventData data) override;
    bool onDrop(DragEventData data) override;

private:
    CDataBrowser::Cell storedDragCell() const;
    void storeDragCell(const CDataBrowser::Cell& cell);
    CPoint inCell(const CPoint& where, const CDataBrowser::Cell& cell) const;

    IDataBrowserDelegate* delegate;
    CDataBrowser* browser;
};

class CDataBrowserHeader : public CView {
public:
    CDataBrowserHeader(const CRect& size, IDataBrowserDelegate* delegate, CDataBrowser* browser);

    void draw(CDrawContext* context) override;
    void drawUpdateRect(CDrawContext* context, const CRect& updateRect) override;
    MouseEventResult onMouseDown(CPoint& where, const CButtonState& buttons) override;
    MouseEventResult onMouseUp(CPoint& where, const CButtonState& buttons) override;
    MouseEventResult onMouseMoved(CPoint& where, const CButtonState& buttons) override;
    MouseEventResult onMouseExited(CPoint& where, const CButtonState& buttons) override;

private:
    // The column whose right edge lies within 5 pixels after the point, or -1.
    int32_t gripColumnAt(const CPoint& where) const;
    bool resizable(int32_t column, double& minWidth, double& maxWidth) const;
    void setCursor(CursorType type);

    IDataBrowserDelegate* delegate;
    CDataBrowser* browser;
    CPoint mouseDownPoint;
    int32_t resizeColumn{0};
    double startWidth{0.};
};

} // namespace LYRGUI
