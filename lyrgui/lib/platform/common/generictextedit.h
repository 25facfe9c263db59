#pragma once
// The text edit the library draws itself: a label of its own over the edited
// control, in the same container, whose cursor, selection, undo and key handling
// come from a single-line editing state machine. Positions count UTF-16 units.
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "lyrgui/lib/controls/ctextlabel.h"
#include "lyrgui/lib/frameobservers.h"
#include "lyrgui/lib/platform/iplatformtextedit.h"
#include "lyrgui/lib/sharedpointer.h"

namespace LYRGUI {

class CLYRGUITimer;
struct STBTextEditAccess;

class STBTextEditView : public CTextLabel, public IKeyboardHook, public IMouseObserver {
public:
    enum Flags : uint32_t {
        kKeyboardEventInProgress = 1u << 0,
        kCursorShown = 1u << 1,
        kMouseOver = 1u << 2,
        kLineMetricsValid = 1u << 3,
        kTextChangeNotificationPending = 1u << 4,
        kMouseSelectionDrag = 1u << 5,
    };
    static constexpr uint32_t kBlinkPeriodMs = 500;

    explicit STBTextEditView(IPlatformTextEditCallback* callback);
    ~STBTextEditView() noexcept override;

    void draw(CDrawContext* context) override;
    bool onRemoved(CView* parent) override;
    bool onAttached(CView* parent) override;
    void drawBack(CDrawContext* context, CBitmap* newBack = nullptr) override;
    void markDirty() override;
    void setText(const Utf8Text& text) override;

    // --- IKeyboardHook ---
    void onKeyboardEvent(KeyboardEvent& event, CFrame* frame) override;
    using CTextLabel::onKeyboardEvent;
    // --- IMouseObserver ---
    void onMouseEntered(CView* view, CFrame* frame) override;
    void onMouseExited(CView* view, CFrame* frame) override;
    void onMouseEvent(MouseButtonEvent& event, CFrame* frame) override;

    void selectAll();
    void onStateChanged();
    bool doCopy();
    bool doCut();
    bool doPaste();
    // The owner goes: nothing is told any more.
    void clearCallback() { callback = nullptr; }

    const std::u16string& getUtf16Text() const { return uText; }
    int32_t getCursor() const;
    int32_t getSelectionStart() const;
    int32_t getSelectionEnd() const;
    uint32_t getFlags() const { return flags; }

private:
    friend struct STBTextEditAccess;
    struct Editing;

    void onTextChange();
    // Runs an operation of the state machine; true when it changed the state.
    template <class Operation>
    bool change(Operation&& operation);
    void measureCharWidths();
    void measureLineMetrics();
    double rowLeft();
    double widthOf(std::size_t from, std::size_t to) const;
    // The edited text changed: the label keeps the same text in UTF-8.
    void storeText();
    bool deleteChars(int32_t index, int32_t count);
    bool insertChars(int32_t index, const char16_t* chars, int32_t count);
    bool hasSelection() const;
    // The selected units [first, second) in text order, inside the text.
    std::pair<std::size_t, std::size_t> selectionRange() const;

    SharedPointer<CLYRGUITimer> blinkTimer;
    IPlatformTextEditCallback* callback;
    std::unique_ptr<Editing> editing;
    std::vector<double> charWidths;
    CColor selectionColor{0, 0, 255, 255};
    double textTop{0.};
    double lineHeight{0.};
    uint32_t flags{0};
    std::u16string uText;
};

class GenericTextEdit : public IPlatformTextEdit {
public:
    explicit GenericTextEdit(IPlatformTextEditCallback* callback);
    ~GenericTextEdit() noexcept override;

    Utf8Text getText() const override;
    bool setText(const Utf8Text& text) override;
    bool adjustSize() override;
    bool showsPlaceholder() const override { return false; }

    STBTextEditView* getEditView() const { return view.get(); }

private:
    IPlatformTextEditCallback* callback;
    SharedPointer<STBTextEditView> view;
};

} // namespace LYRGUI
