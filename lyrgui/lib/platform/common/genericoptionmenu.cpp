/*
 * Draws and runs a pop-up menu inside the frame itself. popup gives the menu to a DataSource,
 * which builds a data browser as one level in a modal layer; an entry with a sub-menu gets a
 * source of its own, whose choices travel up through the callbacks to the first level. There they
 * reach close, which fades the layer out, ends the modal session and then hands the result to the
 * caller. A removed level reports -2: this ends the pop-up when it comes from the first level and
 * is dropped when it comes from a sub-level.
 */
#include "lyrgui/lib/platform/common/genericoptionmenu.h"

#include <cmath>
#include <functional>
#include <optional>

#include "lyrgui/lib/animation/animations.h"
#include "lyrgui/lib/animation/timingfunctions.h"
#include "lyrgui/lib/assertion.h"
#include "lyrgui/lib/cdrawcontext.h"
#include "lyrgui/lib/cframe.h"
#include "lyrgui/lib/cgraphicspath.h"
#include "lyrgui/lib/clayeredviewcontainer.h"
#include "lyrgui/lib/clyrguitimer.h"
#include "lyrgui/lib/coffscreencontext.h"
#include "lyrgui/lib/controls/cdatabrowser.h"
#include "lyrgui/lib/controls/cdatabrowserviews.h"
#include "lyrgui/lib/controls/coptionmenu.h"
#include "lyrgui/lib/controls/cscrollbar.h"
#include "lyrgui/lib/frameobservers.h"

namespace LYRGUI {
namespace GenericOptionMenuDetail {
namespace {

// Invisible views are included because a level has alpha 0 at the moment popup looks for the view
// under the control's centre.
constexpr uint32_t kViewsUnderPoint = kGetViewDeep | kGetViewIncludeInvisible;
constexpr int32_t kLevelBrowserStyle =
    CScrollView::kVerticalScrollbar | CScrollView::kDontDrawFrame | CScrollView::kOverlayScrollbars;
// A release of the opening button within this time belongs to the click that opened the menu, so
// onViewEvent ignores it and the menu stays open.
constexpr uint32_t kReleaseDelayMs = 200;
const char* const kFadeAnimation = "AlphaAnimation";
const char* const kDoneAnimation = "OptionMenuDone";

// A level's report of a choice: the menu it shows and the entry; -1 for none,
// -2 when the level went away.
using LevelCallback = std::function<void(COptionMenu* menu, int32_t index)>;

bool choosable(const CMenuItem& item) { return item.isSelectable(); }

// Gives the border colour of a level: the same hue and saturation with 70 % of the lightness, so
// 0.5 becomes 0.35.
CColor darkened(const CColor& color)
{
    double hue = 0.;
    double saturation = 0.;
    double lightness = 0.;
    colorToHSL(color, hue, saturation, lightness);
    CColor result = color;
    colorFromHSL(result, hue, saturation, lightness * 0.7);
    return result;
}

// A negative duration becomes 0 before the cast; cast directly, -1 would turn into a fade of
// 4294967295 ms.
uint32_t milliseconds(int32_t duration) { return static_cast<uint32_t>(std::max(0, duration)); }

// Starts an alpha animation on the view. The done function is where callers put work that must
// wait for the fade, such as taking a level out of the layer.
void fadeTo(CView& view, const char* name, float alpha,
            const Animation::CubicBezierTimingFunction& timing, Animation::DoneFunction done = nullptr)
{
    view.addAnimation(name, new Animation::AlphaValueAnimation(alpha, true),
                      new Animation::CubicBezierTimingFunction(timing), std::move(done));
}

} // namespace

// One level of the menu. It is the browser's delegate for rows, drawing and input, and also a
// mouse observer of the frame, since telling a move into the sub-menu from a move away needs enter
// and exit events of other views too.
class DataSource : public DataBrowserDelegateAdapter, public IMouseObserver, public PlainReferenceCounted {
public:
    DataSource(CViewContainer* layer, COptionMenu* menu, DataSource* parent, LevelCallback callback,
               const GenericOptionMenuTheme& theme)
        : layer(layer), menu(menu), parent(parent), callback(std::move(callback)), theme(theme)
    {
        // The callers check for entries first: popup ends without a choice and openSubMenu returns
        // when the menu is empty.
        LYRGUI_ASSERT_TEXT(menu && menu->getNbEntries() > 0, "menu->getNbEntries () > 0", nullptr);
    }

    // Builds a level of this source in the layer around the rectangle (frame
    // coordinates): the control for the top level, the parent cell for a sub-menu.
    SharedPointer<CViewContainer> build(CRect r, bool topLevel, CFrame* frame);

    double rowHeightValue() const
    {
        // The font size plus 8, rounded up: a 12 point font gives rows of 20. The same value
        // serves as the width of the column for arrows and icons.
        return std::ceil((theme.font ? theme.font->getSize() : 0.) + 8.);
    }
    double getMaxWidth()
    {
        measure();
        return maxWidth;
    }
    // Narrows the measured width to the given one at the expense of the titles; false when not
    // even the insets and the icon column fit.
    bool limitWidth(double width);
    void closeSubMenu();
    void openSubMenu(CMenuItem* item, const CRect& cellBounds);
    CViewContainer* getSubLevel() const { return subLevel; }

    // --- delegate ---
    int32_t rowCount(CDataBrowser*) override { return menu ? menu->getNbEntries() : 0; }
    int32_t columnCount(CDataBrowser*) override { return 1; }
    double columnWidth(int32_t, CDataBrowser* db) override { return db->getViewRect().getWidth(); }
    double rowHeight(CDataBrowser*) override { return rowHeightValue(); }
    void browserAttached(CDataBrowser* db) override;
    void browserRemoved(CDataBrowser* db) override;
    void drawCell(CDrawContext* context, const CRect& size, int32_t row, int32_t column,
                  int32_t flags, CDataBrowser* db) override;
    MouseEventResult cellMouseDown(const CPoint&, const CButtonState&, int32_t row, int32_t,
                                   CDataBrowser* db) override;
    MouseEventResult cellMouseMoved(const CPoint&, const CButtonState&, int32_t row,
                                    int32_t column, CDataBrowser* db) override;
    MouseEventResult cellMouseUp(const CPoint&, const CButtonState&, int32_t row, int32_t,
                                 CDataBrowser* db) override;
    void browserKeyDown(KeyboardEvent& event, CDataBrowser* db) override;

    // --- IMouseObserver ---
    void onMouseEntered(CView* view, CFrame* frame) override;
    void onMouseExited(CView* view, CFrame* frame) override;
    void onMouseEvent(MouseButtonEvent&, CFrame*) override {}

private:
    void measure();
    // Browsers use row -1 for no row, so a negative row gives null here and callers need just one
    // test.
    CMenuItem* entry(int32_t row) const { return menu && row >= 0 ? menu->getEntry(row) : nullptr; }
    void selectFrom(int32_t row, int32_t step, CDataBrowser* db);

    CViewContainer* layer;
    COptionMenu* menu;
    CDataBrowser* browser{nullptr};
    // Not owned: the layer holds the container. It must be set to null before the container is
    // removed, or it would dangle.
    CViewContainer* subLevel{nullptr};
    DataSource* parent;
    LevelCallback callback;
    double textInset{0.};
    // Negative until measure has run; limitWidth may lower it afterwards.
    double maxWidth{-1.};
    double titleWidth{-1.};
    // The row that was selected when the mouse left this level, kept so that it can be selected
    // again once the mouse arrives in the sub-menu; -1 for none.
    int32_t rememberedRow{-1};
    bool hasSubmenuOrIcon{false};
    GenericOptionMenuTheme theme;
};

// Works out the level's width once and keeps it. Later calls return at once, which also preserves
// a narrower width set by limitWidth, so drawCell can call this for each row.
void DataSource::measure()
{
    if (maxWidth >= 0.)
        return;
    titleWidth = 0.;
    // Text needs a context to be measured with, so a tiny offscreen one is made. If that fails the
    // title width stays 0 and the level gets just its fixed parts.
    if (auto context = COffscreenContext::create(CPoint(1., 1.), 1.)) {
        context->setFont(theme.font);
        for (int32_t i = 0; i < menu->getNbEntries(); ++i) {
            CMenuItem* item = menu->getEntry(i);
            if (!item || item->isSeparator())
                continue;
            titleWidth = std::max(titleWidth, context->getStringWidth(item->getTitle()));
        }
    }
    // One entry with an arrow or icon is enough to reserve the column, so that the width holds for
    // the whole level.
    for (int32_t i = 0; i < menu->getNbEntries(); ++i) {
        if (CMenuItem* item = menu->getEntry(i); item && (item->getSubmenu() || item->getIcon()))
            hasSubmenuOrIcon = true;
    }
    if (textInset == 0.)
        textInset = 1.6 * (theme.font ? theme.font->getSize() : 0.);
    // With a 12 point font the inset is 1.6 * 12 = 19.2; a widest title of 100 and an icon column
    // of 20 give 38.4 + 100 + 20 = 158.4.
    maxWidth = 2. * textInset + titleWidth + (hasSubmenuOrIcon ? rowHeightValue() : 0.);
}

bool DataSource::limitWidth(double width)
{
    LYRGUI_ASSERT_TEXT(maxWidth >= 0., "maxWidth >= 0.", nullptr);
    const double fixed = 2. * textInset + (hasSubmenuOrIcon ? rowHeightValue() : 0.);
    // The insets and the icon column cannot shrink. With a fixed part of 58.4, a width of 50 is
    // refused and the measured values stay as they are.
    if (width < fixed)
        return false;
    // The titles take what is left: of a width of 120 with a fixed part of 58.4 they keep 61.6,
    // and drawCell clips them to that. A width above the measured one changes nothing.
    if (width <= fixed + titleWidth) {
        maxWidth = width;
        titleWidth = width - fixed;
    }
    return true;
}

SharedPointer<CViewContainer> DataSource::build(CRect r, bool topLevel, CFrame* frame)
{
    const double rowStep = rowHeightValue();
    if (!topLevel) {
        // A sub-menu starts at the right edge of its parent cell and level with the cell's top.
        // The rectangle has no width now, so the measured width decides.
        r.left = r.right;
    } else if (menu->getStyle() & COptionMenu::kPopupStyle) {
        // Moves the level up so that the current entry lies over the control: value 3 with rows of
        // 20 raises it by 60.
        r.offset(0., -rowStep * menu->getValue());
    } else {
        // Any other style drops down from the control's lower edge.
        r.top = r.bottom;
    }
    const int32_t style = menu->getStyle();
    // With a single check mark the mark follows the menu's value, so it is brought up to date
    // before the rows are drawn.
    if ((style & COptionMenu::kCheckStyle) && !(style & COptionMenu::kMultipleCheckStyle))
        menu->checkOnlyEntry(static_cast<int32_t>(menu->getValue()));
    r.bottom = r.top + rowStep * menu->getNbEntries();
    // The level is never narrower than the control here, only wider. getMaxWidth also does the
    // measuring that limitWidth asserts further down.
    if (getMaxWidth() > r.getWidth())
        r.right = r.left + maxWidth;

    const CRect l = layer->getViewRect();
    const CPoint margin = theme.screenMargin;
    // First the level is moved up or left, then down or right, so for one that is too large the
    // top and left edges win. In a layer 600 high with a margin of 6, 40 rows of 20 starting at
    // 100 end at 900; they move up to -206, then down to 6, and the cut below sets the bottom to
    // 594.
    if (r.bottom > l.bottom - margin.y)
        r.offset(0., (l.bottom - margin.y) - r.bottom);
    if (r.top < l.top + margin.y)
        r.offset(0., (l.top + margin.y) - r.top);
    if (r.right > l.right - margin.x)
        r.offset((l.right - margin.x) - r.right, 0.);
    if (r.left < l.left + margin.x)
        r.offset((l.left + margin.x) - r.left, 0.);
    // What still sticks out is cut off, and the browser scrolls the rows that no longer fit. The
    // two lines with max on bottom and right keep the size from going negative in a very small
    // layer.
    r.top = std::max(r.top, l.top + margin.y);
    r.right = std::min(r.right, l.right - margin.x);
    r.bottom = std::min(r.bottom, l.bottom - margin.y);
    r.bottom = std::max(r.bottom, r.top);
    r.right = std::max(r.right, r.left);
    // The titles must learn of a cut in width, or drawCell would lay them out wider than the
    // level.
    if (maxWidth > r.getWidth())
        limitWidth(r.getWidth());
    // Whole coordinates keep the border sharp. The 2 extra units make room for a border of 1 on
    // each side, which the browser's rectangle below leaves free.
    r = CRect(std::floor(r.left), std::floor(r.top), std::ceil(r.right) + 2.,
              std::ceil(r.bottom) + 2.);

    auto container = adoptNew<CViewContainer>(r);
    container->setBackgroundColor(darkened(theme.backColor));
    container->setBackgroundColorDrawStyle(kDrawStyleStroked);
    auto* db = new CDataBrowser(CRect(1., 1., r.getWidth() - 1., r.getHeight() - 1.), this,
                                kLevelBrowserStyle, 2., nullptr);
    if (CScrollbar* bar = db->getVerticalScrollbar()) {
        bar->setBackgroundColor(CColor(255, 255, 255, 0));
        bar->setFrameColor(CColor(255, 255, 255, 0));
        bar->setScrollerColor(theme.textColor);
    }
    db->setBackgroundColor(theme.backColor);
    container->addView(db);
    // The reference that the layer's removal releases.
    container->retain();
    layer->addView(container);
    // Keys go to the newest level. closeSubMenu gives the focus back to the level that opened it.
    if (frame)
        frame->setFocusView(db);
    // The level is placed while fully transparent and fades in over half of the theme's duration:
    // 120 ms for the default of 240.
    container->setAlpha(0.f);
    fadeTo(*container, kFadeAnimation, 1.f,
           Animation::CubicBezierTimingFunction::easeIn(milliseconds(theme.fadeDuration / 2)));
    // A long menu may have been cut to the layer's height, so the current entry is scrolled into
    // view.
    if (topLevel && (style & COptionMenu::kCheckStyle))
        db->makeRowVisible(static_cast<int32_t>(menu->getValue()));
    return container;
}

// Observing begins when the browser has a frame; browserRemoved ends it, and the two must stay
// paired.
void DataSource::browserAttached(CDataBrowser* db)
{
    browser = db;
    if (CFrame* frame = db->getFrame())
        frame->registerMouseObserver(this);
}

// Takes this level down in a fixed order: its open sub-level, the mouse observer, then the report
// of -2. The report comes last because it may end the pop-up.
void DataSource::browserRemoved(CDataBrowser* db)
{
    LYRGUI_ASSERT_TEXT(db == browser, "db == browser", "unexpected");
    // Keeps this object alive to the end, as the steps below can drop other references to it.
    SharedPointer<DataSource> self(this);
    if (CViewContainer* open = subLevel) {
        // Cleared first, since removing the sub-level runs its own browserRemoved, which calls
        // back into this source.
        subLevel = nullptr;
        if (CView* owner = open->getParentView(); owner && owner->asViewContainer())
            owner->asViewContainer()->removeView(open, true);
    }
    if (CFrame* frame = db ? db->getFrame() : nullptr)
        frame->unregisterMouseObserver(this);
    browser = nullptr;
    // After a choice the pop-up has already given up its callback when the layer goes, so close
    // ignores this -2. It counts when the level disappears with nothing chosen.
    if (callback)
        callback(menu, -2);
}

// Fades the open sub-level out and removes it when the fade ends. Does nothing when none is open.
void DataSource::closeSubMenu()
{
    CViewContainer* open = subLevel;
    if (!open)
        return;
    // Forgotten at once rather than after the fade, so that another sub-menu can open while this
    // one is still fading.
    subLevel = nullptr;
    fadeTo(
        *open, kFadeAnimation, 0.f,
        Animation::CubicBezierTimingFunction::easeOut(milliseconds(theme.fadeDuration)),
        [hold = SharedPointer<CViewContainer>(open)](CView*, const char*,
                                                      Animation::IAnimationTarget*) {
            // The whole layer may have gone during the fade, and the container with it. The
            // captured pointer keeps the container valid for this test.
            if (!hold->isAttached())
                return;
            if (CView* owner = hold->getParentView(); owner && owner->asViewContainer())
                owner->asViewContainer()->removeView(hold, true);
        });
    if (browser)
        if (CFrame* frame = browser->getFrame())
            frame->setFocusView(browser);
}

// Replaces the open sub-level with the one for this entry. An entry without a sub-menu, or with an
// empty one, just closes what was open.
void DataSource::openSubMenu(CMenuItem* item, const CRect& cellBounds)
{
    closeSubMenu();
    if (!item || !browser || !item->getSubmenu() || item->getSubmenu()->getNbEntries() <= 0)
        return;
    // The cell's corners in frame coordinates.
    CPoint topLeft = cellBounds.getTopLeft();
    CPoint bottomRight = cellBounds.getBottomRight();
    // Cell bounds are relative to the browser's row view, which scrolls, so they are converted
    // through that view and not through the browser.
    if (CView* rows = browser->getRowView()) {
        rows->localToFrame(topLeft);
        rows->localToFrame(bottomRight);
    }
    SharedPointer<COptionMenu> submenu(item->getSubmenu());
    auto source = adoptNew<DataSource>(
        layer, submenu, this,
        [this](COptionMenu* chosenIn, int32_t index) {
            // Passes a choice (0 or more) or a cancel (-1) up one level, and so on to the pop-up.
            // The -2 of a sub-level stops here: moving the mouse to another entry closes
            // sub-levels all the time and must not end the menu.
            if (index != -2 && callback)
                callback(chosenIn, index);
        },
        theme);
    SharedPointer<CViewContainer> level =
        source->build(CRect(topLeft, bottomRight - topLeft), false, browser->getFrame());
    // The layer holds the level, with the reference given to it for its removal.
    subLevel = level;
}

// Draws one row from left to right: check mark in the left inset, title, then an arrow or icon in
// the right column. An entry with both a sub-menu and an icon shows the arrow.
void DataSource::drawCell(CDrawContext* context, const CRect& size, int32_t row, int32_t,
                          int32_t flags, CDataBrowser*)
{
    CMenuItem* item = entry(row);
    if (!item || !context)
        return;
    context->setDrawMode(kDrawModeAntialiased);
    // A separator is a line of height 1 across the middle of the row; it returns before the state
    // is saved, so there is nothing to restore.
    if (item->isSeparator()) {
        context->setFillColor(theme.separatorColor);
        const double y = size.top + size.getHeight() / 2.;
        context->drawRect(CRect(size.left, y, size.right, y + 1.), kDrawStyleFilled);
        return;
    }
    measure();
    context->saveState();
    const bool selected = (flags & IDataBrowserDelegate::kRowSelected) != 0;
    if (selected) {
        context->setFillColor(theme.highlightColor);
        context->drawRect(size, kDrawStyleFilled);
        context->setFontColor(theme.highlightTextColor);
    } else if (item->isTitle()) {
        context->setFontColor(theme.sectionTitleColor);
    } else {
        context->setFontColor(item->isEnabled() ? theme.textColor : theme.disabledTextColor);
    }
    context->setFont(theme.font, 0., item->isTitle() ? kFontStyleBold : -1);
    const CColor markColor = selected ? theme.highlightTextColor : theme.textColor;
    if (item->isChecked()) {
        // The mark is 0.4 of the row's height, centred in the left inset. For a row of 20 and an
        // inset of 19.2 it is 8 wide and starts 5.6 from the left and 6 from the top.
        const double s = 0.4 * size.getHeight();
        const double x0 = size.left + textInset / 2. - s / 2.;
        const double y0 = size.top + size.getHeight() / 2. - s / 2.;
        auto path = context->createGraphicsPath();
        if (path) {
            path->beginSubpath(CPoint(x0, y0 + s / 2.));
            path->addLine(CPoint(x0 + s / 3., y0 + s));
            path->addLine(CPoint(x0 + s, y0));
            context->setFrameColor(markColor);
            context->drawGraphicsPath(path, kPathDrawStroked);
        }
    }
    {
        // A section title is centred over the whole row; other titles keep to the measured column.
        // The block ends the clip before the arrow or icon is drawn outside it.
        const CRect titleRect = item->isTitle()
                                    ? size
                                    : CRect(size.left + textInset, size.top,
                                            size.left + textInset + titleWidth, size.bottom);
        CDrawContext::ClipScope clip(*context, titleRect);
        context->drawString(item->getTitle(), titleRect,
                            item->isTitle() ? kTextAlignCenter : kTextAlignLeft, true);
    }
    const double columnWidth = rowHeightValue();
    // The column ends half an inset before the right edge: with an inset of 19.2 and a width of 20
    // it runs from 29.6 to 9.6 before that edge.
    const CRect a(size.right - textInset / 2. - columnWidth, size.top, size.right - textInset / 2.,
                  size.bottom);
    if (item->getSubmenu()) {
        // A triangle pointing right. In a column of 20 by 20 its corners are at (10, 5), (10, 15)
        // and (20, 10).
        const double h = a.getHeight();
        const double w = a.getWidth();
        context->setFillColor(markColor);
        context->drawPolygon({CPoint(a.left + h / 2., a.top + h / 4.),
                              CPoint(a.left + h / 2., a.top + 3. * h / 4.),
                              CPoint(a.left + w / 2. + h / 2., a.top + h / 2.)},
                             kDrawStyleFilled);
    } else if (CBitmap* icon = item->getIcon()) {
        const CPoint iconSize = icon->getSize();
        CRect d(CPoint(), iconSize);
        // Centres the icon in the column; one larger than the column overhangs equally on both
        // sides and is clipped.
        d.offset(a.left + (a.getWidth() - iconSize.x) / 2., a.top + (a.getHeight() - iconSize.y) / 2.);
        CDrawContext::ClipScope clip(*context, a);
        icon->draw(context, d, CPoint(), 1.f);
    }
    context->restoreState();
}

// Drops the selection on a separator, title or other entry that cannot be chosen. The choice
// itself is made in cellMouseUp.
MouseEventResult DataSource::cellMouseDown(const CPoint&, const CButtonState&, int32_t row,
                                           int32_t, CDataBrowser* db)
{
    if (CMenuItem* item = entry(row); item && !choosable(*item))
        db->setSelectedRow(-1, false);
    return kMouseEventHandled;
}

// Selection follows the mouse, and an entry's sub-menu opens as soon as the mouse is on it.
MouseEventResult DataSource::cellMouseMoved(const CPoint&, const CButtonState&, int32_t row,
                                            int32_t column, CDataBrowser* db)
{
    CMenuItem* item = entry(row);
    // Moves within the selected row stop here; otherwise each small movement would close its
    // sub-menu and open it again.
    if (!item || row == db->getSelectedRow())
        return kMouseEventHandled;
    SharedPointer<DataSource> self(this);
    closeSubMenu();
    if (choosable(*item)) {
        db->setSelectedRow(row, true);
        if (item->getSubmenu())
            openSubMenu(item, db->getCellBounds({row, column}));
    } else {
        db->setSelectedRow(-1, false);
    }
    return kMouseEventHandled;
}

// Reports the entry under the mouse as the choice. Releasing over one that cannot be chosen does
// nothing, and the menu stays open.
MouseEventResult DataSource::cellMouseUp(const CPoint&, const CButtonState&, int32_t row,
                                         int32_t, CDataBrowser*)
{
    if (CMenuItem* item = entry(row); item && choosable(*item) && callback) {
        SharedPointer<DataSource> self(this);
        callback(menu, row);
    }
    return kMouseEventHandled;
}

// Walks from the given row in steps of 1 or -1 to the next entry that can be chosen, skipping
// separators and titles. It does not wrap: at either end the selection and the open sub-menu stay
// as they are.
void DataSource::selectFrom(int32_t row, int32_t step, CDataBrowser* db)
{
    for (; row >= 0 && row < rowCount(db); row += step) {
        if (CMenuItem* item = entry(row); item && choosable(*item)) {
            closeSubMenu();
            db->setSelectedRow(row, true);
            return;
        }
    }
}

void DataSource::browserKeyDown(KeyboardEvent& event, CDataBrowser* db)
{
    // Only plain special keys count; characters and combinations with a modifier pass through
    // unconsumed.
    if (event.type != EventType::KeyDown || event.character != 0 || event.modifiers != 0)
        return;
    SharedPointer<DataSource> self(this);
    const int32_t selected = db->getSelectedRow();
    switch (event.virt) {
    case VirtualKey::Return:
    case VirtualKey::Enter:
        event.consume();
        // With no row selected this reports -1, which is no choice, the same as Escape.
        if (callback)
            callback(menu, selected);
        return;
    case VirtualKey::Escape:
        event.consume();
        if (callback)
            callback(menu, -1);
        return;
    case VirtualKey::Left:
        // The first level has no parent and leaves the key to others. A sub-level asks its parent
        // to close it, and that also returns the focus.
        if (!parent)
            return;
        event.consume();
        parent->closeSubMenu();
        return;
    case VirtualKey::Right:
        if (CMenuItem* item = entry(selected); item && item->getSubmenu()) {
            event.consume();
            openSubMenu(item, db->getCellBounds({selected, 0}));
        }
        return;
    case VirtualKey::Up:
        event.consume();
        // With no selection, Up starts at the last row and Down at the first: for 5 entries and a
        // selection of -1 they begin at 4 and at 0.
        selectFrom((selected >= 0 ? selected : rowCount(db)) - 1, -1, db);
        return;
    case VirtualKey::Down:
        event.consume();
        selectFrom(selected + 1, 1, db);
        return;
    default: return;
    }
}

// Leaving this level clears its selection, but whether the sub-menu must close depends on where
// the mouse goes, and that is not known yet.
void DataSource::onMouseExited(CView* view, CFrame* frame)
{
    if (!browser || view != browser)
        return;
    rememberedRow = browser->getSelectedRow();
    browser->setSelectedRow(-1, false);
    // Runs after the enter event that belongs to this exit. If the mouse went into the sub-menu,
    // onMouseEntered has selected the row again and the sub-menu stays; if the selection is still
    // -1, it closes.
    auto check = [self = SharedPointer<DataSource>(this)]() {
        if (self->browser && self->browser->getSelectedRow() == -1 && self->subLevel)
            self->closeSubMenu();
    };
    // When the check cannot be put off, it is made now.
    if (!frame || !frame->deferUntilEventEnd(check))
        check();
}

// The mouse has arrived in this level's own sub-menu, so the entry that opened it is highlighted
// again.
void DataSource::onMouseEntered(CView* view, CFrame*)
{
    if (!browser || !subLevel || view != subLevel || rememberedRow < 0)
        return;
    browser->setSelectedRow(rememberedRow, false);
}

} // namespace GenericOptionMenuDetail

// The pop-up's state. An empty callback means that the result has been given, and a null layer
// that the pop-up is over.
struct GenericOptionMenu::Impl {
    SharedPointer<CFrame> frame;
    SharedPointer<COptionMenu> menu;
    SharedPointer<CLayeredViewContainer> layer;
    // Set while a release of the opening button is still ignored; null once that time has passed.
    SharedPointer<CLYRGUITimer> releaseTimer;
    std::optional<ModalViewSessionID> session;
    GenericOptionMenuTheme theme;
    Callback callback;
    int32_t initialButton{0};
    // The frame's setting from before the pop-up, put back by the destructor.
    bool focusDrawing{false};
    IGenericOptionMenuListener* observer{nullptr};
};

GenericOptionMenu::GenericOptionMenu(CFrame* frame, int32_t initialButton,
                                     const GenericOptionMenuTheme& theme)
    : impl(std::make_unique<Impl>())
{
    impl->frame = frame;
    impl->theme = theme;
    impl->initialButton = initialButton;
    if (!frame)
        return;
    // The layer covers the frame in the coordinates of the frame's children, so the frame's own
    // transform is undone: 800 by 600 at a scale of 2 gives a layer of 400 by 300.
    CRect r = frame->getTransform().inverted().transform(frame->getViewRect());
    r.moveTo(0., 0.);
    auto* layer = new CLayeredViewContainer(r);
    impl->layer = layer;
    layer->setZIndex(100);
    layer->setTransparency(true);
    layer->registerViewEventListener(this);
    impl->session = frame->beginModalViewSession(layer);
    // The session took over the creation reference; without one it is ours to drop.
    if (!impl->session)
        layer->release();
    impl->focusDrawing = frame->focusDrawingEnabled();
    frame->setFocusDrawingEnabled(false);
}

GenericOptionMenu::~GenericOptionMenu() noexcept
{
    // The layer and the timer can outlive this object, and both refer to it without owning it.
    if (impl->layer)
        impl->layer->unregisterViewEventListener(this);
    if (impl->releaseTimer)
        impl->releaseTimer->stop();
    if (impl->frame)
        impl->frame->setFocusDrawingEnabled(impl->focusDrawing);
}

int32_t GenericOptionMenu::initialButtonFor(const CButtonState& held)
{
    if (held.isLeftButton())
        return CButtonState::kLeft;
    if (held.isRightButton())
        return CButtonState::kRight;
    return 0;
}

int32_t GenericOptionMenu::getInitialButton() const { return impl->initialButton; }

void GenericOptionMenu::setMenuObserver(IGenericOptionMenuListener* observer)
{
    impl->observer = observer;
}

void GenericOptionMenu::popup(COptionMenu* optionMenu, const Callback& callback)
{
    using GenericOptionMenuDetail::DataSource;
    impl->menu = optionMenu;
    impl->callback = callback;
    CFrame* frame = impl->frame;
    if (!optionMenu || !frame || !impl->layer || !impl->session || optionMenu->getNbEntries() <= 0) {
        // Nothing can be shown: the pop-up ends at once without a choice.
        close({nullptr, 0});
        return;
    }
    // The control's rectangle in frame coordinates, as build expects it.
    const CRect r = optionMenu->getGlobalTransform().transform(optionMenu->getViewRect());
    const CPoint centre = r.getCenter();
    auto source = adoptNew<DataSource>(
        impl->layer, optionMenu, nullptr,
        // The level keeps the pop-up alive until the layer goes; a level that goes
        // without a choice (the frame closing) ends it with none.
        [self = SharedPointer<GenericOptionMenu>(this)](COptionMenu* chosenIn, int32_t index) {
            if (self->impl->layer)
                self->impl->layer->unregisterViewEventListener(self);
            if (index == -2)
                self->close({nullptr, 0});
            else
                self->close({chosenIn, index});
        },
        impl->theme);
    source->build(r, true, frame);

    // The menu was opened with a button held down. A move event with that button is sent by hand,
    // so that the entry under the mouse is selected without waiting for a real movement.
    if (impl->initialButton != 0) {
        if (SharedPointer<CView> view = frame->getViewAt(centre, GenericOptionMenuDetail::kViewsUnderPoint)) {
            MouseButtonEvent move;
            Event::init(move);
            move.type = EventType::MouseMove;
            move.buttonState = static_cast<uint32_t>(impl->initialButton);
            // If the frame cannot tell where the mouse is, the control's centre stands in.
            CPoint where;
            if (!frame->getCurrentMouseLocation(where))
                where = centre;
            view->frameToLocal(where);
            move.mousePosition = where;
            view->dispatchEvent(move);
        }
        if (impl->releaseTimer)
            impl->releaseTimer->stop();
        // Until this fires, onViewEvent ignores the release of the opening button. A quick click
        // thus leaves the menu open, while a press held longer chooses the entry it is released
        // on.
        impl->releaseTimer = adoptNew<CLYRGUITimer>(
            [this](CLYRGUITimer* timer) {
                timer->stop();
                impl->releaseTimer = nullptr;
            },
            GenericOptionMenuDetail::kReleaseDelayMs);
    }
    if (impl->observer)
        impl->observer->optionMenuPopupStarted();
}

// Ends the pop-up with a result. The observer hears of it now, the caller's callback after the
// fade. Once the callback has been given up, further calls return at once.
void GenericOptionMenu::close(PlatformOptionMenuResult result)
{
    if (!impl->callback)
        return;
    if (impl->observer)
        impl->observer->optionMenuPopupStopped(result);
    // Owns a reference to the pop-up, because it may run from the animation long after the caller
    // let go.
    const auto finish = [self = SharedPointer<GenericOptionMenu>(this), result]() {
        Impl& d = *self->impl;
        if (!d.layer || !d.callback)
            return;
        // Given up before the session ends: removing the layer makes the first level report -2,
        // and close must find no callback then.
        Callback callback = std::move(d.callback);
        d.callback = nullptr;
        d.layer->unregisterViewEventListener(self);
        // Holds the layer while the session that shows it is ended.
        SharedPointer<CLayeredViewContainer> layer = d.layer;
        if (d.session && d.frame)
            d.frame->endModalViewSession(*d.session);
        d.session.reset();
        // Called with the layer already out of the frame, so the receiver may open something new.
        callback(d.menu, result);
        // The callback may have removed the control, hence the test before it gets the focus back.
        if (d.menu && d.frame && d.menu->isAttached())
            d.frame->setFocusView(d.menu);
        d.layer = nullptr;
    };
    // A layer that is not in the frame cannot fade, so the result is given at once.
    if (!impl->layer || !impl->layer->isAttached()) {
        finish();
        return;
    }
    GenericOptionMenuDetail::fadeTo(
        *impl->layer, GenericOptionMenuDetail::kDoneAnimation, 0.f,
        Animation::CubicBezierTimingFunction::easeOut(
            GenericOptionMenuDetail::milliseconds(impl->theme.fadeDuration)),
        [finish](CView*, const char*, Animation::IAnimationTarget*) { finish(); });
}

// Handles what the levels cannot see for themselves: a press outside all of them, and the release
// that ends a press begun on the control.
void GenericOptionMenu::onViewEvent(CView* view, Event& event)
{
    auto* layer = impl->layer.get();
    if (!layer || view != layer)
        return;
    if (event.type == EventType::MouseDown) {
        auto& down = static_cast<MouseButtonEvent&>(event);
        if (!layer->getViewAt(down.mousePosition, GenericOptionMenuDetail::kViewsUnderPoint)) {
            // A press beside every level cancels the menu, and consuming it keeps the click from
            // also acting on something else.
            close({nullptr, 0});
            event.consume();
            event.flags |= EventFlags::NoFollowUpEvents;
        }
        return;
    }
    if (event.type != EventType::MouseUp)
        return;
    auto& up = static_cast<MouseButtonEvent&>(event);
    // Only a release of the button that opened the menu counts here, and only after the delay.
    if (static_cast<int32_t>(up.buttonState) != impl->initialButton || impl->releaseTimer)
        return;
    SharedPointer<GenericOptionMenu> self(this);
    CViewContainer::ViewList views;
    if (!layer->getViewsAt(up.mousePosition, views, GenericOptionMenuDetail::kViewsUnderPoint)) {
        close({nullptr, 0});
        event.consume();
        event.flags |= EventFlags::NoFollowUpEvents;
        return;
    }
    // The press went to the control, so no level has seen a mouse down. Each view under the mouse
    // is offered one, and the first that consumes it also gets the release, which leads to
    // cellMouseUp and the choice.
    for (const auto& target : views) {
        CPoint where = up.mousePosition;
        target->frameToLocal(where);
        MouseButtonEvent down;
        Event::init(down);
        down.type = EventType::MouseDown;
        down.buttonState = up.buttonState;
        down.modifiers = up.modifiers;
        down.clickCount = 1;
        down.mousePosition = where;
        target->dispatchEvent(down);
        if (down.isConsumed()) {
            MouseButtonEvent release = up;
            // The copy starts without the flags that the original event has gathered, so the
            // target sees a fresh release.
            release.flags = 0;
            release.mousePosition = where;
            target->dispatchEvent(release);
            break;
        }
    }
    event.consume();
}

} // namespace LYRGUI
