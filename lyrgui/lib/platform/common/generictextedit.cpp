/*
 * Edits a single line of text in a view the library draws itself, with stb_textedit as the state
 * machine for cursor, selection and undo. Keys and mouse events reach the view through frame hooks
 * and run inside change, which compares the machine's state before and after and refreshes the
 * view if it differs. The machine reads and alters the text through STBTextEditAccess, which works
 * on UTF-16 units, while the label keeps the same text as UTF-8. GenericTextEdit creates the view
 * beside its owner, fills it from the callback and removes it at the end.
 */
#include "lyrgui/lib/platform/common/generictextedit.h"

#include <algorithm>
#include <string_view>
#include <tuple>

#include "lyrgui/lib/assertion.h"
#include "lyrgui/lib/cdrawcontext.h"
#include "lyrgui/lib/cdropsource.h"
#include "lyrgui/lib/cfontdesc.h"
#include "lyrgui/lib/cframe.h"
#include "lyrgui/lib/clyrguitimer.h"
#include "lyrgui/lib/cviewcontainer.h"
#include "lyrgui/lib/platform/common/utf16conversion.h"
#include "lyrgui/lib/platform/iplatformfactory.h"
#include "lyrgui/lib/platform/iplatformfont.h"
#include "lyrgui/lib/platform/iplatformframe.h"
#include "lyrgui/lib/platform/platformfactory.h"

// The state machine's state, with the undo store of 99 records and 999 characters.
#define STB_TEXTEDIT_CHARTYPE char16_t
#define STB_TEXTEDIT_POSITIONTYPE int
// Unsigned, because the key codes below use all 32 bits, including the top one.
#define STB_TEXTEDIT_KEYTYPE uint32_t
#define STB_TEXTEDIT_UNDOSTATECOUNT 99
#define STB_TEXTEDIT_UNDOCHARCOUNT 999
#include <stb/stb_textedit.h>

namespace LYRGUI {

// Key codes: a character is its UTF-16 value; a library virtual key has the top bit;
// the modifiers take the three bits below it.
namespace EditKey {
// The flags lie above the 28 bits for characters, so they combine without touching the character:
// Control with z is 0x2000007A, and with Shift as well 0x6000007A.
constexpr uint32_t kVirtual = 0x80000000u;
constexpr uint32_t kShift = 0x40000000u;
constexpr uint32_t kControl = 0x20000000u;
constexpr uint32_t kAlt = 0x10000000u;
constexpr uint32_t kCharacterMask = 0x0FFFFFFFu;
// Makes the code of a special key; it cannot equal a character, whose top bit is clear.
constexpr uint32_t virt(VirtualKey key) { return kVirtual | static_cast<uint32_t>(key); }
} // namespace EditKey

struct STBTextEditView::Editing {
    STB_TexteditState state{};
};

// What the state machine calls back; it knows the view only through these.
struct STBTextEditAccess {
    static int length(const STBTextEditView* view) { return static_cast<int>(view->uText.size()); }
    static char16_t at(const STBTextEditView* view, int index)
    {
        // An index outside the text gives 0 instead of reading past the end.
        return index >= 0 && static_cast<std::size_t>(index) < view->uText.size()
                   ? view->uText[static_cast<std::size_t>(index)]
                   : char16_t{0};
    }
    // Width of one character, measured first if needed. The line starts at 0, so start plus index
    // is the position in the text.
    static float width(STBTextEditView* view, int start, int index)
    {
        view->measureCharWidths();
        const auto i = static_cast<std::size_t>(std::max(0, start + index));
        return i < view->charWidths.size() ? static_cast<float>(view->charWidths[i]) : 0.f;
    }
    // Describes the whole text as one row. x0 is where the text begins inside the view, so mouse
    // positions relative to the view need no further shift.
    static void layoutRow(StbTexteditRow* row, STBTextEditView* view, int start)
    {
        LYRGUI_ASSERT_TEXT(start == 0, "start_i == 0", nullptr);
        view->measureCharWidths();
        const double total = view->widthOf(0, view->charWidths.size());
        const double x0 = view->rowLeft();
        row->x0 = static_cast<float>(x0);
        row->x1 = static_cast<float>(x0 + total);
        row->baseline_y_delta = 1.25f;
        row->ymin = 0.f;
        const CFontDesc* font = view->getFont();
        row->ymax = font ? static_cast<float>(font->getSize()) : 0.f;
        // A row that starts anywhere but at 0 has no characters, which tells the machine that
        // there are no more rows.
        row->num_chars = start == 0 ? length(view) : 0;
    }
    static bool remove(STBTextEditView* view, int index, int count)
    {
        return view->deleteChars(index, count);
    }
    static bool insert(STBTextEditView* view, int index, const char16_t* chars, int count)
    {
        return view->insertChars(index, chars, count);
    }
    static bool isSpace(char16_t ch) { return ch == u' ' || ch == u'\t' || ch == 0x3000; }
    static int keyToText(uint32_t key)
    {
        // -1 means that the key types nothing, so arrows and Control combinations insert no text.
        // For other keys the mask drops Shift and Alt: 0x40000041 gives 0x41, the letter A.
        if (key & (EditKey::kVirtual | EditKey::kControl))
            return -1;
        return static_cast<int>(key & EditKey::kCharacterMask);
    }
};

} // namespace LYRGUI

// From here on the machine's code is compiled against the view. These names must be defined before
// the header is included again with the implementation switched on; the first inclusion supplied
// just the types.
#define STB_TEXTEDIT_STRING LYRGUI::STBTextEditView
#define STB_TEXTEDIT_STRINGLEN(obj) LYRGUI::STBTextEditAccess::length(obj)
#define STB_TEXTEDIT_GETCHAR(obj, i) LYRGUI::STBTextEditAccess::at(obj, i)
#define STB_TEXTEDIT_GETWIDTH(obj, n, i) LYRGUI::STBTextEditAccess::width(obj, n, i)
#define STB_TEXTEDIT_LAYOUTROW(r, obj, n) LYRGUI::STBTextEditAccess::layoutRow(r, obj, n)
#define STB_TEXTEDIT_DELETECHARS(obj, i, n) LYRGUI::STBTextEditAccess::remove(obj, i, n)
#define STB_TEXTEDIT_INSERTCHARS(obj, i, c, n) LYRGUI::STBTextEditAccess::insert(obj, i, c, n)
#define STB_TEXTEDIT_KEYTOTEXT(k) LYRGUI::STBTextEditAccess::keyToText(k)
#define STB_TEXTEDIT_IS_SPACE(ch) LYRGUI::STBTextEditAccess::isSpace(ch)
#define STB_TEXTEDIT_NEWLINE u'\n'
#define STB_TEXTEDIT_K_SHIFT LYRGUI::EditKey::kShift
#define STB_TEXTEDIT_K_LEFT LYRGUI::EditKey::virt(LYRGUI::VirtualKey::Left)
#define STB_TEXTEDIT_K_RIGHT LYRGUI::EditKey::virt(LYRGUI::VirtualKey::Right)
#define STB_TEXTEDIT_K_UP LYRGUI::EditKey::virt(LYRGUI::VirtualKey::Up)
#define STB_TEXTEDIT_K_DOWN LYRGUI::EditKey::virt(LYRGUI::VirtualKey::Down)
// No key makes these: a single line has no pages.
#define STB_TEXTEDIT_K_PGUP (LYRGUI::EditKey::kVirtual | 0x0FFFFFF0u)
#define STB_TEXTEDIT_K_PGDOWN (LYRGUI::EditKey::kVirtual | 0x0FFFFFF1u)
#define STB_TEXTEDIT_K_LINESTART LYRGUI::EditKey::virt(LYRGUI::VirtualKey::Home)
#define STB_TEXTEDIT_K_LINEEND LYRGUI::EditKey::virt(LYRGUI::VirtualKey::End)
// In a single line, the start of the text and of the line are the same place, but the machine
// wants distinct codes, so these add Control.
#define STB_TEXTEDIT_K_TEXTSTART (STB_TEXTEDIT_K_LINESTART | LYRGUI::EditKey::kControl)
#define STB_TEXTEDIT_K_TEXTEND (STB_TEXTEDIT_K_LINEEND | LYRGUI::EditKey::kControl)
#define STB_TEXTEDIT_K_DELETE LYRGUI::EditKey::virt(LYRGUI::VirtualKey::Delete)
#define STB_TEXTEDIT_K_BACKSPACE LYRGUI::EditKey::virt(LYRGUI::VirtualKey::Back)
#define STB_TEXTEDIT_K_UNDO (LYRGUI::EditKey::kControl | uint32_t{'z'})
#define STB_TEXTEDIT_K_REDO (LYRGUI::EditKey::kControl | LYRGUI::EditKey::kShift | uint32_t{'z'})
#define STB_TEXTEDIT_K_INSERT LYRGUI::EditKey::virt(LYRGUI::VirtualKey::Insert)
#define STB_TEXTEDIT_K_WORDLEFT (STB_TEXTEDIT_K_LEFT | LYRGUI::EditKey::kControl)
#define STB_TEXTEDIT_K_WORDRIGHT (STB_TEXTEDIT_K_RIGHT | LYRGUI::EditKey::kControl)
#define STB_TEXTEDIT_IMPLEMENTATION
#include <stb/stb_textedit.h>

namespace LYRGUI {
namespace {

SharedPointer<IPlatformString> platformString(const std::u16string& units)
{
    IPlatformFactory* factory = getPlatformFactory();
    return factory ? factory->createString(utf16ToUtf8(units).c_str()) : nullptr;
}

// Horizontal scale from the view to the frame. A scale of 0 is replaced by 1, since callers divide
// by the result.
double xScaleOf(const CView& view)
{
    const double scale = view.getGlobalTransform().m11;
    return scale != 0. ? scale : 1.;
}

} // namespace

// --- STBTextEditView ---

STBTextEditView::STBTextEditView(IPlatformTextEditCallback* callback)
    : CTextLabel(CRect(), nullptr), callback(callback), editing(std::make_unique<Editing>())
{
    // The 1 selects the machine's single-line mode.
    stb_textedit_initialize_state(&editing->state, 1);
}

STBTextEditView::~STBTextEditView() noexcept
{
    // The timer's function uses this object without owning it, so the timer must not run on.
    if (blinkTimer)
        blinkTimer->stop();
}

int32_t STBTextEditView::getCursor() const { return editing->state.cursor; }
int32_t STBTextEditView::getSelectionStart() const { return editing->state.select_start; }
int32_t STBTextEditView::getSelectionEnd() const { return editing->state.select_end; }

bool STBTextEditView::hasSelection() const
{
    return editing->state.select_start != editing->state.select_end;
}

// The selection as an ordered range within the text. The machine leaves the start after the end
// when selecting backwards: 5 and 2 come out as 2 and 5.
std::pair<std::size_t, std::size_t> STBTextEditView::selectionRange() const
{
    const int length = static_cast<int>(uText.size());
    const auto [a, b] = std::minmax(editing->state.select_start, editing->state.select_end);
    return {static_cast<std::size_t>(std::clamp(a, 0, length)),
            static_cast<std::size_t>(std::clamp(b, 0, length))};
}

// Every operation of the state machine goes through here, so that a visible change always restarts
// the cursor and redraws. Returns whether anything changed.
template <class Operation>
bool STBTextEditView::change(Operation&& operation)
{
    // The undo positions are compared as well, because the cursor alone can miss an edit: Delete
    // removes the character after the cursor and leaves the cursor where it was.
    const auto observable = [](const STB_TexteditState& s) {
        const StbUndoState& u = s.undostate;
        return std::make_tuple(s.cursor, s.select_start, s.select_end, s.insert_mode,
                               s.has_preferred_x, s.preferred_x, u.undo_point, u.redo_point,
                               u.undo_char_point, u.redo_char_point);
    };
    const auto before = observable(editing->state);
    operation(editing->state);
    if (observable(editing->state) == before)
        return false;
    onStateChanged();
    return true;
}

// Fills the width of each UTF-16 unit. An empty list means not measured, so whoever changes the
// text or font must clear it.
void STBTextEditView::measureCharWidths()
{
    if (!charWidths.empty() || uText.empty())
        return;
    CFontDesc* font = getFont();
    const auto& platformFont = font ? font->getPlatformFont() : SharedPointer<IPlatformFont>();
    LYRGUI_ASSERT_TEXT(platformFont, "platformFont", nullptr);
    const IFontPainter* painter = platformFont ? platformFont->getFontPainter() : nullptr;
    LYRGUI_ASSERT_TEXT(painter, "fontPainter", nullptr);
    // Filled with zeros before the painter is tested; without a painter the list still matches the
    // text in length, and the work is not tried again.
    charWidths.assign(uText.size(), 0.);
    if (!painter)
        return;
    const auto widthOfUnits = [&](std::size_t from, std::size_t count) {
        auto string = platformString(uText.substr(from, count));
        return string ? painter->getStringWidth(nullptr, string) : 0.;
    };
    charWidths[0] = widthOfUnits(0, 1) / xScaleOf(*this);
    // A character counts as the width of the pair with its predecessor less the predecessor alone,
    // which takes in kerning: if AV is 15 wide and A is 8, V counts 7.
    for (std::size_t i = 1; i < uText.size(); ++i)
        charWidths[i] = widthOfUnits(i - 1, 2) - widthOfUnits(i - 1, 1);
}

void STBTextEditView::measureLineMetrics()
{
    if (flags & kLineMetricsValid)
        return;
    CFontDesc* font = getFont();
    const auto& platformFont = font ? font->getPlatformFont() : SharedPointer<IPlatformFont>();
    LYRGUI_ASSERT_TEXT(platformFont, "platformFont", nullptr);
    lineHeight = platformFont ? platformFont->getAscent() + platformFont->getDescent() : 0.;
    // Centres the line: a view 20 high with a line of 14 puts its top at 3.
    textTop = getViewRect().getHeight() / 2. - lineHeight / 2.;
    flags |= kLineMetricsValid;
}

// Sum over the units from `from` up to but not including `to`. The end is cut to what was
// measured, and an empty or reversed range gives 0.
double STBTextEditView::widthOf(std::size_t from, std::size_t to) const
{
    to = std::min(to, charWidths.size());
    double width = 0.;
    for (std::size_t i = from; i < to; ++i)
        width += charWidths[i];
    return width;
}

// Distance from the view's left edge to the first character. Drawing, selection and mouse
// positions all use it and so agree with each other.
double STBTextEditView::rowLeft()
{
    measureCharWidths();
    switch (getHoriAlign()) {
    // Centred: a text of 40 in a view of 100 starts at 30.
    case 1: return getViewRect().getWidth() / 2. - widthOf(0, charWidths.size()) / 2.;
    case 2:
        // Right-aligned rows are laid out as left-aligned ones.
        LYRGUI_ASSERT_TEXT(false, "false", "Not Implemented !");
        [[fallthrough]];
    default: return getTextInset().x;
    }
}

// Measures first, then draws background, selection, text and cursor in that order.
void STBTextEditView::draw(CDrawContext* context)
{
    measureCharWidths();
    measureLineMetrics();
    drawBack(context);
    drawPlatformText(context, getText());
    // A selection takes the place of the cursor, so the two are not shown together.
    if ((flags & kCursorShown) && !hasSelection()) {
        const CRect& v = getViewRect();
        const auto cursor = static_cast<std::size_t>(std::max(0, editing->state.cursor));
        const double x = v.left + rowLeft() + widthOf(0, cursor);
        context->setFillColor(getFontColor());
        context->setDrawMode(kDrawModeAntialiased);
        // One unit wide and centred on the boundary between two characters.
        context->drawRect(CRect(x - 0.5, v.top + textTop, x + 0.5, v.top + textTop + lineHeight),
                          kDrawStyleFilled);
    }
    setDirty(false);
}

// The selection is drawn as part of the background so that the text, drawn afterwards, stays
// readable on top of it.
void STBTextEditView::drawBack(CDrawContext* context, CBitmap* newBack)
{
    CTextLabel::drawBack(context, newBack);
    if (!hasSelection())
        return;
    measureCharWidths();
    measureLineMetrics();
    const auto [a, b] = selectionRange();
    const CRect& v = getViewRect();
    const double x = v.left + rowLeft() + widthOf(0, a);
    context->setFillColor(selectionColor);
    context->drawRect(CRect(x, v.top + textTop, x + widthOf(a, b), v.top + textTop + lineHeight),
                      kDrawStyleFilled);
}

// Drops all measurements, so that the next draw takes them again from the current font, size and
// text.
void STBTextEditView::markDirty()
{
    flags &= ~kLineMetricsValid;
    charWidths.clear();
    CTextLabel::markDirty();
}

// Replaces the text from outside. The label stores it first and it is read back from there, so
// both copies hold what the label accepted.
void STBTextEditView::setText(const Utf8Text& text)
{
    charWidths.clear();
    CTextLabel::setText(text);
    const bool selected = hasSelection();
    uText = utf8ToUtf16(std::string_view(getText().data(), getText().length()));
    const int length = static_cast<int>(uText.size());
    auto& s = editing->state;
    // A shorter text never leaves the cursor or the selection past its end.
    for (int* position : {&s.cursor, &s.select_start, &s.select_end})
        *position = std::clamp(*position, 0, length);
    // If something was selected before, all of the new text is selected now, whatever the old
    // range was.
    if (selected) {
        s.select_start = 0;
        s.select_end = length;
        onStateChanged();
    }
}

// Copies the edited units back into the label. It calls the label's setText and not the one above,
// which would move the cursor and selection while the machine is in the middle of an operation.
void STBTextEditView::storeText()
{
    charWidths.clear();
    CTextLabel::setText(Utf8Text(utf16ToUtf8(uText)));
}

bool STBTextEditView::deleteChars(int32_t index, int32_t count)
{
    const auto size = static_cast<int32_t>(uText.size());
    index = std::clamp(index, 0, size);
    // Limits the count to what follows the index: from a text of 5, deleting 10 at index 3 removes
    // 2.
    count = std::clamp(count, 0, size - index);
    uText.erase(static_cast<std::size_t>(index), static_cast<std::size_t>(count));
    storeText();
    onTextChange();
    return true;
}

bool STBTextEditView::insertChars(int32_t index, const char16_t* chars, int32_t count)
{
    // Nothing to insert counts as success for a count of 0 and as failure otherwise; the machine
    // advances its cursor only on success.
    if (!chars || count <= 0)
        return count == 0;
    index = std::clamp(index, 0, static_cast<int32_t>(uText.size()));
    uText.insert(static_cast<std::size_t>(index), chars, static_cast<std::size_t>(count));
    storeText();
    onTextChange();
    return true;
}

// Shows the cursor and begins a new blink period, so that it stays visible while the user types or
// moves it.
void STBTextEditView::onStateChanged()
{
    flags |= kCursorShown;
    // Without a frame there is no blinking. onRemoved stops the timer again, and attaching does
    // not start it; the next change does.
    if (isAttached()) {
        if (blinkTimer)
            blinkTimer->stop();
        blinkTimer = adoptNew<CLYRGUITimer>(
            [this](CLYRGUITimer*) {
                flags ^= kCursorShown;
                // With a selection the cursor is not drawn, so its blinking needs no redraw.
                if (!hasSelection())
                    invalid();
            },
            kBlinkPeriodMs);
    }
    invalid();
}

// Tells the owner about an edit at the end of the current event. Replacing a selection deletes and
// then inserts, yet the pending flag makes that one notification. Changes outside event handling
// are not reported.
void STBTextEditView::onTextChange()
{
    if (flags & kTextChangeNotificationPending)
        return;
    CFrame* frame = getFrame();
    if (!frame || !frame->inEventHandling())
        return;
    flags |= kTextChangeNotificationPending;
    frame->deferUntilEventEnd([self = SharedPointer<STBTextEditView>(this)]() {
        // Cleared before the call, so that an edit made by the owner in response can be announced
        // in its turn.
        self->flags &= ~kTextChangeNotificationPending;
        // The owner may have gone since the edit; clearCallback leaves null here in that case.
        if (self->callback)
            self->callback->editTextChanged();
    });
}

bool STBTextEditView::onAttached(CView* parent)
{
    const bool attached = CTextLabel::onAttached(parent);
    if (CFrame* frame = getFrame()) {
        // From now on the view sees the frame's mouse and key events, not just those aimed at it.
        // onRemoved must undo both registrations.
        frame->registerMouseObserver(this);
        frame->registerKeyboardHook(this);
        selectionColor = frame->getFocusColor();
    }
    // The global transform and the frame are available from here on, so earlier measurements are
    // dropped.
    markDirty();
    return attached;
}

bool STBTextEditView::onRemoved(CView* parent)
{
    if (blinkTimer) {
        blinkTimer->stop();
        blinkTimer = nullptr;
    }
    // Done before the base class handles the removal, while the frame can still be reached.
    if (CFrame* frame = getFrame()) {
        frame->unregisterMouseObserver(this);
        frame->unregisterKeyboardHook(this);
        // The mouse will not leave a view that is gone, so the I-beam is taken back here.
        if (flags & kMouseOver)
            frame->setCursor(CursorType::Arrow);
    }
    flags &= ~kMouseOver;
    return CTextLabel::onRemoved(parent);
}

// Moves only the ends of the selection; the cursor keeps its place. In an empty text nothing
// changes.
void STBTextEditView::selectAll()
{
    const int length = static_cast<int>(uText.size());
    change([length](STB_TexteditState& s) {
        s.select_start = 0;
        s.select_end = length;
    });
}

// Puts the selected text on the clipboard as UTF-8. False when nothing is selected or there is no
// frame, and the key event then stays unconsumed.
bool STBTextEditView::doCopy()
{
    if (!hasSelection())
        return false;
    CFrame* frame = getFrame();
    if (!frame)
        return false;
    const auto [a, b] = selectionRange();
    const std::string text = utf16ToUtf8(std::u16string_view(uText).substr(a, b - a));
    frame->setClipboard(CDropSource::create(text.data(), static_cast<uint32_t>(text.size()),
                                            IDataPackage::DataType::Text));
    return true;
}

bool STBTextEditView::doCut()
{
    // Copying comes first, so text that could not be copied is not deleted either.
    if (!doCopy())
        return false;
    change([this](STB_TexteditState& s) { stb_textedit_cut(this, &s); });
    return true;
}

// Inserts the first text item of the clipboard in place of the selection and ignores items of
// other types. False if there is no such item.
bool STBTextEditView::doPaste()
{
    CFrame* frame = getFrame();
    SharedPointer<IDataPackage> clipboard = frame ? frame->getClipboard() : nullptr;
    if (!clipboard)
        return false;
    for (uint32_t i = 0; i < clipboard->getCount(); ++i) {
        const void* buffer = nullptr;
        IDataPackage::DataType type = IDataPackage::DataType::Invalid;
        const uint32_t size = clipboard->getData(i, buffer, type);
        if (type != IDataPackage::DataType::Text || !buffer)
            continue;
        std::string_view utf8(static_cast<const char*>(buffer), size);
        // Some sources include the closing zero in the size, so the text ends at the first one;
        // without any, find gives npos and the whole text is kept.
        utf8 = utf8.substr(0, utf8.find('\0'));
        std::u16string units = utf8ToUtf16(utf8);
        change([&](STB_TexteditState& s) {
            stb_textedit_paste(this, &s, units.data(), static_cast<int>(units.size()));
        });
        return true;
    }
    return false;
}

// Offers the key to the owner first, then handles the clipboard keys, and passes the rest to the
// state machine as a key code.
void STBTextEditView::onKeyboardEvent(KeyboardEvent& event, CFrame* frame)
{
    // The owner may send the event on through the frame, which leads back here. The flag stops
    // that second pass.
    if (event.type == EventType::KeyUp || (flags & kKeyboardEventInProgress))
        return;
    // Declared before the guard and therefore destroyed after it, so the flags still exist when
    // the guard clears its bit.
    SharedPointer<STBTextEditView> self(this);
    struct InProgress {
        uint32_t& flags;
        explicit InProgress(uint32_t& flags) : flags(flags) { flags |= kKeyboardEventInProgress; }
        ~InProgress() { flags &= ~kKeyboardEventInProgress; }
        InProgress(const InProgress&) = delete;
        InProgress& operator=(const InProgress&) = delete;
    } inProgress(flags);

    if (callback)
        callback->forwardKeyboardEvent(event);
    if (event.isConsumed() || (event.character == 0 && event.virt == VirtualKey::None))
        return;
    // Exactly Control: with Shift or Alt added, the key goes on to the state machine below.
    if (event.modifiers == ModifierKey::Control) {
        switch (event.character) {
        case 'a':
            selectAll();
            event.consume();
            return;
        case 'c':
            if (doCopy())
                event.consume();
            return;
        case 'x':
            if (doCut())
                event.consume();
            return;
        case 'v':
            if (doPaste())
                event.consume();
            return;
        default: break;
        }
    }
    uint32_t key = 0;
    if (event.character != 0) {
        key = event.character & EditKey::kCharacterMask;
        IPlatformFrame* platformFrame = frame ? frame->getPlatformFrame() : nullptr;
        // The text the platform makes of the key is preferred, as it knows the keyboard layout;
        // the event's own character serves when there is none.
        if (auto typed = platformFrame ? platformFrame->convertCurrentKeyEventToText()
                                       : std::optional<Utf8Text>()) {
            const std::u16string units =
                utf8ToUtf16(std::string_view(typed->data(), typed->length()));
            if (!units.empty())
                key = units[0];
        }
    } else if (event.virt == VirtualKey::Tab) {
        // Left unconsumed, so that others can use Tab to move the focus.
        return;
    } else if (event.virt == VirtualKey::Space) {
        // Space arrives as a virtual key, but must be sent as a character or it would type
        // nothing.
        key = 32;
    } else {
        key = EditKey::virt(event.virt);
    }
    // Added last, so that the codes match those defined for the machine: Left with Shift is its
    // code for extending the selection.
    if (event.modifiers & ModifierKey::Shift)
        key |= EditKey::kShift;
    if (event.modifiers & ModifierKey::Control)
        key |= EditKey::kControl;
    if (event.modifiers & ModifierKey::Alt)
        key |= EditKey::kAlt;
    change([this, key](STB_TexteditState& s) { stb_textedit_key(this, &s, key); });
    // Consumed even if nothing changed, such as Left at the start of the text, so that the key has
    // no second effect elsewhere.
    event.consume();
}

void STBTextEditView::onMouseEntered(CView* view, CFrame* frame)
{
    if (view != this || !frame)
        return;
    // Remembered for onRemoved, which must reset the mouse cursor if the view goes while the mouse
    // is over it.
    flags |= kMouseOver;
    frame->setCursor(CursorType::IBeam);
}

void STBTextEditView::onMouseExited(CView* view, CFrame* frame)
{
    if (view != this || !frame)
        return;
    flags &= ~kMouseOver;
    frame->setCursor(CursorType::Arrow);
}

void STBTextEditView::onMouseEvent(MouseButtonEvent& event, CFrame*)
{
    if (event.buttonState != MouseButton::Left || !getParentView())
        return;
    // The event is in frame coordinates. Undoing the transform gives the position in the parent's
    // coordinates, and taking off the view's corner makes it relative to the view, as layoutRow
    // assumes.
    const CPoint inParent = getGlobalTransform().inverted().transform(event.mousePosition);
    const CPoint where = inParent - getViewRect().getTopLeft();
    // As an observer the view hears of events anywhere in the frame, so those outside it are
    // ignored, except during a drag, which may leave the view and still extend the selection.
    if (!(flags & kMouseSelectionDrag) && !hitTestEvent(inParent, event))
        return;
    SharedPointer<STBTextEditView> self(this);
    const auto x = static_cast<float>(where.x);
    const auto y = static_cast<float>(where.y);
    switch (event.type) {
    case EventType::MouseDown:
        flags |= kMouseSelectionDrag;
        change([&](STB_TexteditState& s) { stb_textedit_click(this, &s, x, y); });
        event.consume();
        break;
    case EventType::MouseMove:
        // A move with the button down that did not begin with a press in this view is not a
        // selection.
        if (!(flags & kMouseSelectionDrag))
            return;
        change([&](STB_TexteditState& s) { stb_textedit_drag(this, &s, x, y); });
        event.consume();
        break;
    case EventType::MouseUp:
        if (!(flags & kMouseSelectionDrag))
            return;
        flags &= ~kMouseSelectionDrag;
        event.consume();
        break;
    default: break;
    }
}

// --- GenericTextEdit ---

GenericTextEdit::GenericTextEdit(IPlatformTextEditCallback* callback) : callback(callback)
{
    view = adoptNew<STBTextEditView>(callback);
    view->setTransparency(true);
    auto* owner = dynamic_cast<CView*>(callback);
    LYRGUI_ASSERT_TEXT(owner, "view", nullptr);
    // The view exists even without a callback, so the other methods always have one to work with.
    if (!callback)
        return;
    CView* ownerParent = owner ? owner->getParentView() : nullptr;
    if (CViewContainer* parent = ownerParent ? ownerParent->asViewContainer() : nullptr) {
        // A reference for the parent, which removeView gives back in the destructor; if the parent
        // refuses the view, it is dropped here.
        view->retain();
        if (!parent->addView(view))
            view->release();
    }
    // Comes after the view was added, because its scale depends on the parents.
    if (SharedPointer<CFontDesc> font = callback->editFont()) {
        const double scale = xScaleOf(*view);
        const double size = font->getSize() / scale;
        if (size != font->getSize()) {
            // The callback's font may be shared, so a copy is resized: 12 at a scale of 2 becomes
            // 6 and appears as 12 again on screen.
            auto copy = adoptNew<CFontDesc>(*font);
            copy->setSize(size);
            font = copy;
        }
        view->setFont(font);
    }
    view->setFontColor(callback->editFontColor());
    view->setTextInset(callback->editTextInset());
    view->setHoriAlign(callback->editTextAlignment());
    view->setText(callback->editText());
    view->selectAll();
    // selectAll changes nothing when the text is empty, so this call makes sure that the cursor
    // shows and blinks then too.
    view->onStateChanged();
    adjustSize();
}

GenericTextEdit::~GenericTextEdit() noexcept
{
    // First of all, since the view can live on in a deferred notification and must not call an
    // owner that is going away.
    view->clearCallback();
    if (CView* parent = view->getParentView()) {
        if (CViewContainer* container = parent->asViewContainer())
            container->removeView(view, true);
    }
}

Utf8Text GenericTextEdit::getText() const { return view->getText(); }

bool GenericTextEdit::setText(const Utf8Text& text)
{
    view->setText(text);
    return true;
}

// Places the view over the rectangle the owner reports. That is in frame coordinates and is
// converted back: at a scale of 2, 20 to 120 becomes 10 to 60. False without a callback.
bool GenericTextEdit::adjustSize()
{
    if (!callback)
        return false;
    const CRect r = view->getGlobalTransform().inverted().transform(callback->editVisibleRect());
    view->setViewRect(r, true);
    view->setMouseableArea(r);
    return true;
}

} // namespace LYRGUI
