#pragma once
// A vertical list of rows whose value is the selected row. The rows run from the
// minimum to the maximum, one per whole number; a configurator gives each its
// height and flags and a drawer paints them. Inside a scroll view the list is at
// least as tall as the visible area and scrolls the selected row into sight.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "lyrgui/lib/ccolor.h"
#include "lyrgui/lib/cfontdesc.h"
#include "lyrgui/lib/controls/ccontrol.h"
#include "lyrgui/lib/drawdefs.h"
#include "lyrgui/lib/platform/iplatformstring.h"
#include "lyrgui/lib/sharedpointer.h"

namespace LYRGUI {

class CScrollView;

struct ListControlRowDesc {
    enum Flags : uint32_t {
        Selectable = 1u << 0,
        Hoverable = 1u << 1,
    };
    double height{0.};
    uint32_t flags{Selectable};
};

class IListControlConfigurator : virtual public IReference {
public:
    virtual ~IListControlConfigurator() noexcept = default;
    // The row's position, counted from 0.
    virtual ListControlRowDesc getRowDesc(int32_t row) const = 0;
    // The description of every row, for a configurator that gives all rows the same:
    // the list then asks for no row on its own.
    virtual std::optional<ListControlRowDesc> getUniformRowDesc() const { return std::nullopt; }
};

class IListControlDrawer : virtual public IReference {
public:
    struct Row {
        enum Flags : uint32_t {
            Selectable = 1u << 0,
            Selected = 1u << 1,
            Hovered = 1u << 2,
            LastRow = 1u << 3,
        };
        int32_t row{0};
        uint32_t flags{0};
        bool isSelectable() const { return (flags & Selectable) != 0; }
        bool isSelected() const { return (flags & Selected) != 0; }
        bool isHovered() const { return (flags & Hovered) != 0; }
        bool isLastRow() const { return (flags & LastRow) != 0; }
    };

    virtual ~IListControlDrawer() noexcept = default;
    virtual void drawBackground(CDrawContext* context, const CRect& size) = 0;
    virtual void drawRow(CDrawContext* context, const CRect& size, Row row) = 0;
};

class CListControl : public CControl {
public:
    // More rows than this are none: a document's range cannot make the list ask
    // its configurator without limit.
    static constexpr int32_t kMaxRows = 65536;

    CListControl(const CRect& size, IControlListener* listener = nullptr, int32_t tag = -1);
    ~CListControl() noexcept override;

    // The list is not copied.
    CBaseObject* clone() const override { return nullptr; }
    void draw(CDrawContext* context) override;
    void drawUpdateRect(CDrawContext* context, const CRect& updateRect) override;
    MouseEventResult onMouseDown(CPoint& where, const CButtonState& buttons) override;
    MouseEventResult onMouseUp(CPoint& where, const CButtonState& buttons) override;
    MouseEventResult onMouseMoved(CPoint& where, const CButtonState& buttons) override;
    MouseEventResult onMouseExited(CPoint& where, const CButtonState& buttons) override;
    void onKeyboardEvent(KeyboardEvent& event) override;
    void setViewRect(const CRect& rect, bool invalidate = true) override;
    bool onAttached(CView* parent) override;
    void setMin(float value) override;
    void setMax(float value) override;

    bool focusDrawnOnTop() override { return true; }
    bool getFocusPath(CGraphicsPath& outPath) override;

    void setDrawer(IListControlDrawer* drawer);
    IListControlDrawer* getDrawer() const { return drawer; }
    void setConfigurator(IListControlConfigurator* configurator);
    IListControlConfigurator* getConfigurator() const { return configurator; }
    void recalculateLayout();

    int32_t getMinRowIndex() const;
    int32_t getMaxRowIndex() const;
    int32_t getNumRows() const;
    std::optional<int32_t> getHoveredRow() const { return hoveredRow; }
    // In the parent's coordinates; none for a row outside the list.
    std::optional<CRect> getRowRect(int32_t row) const;
    // The x coordinate is not looked at.
    std::optional<int32_t> getRowAtPoint(CPoint where) const;
    void invalidRow(int32_t row);
    bool isRowSelectable(int32_t row) const;
    // Steps with wrap-around to the next selectable row; the start row when none.
    int32_t getNextSelectableRow(int32_t row, int32_t direction) const;

private:
    class SizeListener;
    // Rows that follow each other with one description; top counts from the view's
    // top. Lists hold few runs whatever their row count.
    struct RowRun {
        int32_t first{0};
        double top{0.};
        ListControlRowDesc desc;
    };

    // The description of a row, or none when the list has no such row.
    const ListControlRowDesc* rowDesc(int32_t row) const;
    // The run holding a row position within the laid-out rows.
    const RowRun& runOf(int32_t position) const;
    double rowTop(int32_t position) const;
    int32_t runEnd(const RowRun& run) const;
    // The laid-out rows that lie within the range.
    int32_t shownRows() const;
    int32_t selectedRow() const;
    void setHoveredRow(std::optional<int32_t> row);
    void selectRow(int32_t row);
    CScrollView* scrollViewAround() const;
    int32_t pageTarget(int32_t selected, bool up) const;

    SharedPointer<IListControlDrawer> drawer;
    SharedPointer<IListControlConfigurator> configurator;
    std::vector<RowRun> rowRuns;
    int32_t laidOutRows{0};
    std::optional<int32_t> hoveredRow;
    bool hoverEnabled{false};
    double minHeight{0.};
    SizeListener* sizeListener{nullptr};
};

class StringListControlDrawer : public IListControlDrawer, public PlainReferenceCounted {
public:
    using StringFunction = std::function<SharedPointer<IPlatformString>(int32_t row)>;

    StringListControlDrawer();
    ~StringListControlDrawer() noexcept override;

    void drawBackground(CDrawContext* context, const CRect& size) override;
    void drawRow(CDrawContext* context, const CRect& size, Row row) override;

    void setStringProvider(const StringFunction& function) { stringFunction = function; }
    void setStringProvider(StringFunction&& function) { stringFunction = std::move(function); }
    void setFont(CFontDesc* newFont) { font = newFont; }
    void setFontColor(const CColor& color) { fontColor = color; }
    void setSelectedFontColor(const CColor& color) { selectedFontColor = color; }
    void setBackColor(const CColor& color) { backColor = color; }
    void setSelectedBackColor(const CColor& color) { selectedBackColor = color; }
    void setHoverColor(const CColor& color) { hoverColor = color; }
    void setLineColor(const CColor& color) { lineColor = color; }
    // Negative: one device pixel.
    void setLineWidth(double width) { lineWidth = width; }
    void setTextInset(double inset) { textInset = inset; }
    void setTextAlign(int32_t align) { textAlign = align; }

    CFontDesc* getFont() const { return font; }
    const CColor& getFontColor() const { return fontColor; }
    const CColor& getSelectedFontColor() const { return selectedFontColor; }
    const CColor& getBackColor() const { return backColor; }
    const CColor& getSelectedBackColor() const { return selectedBackColor; }
    const CColor& getHoverColor() const { return hoverColor; }
    const CColor& getLineColor() const { return lineColor; }
    double getLineWidth() const { return lineWidth; }
    double getTextInset() const { return textInset; }
    int32_t getTextAlign() const { return textAlign; }

private:
    StringFunction stringFunction;
    SharedPointer<CFontDesc> font;
    CColor fontColor{0, 0, 0, 255};
    CColor selectedFontColor{255, 255, 255, 255};
    CColor backColor{255, 255, 255, 255};
    CColor selectedBackColor{0, 0, 255, 255};
    CColor hoverColor{0, 0, 0, 100};
    CColor lineColor{0, 0, 0, 255};
    double lineWidth{1.};
    double textInset{5.};
    int32_t textAlign{0};
};

} // namespace LYRGUI
