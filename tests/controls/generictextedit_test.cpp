#include "lyrgui/lib/platform/common/generictextedit.h"

#include "lyrgui/lib/cdropsource.h"
#include "lyrgui/lib/controls/ctextedit.h"
#include "lyrgui/lib/platform/common/utf16conversion.h"
#include "tests/controls/controltestsupport.h"
#include "tests/gui/support/assertionrecorder.h"

namespace LYRGUI::TestPlatform {
namespace {

// A text edit at (10, 10, 110, 30) whose platform control is the library's own:
// characters 5 wide, lines 10 high, text from x 2.
class GenericTextEditTest : public ControlTest {
protected:
    void SetUp() override
    {
        ControlTest::SetUp();
        platformFrame->textEditFactory = [this](IPlatformTextEditCallback* callback) {
            auto edit = adoptNew<GenericTextEdit>(callback);
            made = edit.get();
            return SharedPointer<IPlatformTextEdit>(edit);
        };
    }

    CTextEdit* open(const char* text)
    {
        edit = new CTextEdit(CRect(10, 10, 110, 30), &listener, 3, text);
        edit->setFont(adoptNew<CFontDesc>("Test", 10.));
        edit->setTextInset(CPoint(2, 0));
        edit->setHoriAlign(0);
        frame->addView(edit);
        frame->setFocusView(edit);
        return edit;
    }
    STBTextEditView* view() const { return made ? made->getEditView() : nullptr; }
    std::string text() const { return view()->getText().getString(); }

    KeyboardEvent key(VirtualKey virt, uint32_t modifiers = 0, uint32_t character = 0)
    {
        auto event = makeKeyEvent(EventType::KeyDown, virt, modifiers, character);
        send(event);
        return event;
    }
    KeyboardEvent type(char16_t character, uint32_t modifiers = 0)
    {
        return key(VirtualKey::None, modifiers, character);
    }
    void mouse(EventType type, double x)
    {
        auto event = makeMouseEvent(type, CPoint(x, 20));
        send(event);
    }
    std::pair<int32_t, int32_t> selection() const
    {
        return {view()->getSelectionStart(), view()->getSelectionEnd()};
    }
    std::string clipboardText()
    {
        auto data = frame->getClipboard();
        const void* buffer = nullptr;
        IDataPackage::DataType type{};
        if (!data || data->getCount() == 0)
            return "<none>";
        const uint32_t size = data->getData(0, buffer, type);
        return std::string(static_cast<const char*>(buffer), size);
    }

    CTextEdit* edit{nullptr};
    GenericTextEdit* made{nullptr};
};

TEST_F(GenericTextEditTest, opensOverTheControlWithTheWholeTextSelected)
{
    open("hello");
    ASSERT_NE(view(), nullptr);
    EXPECT_EQ(view()->getParentView(), frame);
    EXPECT_EQ(view()->getViewRect(), CRect(10, 10, 110, 30));
    EXPECT_EQ(selection(), std::make_pair(0, 5));
    // Typing replaces the selection.
    EXPECT_TRUE(type(u'x').isConsumed());
    EXPECT_EQ(text(), "x");
    EXPECT_EQ(view()->getCursor(), 1);
}

struct KeyCase {
    const char* name;
    VirtualKey virt;
    uint32_t modifiers;
    char16_t character;
    // From "hello world" with the cursor after "hello" (5) and nothing selected.
    const char* text;
    int32_t cursor;
    int32_t selectionStart;
    int32_t selectionEnd;
};

class GenericTextEditKeyTest : public GenericTextEditTest,
                               public ::testing::WithParamInterface<KeyCase> {};

TEST_P(GenericTextEditKeyTest, mapsKeysToTheStateMachine)
{
    const KeyCase c = GetParam();
    open("hello world");
    key(VirtualKey::Home);
    for (int i = 0; i < 5; ++i)
        key(VirtualKey::Right);
    ASSERT_EQ(view()->getCursor(), 5);
    key(c.virt, c.modifiers, c.character);
    EXPECT_EQ(text(), c.text);
    EXPECT_EQ(view()->getCursor(), c.cursor);
    // An empty selection is one wherever its ends lie.
    if (c.selectionStart == c.selectionEnd) {
        EXPECT_EQ(view()->getSelectionStart(), view()->getSelectionEnd());
    } else {
        EXPECT_EQ(view()->getSelectionStart(), c.selectionStart);
        EXPECT_EQ(view()->getSelectionEnd(), c.selectionEnd);
    }
}

constexpr uint32_t kShift = ModifierKey::Shift;
constexpr uint32_t kCtrl = ModifierKey::Control;

INSTANTIATE_TEST_SUITE_P(
    Keys, GenericTextEditKeyTest,
    ::testing::Values(
        KeyCase{"left", VirtualKey::Left, 0, 0, "hello world", 4, 4, 4},
        KeyCase{"shiftLeft", VirtualKey::Left, kShift, 0, "hello world", 4, 5, 4},
        KeyCase{"upIsLeft", VirtualKey::Up, 0, 0, "hello world", 4, 4, 4},
        KeyCase{"downIsRight", VirtualKey::Down, kShift, 0, "hello world", 6, 5, 6},
        KeyCase{"end", VirtualKey::End, 0, 0, "hello world", 11, 11, 11},
        KeyCase{"controlHome", VirtualKey::Home, kCtrl, 0, "hello world", 0, 0, 0},
        KeyCase{"shiftControlEnd", VirtualKey::End, kShift | kCtrl, 0, "hello world", 11, 5, 11},
        KeyCase{"wordRight", VirtualKey::Right, kCtrl, 0, "hello world", 6, 6, 6},
        KeyCase{"back", VirtualKey::Back, 0, 0, "hell world", 4, 4, 4},
        KeyCase{"shiftDelete", VirtualKey::Delete, kShift, 0, "helloworld", 5, 5, 5},
        KeyCase{"space", VirtualKey::Space, 0, 0, "hello  world", 6, 6, 6},
        KeyCase{"character", VirtualKey::None, kShift, u'X', "helloX world", 6, 6, 6},
        KeyCase{"controlCharacter", VirtualKey::None, kCtrl, u'q', "hello world", 5, 5, 5},
        KeyCase{"pageDownIsNoKey", VirtualKey::PageDown, 0, 0, "hello world", 5, 5, 5},
        KeyCase{"lineFeed", VirtualKey::None, 0, u'\n', "hello world", 5, 5, 5}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(GenericTextEditTest, tabAndKeyUpsStayWithTheFrame)
{
    open("ab");
    auto up = makeKeyEvent(EventType::KeyUp, VirtualKey::Left);
    send(up);
    EXPECT_EQ(selection(), std::make_pair(0, 2));
    // The frame moves the focus on; no tab reaches the text.
    key(VirtualKey::Tab);
    EXPECT_EQ(edit->getText().getString(), "ab");
}

TEST_F(GenericTextEditTest, undoAndRedoAndInsertMode)
{
    open("ab");
    key(VirtualKey::End);
    type(u'c');
    EXPECT_EQ(text(), "abc");
    type(u'z', kCtrl);
    EXPECT_EQ(text(), "ab");
    type(u'z', kCtrl | kShift);
    EXPECT_EQ(text(), "abc");
    key(VirtualKey::Home);
    key(VirtualKey::Insert);
    type(u'X');
    EXPECT_EQ(text(), "Xbc");
}

TEST_F(GenericTextEditTest, backspaceAtTheStartChangesNothingAndRedrawsNothing)
{
    open("ab");
    key(VirtualKey::Home);
    platform().advance(STBTextEditView::kBlinkPeriodMs);
    const uint32_t blinkPhase = view()->getFlags() & STBTextEditView::kCursorShown;
    key(VirtualKey::Back);
    EXPECT_EQ(text(), "ab");
    EXPECT_EQ(view()->getFlags() & STBTextEditView::kCursorShown, blinkPhase);
}

TEST_F(GenericTextEditTest, controlShortcutsAndTheClipboard)
{
    open("hello");
    frame->setClipboard(nullptr);
    key(VirtualKey::End);
    // Copy without a selection leaves the clipboard and the event.
    EXPECT_FALSE(type(u'c', kCtrl).isConsumed());
    EXPECT_EQ(clipboardText(), "<none>");
    EXPECT_TRUE(type(u'a', kCtrl).isConsumed());
    EXPECT_TRUE(type(u'x', kCtrl).isConsumed());
    EXPECT_EQ(clipboardText(), "hello");
    EXPECT_EQ(text(), "");
    EXPECT_TRUE(type(u'v', kCtrl).isConsumed());
    EXPECT_TRUE(type(u'v', kCtrl).isConsumed());
    EXPECT_EQ(text(), "hellohello");
    // A clipboard without text pastes nothing.
    const uint8_t bytes[] = {1, 2};
    frame->setClipboard(CDropSource::create(bytes, 2, IDataPackage::DataType::Binary));
    EXPECT_FALSE(type(u'v', kCtrl).isConsumed());
    EXPECT_FALSE(view()->doPaste());
    EXPECT_EQ(text(), "hellohello");
}

TEST_F(GenericTextEditTest, aSelectionDraggedEitherWayCopiesTheSameText)
{
    open("abcdefgh");
    // x = 10 + 2 + 5 per character: between c and d at 27, between f and g at 42.
    for (const auto& [from, to] : {std::pair{27., 42.}, std::pair{42., 27.}}) {
        mouse(EventType::MouseDown, from);
        mouse(EventType::MouseMove, to);
        mouse(EventType::MouseUp, to);
        EXPECT_EQ(std::min(view()->getSelectionStart(), view()->getSelectionEnd()), 3);
        EXPECT_EQ(std::max(view()->getSelectionStart(), view()->getSelectionEnd()), 6);
        EXPECT_TRUE(view()->doCopy());
        EXPECT_EQ(clipboardText(), "def");
    }
    // A click outside the view is not the edit's: the frame ends the edit.
    auto outside = makeMouseEvent(EventType::MouseDown, CPoint(150, 150));
    send(outside);
    EXPECT_FALSE(edit->isBeingEdited());
    EXPECT_EQ(edit->getText().getString(), "abcdefgh");
}

TEST_F(GenericTextEditTest, charactersOutsideTheBasicPlaneAreSurrogatePairs)
{
    open("a\xF0\x9F\x8E\xB9" "b");
    EXPECT_EQ(view()->getUtf16Text(), (std::u16string{u'a', 0xD83C, 0xDFB9, u'b'}));
    key(VirtualKey::End);
    key(VirtualKey::Left);
    EXPECT_EQ(view()->getCursor(), 3);
    // The pair measures as one character: its low half is 0 wide.
    mouse(EventType::MouseDown, 12 + 5 + 5 + 2);
    EXPECT_EQ(view()->getCursor(), 3);
    key(VirtualKey::Back);
    key(VirtualKey::Back);
    EXPECT_EQ(text(), "ab");
}

TEST_F(GenericTextEditTest, conversionsNeverThrow)
{
    const struct {
        std::string utf8;
        std::u16string utf16;
    } cases[] = {
        {"\xFF", u"\uFFFD"},
        {"a\xC3", u"a\uFFFD"},
        // Overlong, a surrogate, past the last code point: one mark each.
        {"\xC0\xAF", u"\uFFFD"},
        {"\xED\xA0\x80", u"\uFFFD"},
        {"\xF4\x90\x80\x80", u"\uFFFD"},
        {"\x80" "a", u"\uFFFD" "a"},
        {"\xE2\x82\xAC", u"\u20AC"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(utf8ToUtf16(c.utf8), c.utf16) << c.utf8;
    EXPECT_EQ(utf16ToUtf8(std::u16string(1, char16_t(0xD800))), "\xEF\xBF\xBD");
    EXPECT_EQ(utf16ToUtf8(std::u16string{0xDC00, u'a'}), "\xEF\xBF\xBD" "a");
    // An invalid document text opens and edits.
    open("x\xFFy");
    EXPECT_EQ(view()->getUtf16Text(), u"x\uFFFDy");
    key(VirtualKey::End);
    type(u'z');
    EXPECT_EQ(text(), "x\xEF\xBF\xBDyz");
}

TEST_F(GenericTextEditTest, aShorterTextUnderTheCursorThenTyping)
{
    open("hello world");
    key(VirtualKey::End);
    ASSERT_EQ(view()->getCursor(), 11);
    made->setText("hi");
    EXPECT_EQ(view()->getCursor(), 2);
    type(u'!');
    EXPECT_EQ(text(), "hi!");
    // With a selection, the whole new text is selected.
    type(u'a', kCtrl);
    made->setText("abc");
    EXPECT_EQ(selection(), std::make_pair(0, 3));
}

TEST_F(GenericTextEditTest, theCursorBlinksAndHidesUnderASelection)
{
    open("ab");
    key(VirtualKey::End);
    const auto cursorDrawn = [this] {
        for (const auto& call : drawCalls(view(), {"drawRect"}))
            if (call.find("(21.5,15,22.5,25)") != std::string::npos)
                return true;
        return false;
    };
    EXPECT_TRUE(view()->getFlags() & STBTextEditView::kCursorShown);
    EXPECT_TRUE(cursorDrawn());
    platform().advance(499);
    EXPECT_TRUE(cursorDrawn());
    platform().advance(1);
    EXPECT_FALSE(cursorDrawn());
    platform().advance(500);
    EXPECT_TRUE(cursorDrawn());
    type(u'a', kCtrl);
    EXPECT_FALSE(cursorDrawn());
}

TEST_F(GenericTextEditTest, typedTextReachesTheOwnerAfterTheEventAndReturnCommits)
{
    open("1");
    edit->setImmediateTextChange(true);
    log.clear();
    type(u'7');
    EXPECT_EQ(edit->getText().getString(), "7");
    EXPECT_EQ(count("listener.value(0)"), 1);
    key(VirtualKey::End);
    type(u'5');
    key(VirtualKey::Return);
    EXPECT_EQ(edit->getText().getString(), "75");
    EXPECT_FALSE(edit->isBeingEdited());
    EXPECT_EQ(frame->getNbViews(), 1u) << "the edit view went with its control";
}

TEST_F(GenericTextEditTest, rightAlignedRowsAreLaidOutAsLeft)
{
    edit = new CTextEdit(CRect(10, 10, 110, 30), &listener, 3, "ab");
    edit->setFont(adoptNew<CFontDesc>("Test", 10.));
    edit->setHoriAlign(2);
    frame->addView(edit);
    frame->setFocusView(edit);
    key(VirtualKey::Home);
    mouse(EventType::MouseDown, 10 + 6);
    EXPECT_EQ(view()->getCursor(), 1);
    const auto reports = AssertionRecorder::take();
    ASSERT_FALSE(reports.empty());
    EXPECT_EQ(reports.front().message, "Not Implemented !");
}

TEST_F(GenericTextEditTest, theCursorFollowsThePointerOverTheView)
{
    open("ab");
    view()->onMouseEntered(view(), frame);
    EXPECT_EQ(platformFrame->cursor, CursorType::IBeam);
    key(VirtualKey::Return);
    EXPECT_EQ(platformFrame->cursor, CursorType::Arrow) << "reset when the view goes";
}

} // namespace
} // namespace LYRGUI::TestPlatform
