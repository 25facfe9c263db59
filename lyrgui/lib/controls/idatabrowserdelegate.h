/*
 * Splits the exchange between a browser and its content into an abstract interface and a base with
 * neutral answers. Calls run from the browser to the delegate, and each one carries the
 * CDataBrowser it concerns, so one delegate can serve several browsers and tell them apart by that
 * pointer. A class built on the adapter still has to supply rowCount, columnCount, columnWidth,
 * rowHeight and drawCell. The adapter's header height and key handling forward to another virtual
 * function, so overriding rowHeight or browserKeyCode is enough to change them.
 */
#pragma once
// What a data browser asks of its content: the counts and sizes, the drawing of
// every cell and header, and what it tells of clicks, keys, drags, selection and
// edited cell texts. The adapter answers everything but the essentials.
#include <cstdint>

#include "lyrgui/lib/cbuttonstate.h"
#include "lyrgui/lib/ccolor.h"
#include "lyrgui/lib/cpoint.h"
#include "lyrgui/lib/crect.h"
#include "lyrgui/lib/dragging.h"
#include "lyrgui/lib/events.h"
#include "lyrgui/lib/iviewlistener.h"

namespace LYRGUI {

// The signatures use these types through pointers alone, so a delegate that calls into them has to
// include their headers itself.
class CDataBrowser;
class CDrawContext;
class CTextEdit;
class IDataPackage;

class IDataBrowserDelegate {
public:
    // Bits of the cell drawing flags.
    enum DrawCellFlags : int32_t {
        // Value 2, a single bit: test it with a mask and not by equality, because flags may carry
        // other bits beside it.
        kRowSelected = 1 << 1,
    };

    virtual int32_t rowCount(CDataBrowser* browser) = 0;
    virtual int32_t columnCount(CDataBrowser* browser) = 0;
    // False: the column keeps its width.
    virtual bool columnWidthRange(int32_t column, double& minWidth, double& maxWidth,
                                  CDataBrowser* browser) = 0;
    virtual double columnWidth(int32_t column, CDataBrowser* browser) = 0;
    virtual void setColumnWidth(int32_t column, double width, CDataBrowser* browser) = 0;
    virtual double rowHeight(CDataBrowser* browser) = 0;
    virtual double headerHeight(CDataBrowser* browser) = 0;
    // False: no lines, and the outputs stay as they were.
    virtual bool lineWidthAndColor(double& width, CColor& color, CDataBrowser* browser) = 0;
    virtual void browserAttached(CDataBrowser* browser) = 0;
    virtual void browserRemoved(CDataBrowser* browser) = 0;
    virtual void drawHeader(CDrawContext* context, const CRect& size, int32_t column,
                            int32_t flags, CDataBrowser* browser) = 0;
    virtual void drawCell(CDrawContext* context, const CRect& size, int32_t row, int32_t column,
                          int32_t flags, CDataBrowser* browser) = 0;
    // Positions in the row view's coordinates.
    virtual MouseEventResult cellMouseDown(const CPoint& where, const CButtonState& buttons,
                                           int32_t row, int32_t column, CDataBrowser* browser) = 0;
    virtual MouseEventResult cellMouseMoved(const CPoint& where, const CButtonState& buttons,
                                            int32_t row, int32_t column, CDataBrowser* browser) = 0;
    virtual MouseEventResult cellMouseUp(const CPoint& where, const CButtonState& buttons,
                                         int32_t row, int32_t column, CDataBrowser* browser) = 0;
    virtual void dragEnterBrowser(IDataPackage* drag, CDataBrowser* browser) = 0;
    virtual void dragExitBrowser(IDataPackage* drag, CDataBrowser* browser) = 0;
    // Positions relative to the cell's top-left corner.
    virtual DragOperation dragEnterCell(int32_t row, int32_t column, const CPoint& where,
                                        IDataPackage* drag, CDataBrowser* browser) = 0;
    virtual DragOperation dragMoveInCell(int32_t row, int32_t column, const CPoint& where,
                                         IDataPackage* drag, CDataBrowser* browser) = 0;
    virtual void dragExitCell(int32_t row, int32_t column, IDataPackage* drag,
                              CDataBrowser* browser) = 0;
    virtual bool dropInCell(int32_t row, int32_t column, const CPoint& where, IDataPackage* drag,
                            CDataBrowser* browser) = 0;
    virtual void selectionChanged(CDataBrowser* browser) = 0;
    virtual void cellTextChanged(int32_t row, int32_t column, const char* utf8Text,
                                 CDataBrowser* browser) = 0;
    virtual void setupCellTextEdit(int32_t row, int32_t column, CTextEdit* textEdit,
                                   CDataBrowser* browser) = 0;
    virtual void browserKeyDown(KeyboardEvent& event, CDataBrowser* browser) = 0;

    // Virtual, so that a delegate can be destroyed through a pointer to the interface.
    virtual ~IDataBrowserDelegate() noexcept = default;
};

// For delegates that care about a few of the calls. Mark overrides with override: a signature that
// differs in one parameter would otherwise declare a new function, and the neutral answer here
// would stay in force.
class DataBrowserDelegateAdapter : public IDataBrowserDelegate {
public:
    // Returns without writing either reference, so after false both hold whatever the caller put
    // there.
    bool columnWidthRange(int32_t, double&, double&, CDataBrowser*) override { return false; }
    // Drops the width. A delegate that offers a range in columnWidthRange has to override this too
    // and report the stored value from columnWidth, or the new width is lost.
    void setColumnWidth(int32_t, double, CDataBrowser*) override {}
    // Goes through the virtual rowHeight: rows of 18 units give a header of 18 units with no
    // further override. A rowHeight that in turn asked for headerHeight would recurse without end.
    double headerHeight(CDataBrowser* browser) override { return rowHeight(browser); }
    bool lineWidthAndColor(double&, CColor&, CDataBrowser*) override { return false; }
    void browserAttached(CDataBrowser*) override {}
    void browserRemoved(CDataBrowser*) override {}
    void drawHeader(CDrawContext*, const CRect&, int32_t, int32_t, CDataBrowser*) override {}
    // Takes the press but declines the events that follow it. A delegate that overrides
    // cellMouseMoved or cellMouseUp to track a gesture therefore has to override this answer as
    // well.
    MouseEventResult cellMouseDown(const CPoint&, const CButtonState&, int32_t, int32_t,
                                   CDataBrowser*) override
    {
        return kMouseDownEventHandledButNoMoreEvents;
    }
    MouseEventResult cellMouseMoved(const CPoint&, const CButtonState&, int32_t, int32_t,
                                    CDataBrowser*) override
    {
        return kMouseEventNotHandled;
    }
    MouseEventResult cellMouseUp(const CPoint&, const CButtonState&, int32_t, int32_t,
                                 CDataBrowser*) override
    {
        return kMouseEventNotHandled;
    }
    void dragEnterBrowser(IDataPackage*, CDataBrowser*) override {}
    void dragExitBrowser(IDataPackage*, CDataBrowser*) override {}
    // The drag answers of the adapter agree with each other: None on entry, None on a move, false
    // for the drop. Override the three together, or a move would answer None right after the entry
    // had offered an operation.
    DragOperation dragEnterCell(int32_t, int32_t, const CPoint&, IDataPackage*,
                                CDataBrowser*) override
    {
        return DragOperation::None;
    }
    DragOperation dragMoveInCell(int32_t, int32_t, const CPoint&, IDataPackage*,
                                 CDataBrowser*) override
    {
        return DragOperation::None;
    }
    void dragExitCell(int32_t, int32_t, IDataPackage*, CDataBrowser*) override {}
    bool dropInCell(int32_t, int32_t, const CPoint&, IDataPackage*, CDataBrowser*) override
    {
        return false;
    }
    void selectionChanged(CDataBrowser*) override {}
    void cellTextChanged(int32_t, int32_t, const char*, CDataBrowser*) override {}
    void setupCellTextEdit(int32_t, int32_t, CTextEdit*, CDataBrowser*) override {}
    // Hands the packed key code to browserKeyCode; any answer but -1 consumes.
    void browserKeyDown(KeyboardEvent& event, CDataBrowser* browser) override
    {
        // Only -1 leaves the event unconsumed, so an answer of 0 counts as handled just as 1 does.
        // A subclass that overrides browserKeyDown bypasses browserKeyCode unless it calls this
        // version.
        if (browserKeyCode(keyboardEventToKeyCode(event), browser) != -1)
            event.consume();
    }

    // Declared here and not in the interface, so code that holds an IDataBrowserDelegate pointer
    // reaches it through browserKeyDown. The default of -1 leaves the key to others.
    virtual int32_t browserKeyCode(LegacyKeyCode keyCode, CDataBrowser* browser)
    {
        (void)keyCode;
        (void)browser;
        return -1;
    }
};

} // namespace LYRGUI
