#pragma once
// A scrolling table whose content comes from a delegate: one row view as large as
// the whole table inside the scroll view, and an optional header row that stays
// above the scrolled area. The browser keeps the layout, the selection and the
// scrolling; the delegate draws and is told of everything else.
#include <cstdint>
#include <vector>

#include "lyrgui/lib/controls/idatabrowserdelegate.h"
#include "lyrgui/lib/cscrollview.h"

namespace LYRGUI {

class CDataBrowserHeader;
class CDataBrowserView;

class CDataBrowser : public CScrollView {
public:
    // Style bits beside the scroll view's.
    static constexpr int32_t kDrawRowLines = 1 << 7;
    static constexpr int32_t kDrawColumnLines = 1 << 8;
    static constexpr int32_t kDrawHeader = 1 << 9;
    static constexpr int32_t kMultiSelectionStyle = 1 << 10;
    struct Cell {
        int32_t row{-1};
        int32_t column{-1};
        bool isValid() const { return row >= 0 && column >= 0; }
        bool operator==(const Cell&) const = default;
    };
    using Selection = std::vector<int32_t>;

    // The delegate is held with a reference when it is reference counted.
    CDataBrowser(const CRect& size, IDataBrowserDelegate* delegate, int32_t style = 0,
                 double scrollbarWidth = 16., CBitmap* background = nullptr);
    CDataBrowser(const CDataBrowser&) = delete;
    ~CDataBrowser() noexcept override;

    CBaseObject* clone() const override { return nullptr; }
    MessageResult notify(CBaseObject* sender, MessageId message) override;
    MouseEventResult onMouseDown(CPoint& where, const CButtonState& buttons) override;
    void onKeyboardEvent(KeyboardEvent& event) override;
    void setViewRect(const CRect& rect, bool invalidate = true) override;
    bool wantsFocus() const override;
    void setWantsFocus(bool state) override;
    bool onAttached(CView* parent) override;
    bool onRemoved(CView* parent) override;
    void onValueChanged(CControl* control) override;

    virtual void recalculateLayout(bool keepSelection = false);
    virtual void invalidateCell(const Cell& cell);
    virtual void invalidateRow(int32_t row);
    virtual void makeRowVisible(int32_t row);
    // In the inner container's coordinates.
    virtual CRect getCellBounds(const Cell& cell);
    // From a point in the browser's coordinates.
    virtual Cell getCellAt(const CPoint& where) const;
    virtual int32_t getSelectedRow() const;
    virtual void setSelectedRow(int32_t row, bool makeVisible = false);
    virtual void selectRow(int32_t row);
    virtual void unselectRow(int32_t row);
    virtual void unselectAll();
    virtual void beginTextEdit(const Cell& cell, const char* initialText);

    bool isRowSelected(int32_t row) const;
    const Selection& getSelection() const { return selection; }
    IDataBrowserDelegate* getDelegate() const { return delegate; }
    CDataBrowserView* getRowView() const { return rowView; }
    CDataBrowserHeader* getHeaderView() const { return header; }

private:
    int32_t rowCount();
    void moveChildrenBelowHeader(double headerBottom);

    IDataBrowserDelegate* delegate;
    CDataBrowserView* rowView{nullptr};
    CDataBrowserHeader* header{nullptr};
    CViewContainer* headerContainer{nullptr};
    Selection selection;
};

} // namespace LYRGUI
