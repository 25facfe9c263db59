/*
 * Runs text edits and search fields against a recording platform field and checks when typed text
 * is committed, restored or drawn. A click focuses the edit and makes the platform field; the
 * tests then write into that field in place of a user and end the edit by Return, Escape, a change
 * of focus or removal. What the control, its listener and the editor do lands in one shared log,
 * so brackets and values can be checked for order and number. The search field tests reuse the
 * same fixture and add the clear mark and the placeholder.
 */
#include "lyrgui/lib/controls/ctextedit.h"

#include <charconv>
#include <cstring>

#include "lyrgui/lib/controls/csearchtextedit.h"
#include "tests/controls/controltestsupport.h"

namespace LYRGUI::TestPlatform {
namespace {

class TextEditTest : public ControlTest {
protected:
    void SetUp() override
    {
        ControlTest::SetUp();
        // Without this switch a click opens no platform field, and platformEdit() would have
        // nothing to return.
        platformFrame->makeTextEdits = true;
    }

    CTextEdit* addEdit(const char* text, int32_t style = 0)
    {
        auto* edit = new CTextEdit(CRect(10, 10, 110, 30), &listener, 3, text, nullptr, style);
        frame->addView(edit);
        return edit;
    }
    // The newest field is at the back, because each new edit adds one to the list. Null until the
    // first edit has begun.
    RecordingTextEdit* platformEdit()
    {
        return platformFrame->textEdits.empty() ? nullptr : platformFrame->textEdits.back().get();
    }
    // Numbers between the bounds, two decimals shown.
    static void installNumberConversions(CTextEdit* edit)
    {
        edit->setMax(10.f);
        edit->setStringToValueFunction([](const char* text, float& value, CTextEdit*) {
            float parsed = 0.f;
            // from_chars stops at the first character it cannot use, so the text counts only if it
            // was read up to its terminator. "12.5" passes, "abc" gives an error, and "1x" is
            // refused because x is left over. The value is written only on success.
            const auto [end, error] = std::from_chars(text, text + std::strlen(text), parsed);
            if (error != std::errc() || *end)
                return false;
            value = parsed;
            return true;
        });
        edit->setValueToStringFunction([](float value, char* buffer, CParamDisplay*) {
            const std::string text = CParamDisplay::formatNumber(value, 2);
            // The extra byte takes the terminating zero along.
            std::memcpy(buffer, text.c_str(), text.size() + 1);
            return true;
        });
    }
    // Sends a press and a release through the frame. The centre of the view's own rectangle serves
    // as the position in the frame, which is right for a view directly in the frame or in a
    // container whose origin is (0, 0).
    void click(CView* view, uint32_t clickCount = 1)
    {
        auto event = makeMouseEvent(EventType::MouseDown, view->getViewRect().getCenter());
        event.clickCount = static_cast<int32_t>(clickCount);
        send(event);
        auto upEvent = makeMouseEvent(EventType::MouseUp, view->getViewRect().getCenter());
        send(upEvent);
    }
    void press(VirtualKey virt)
    {
        auto event = makeKeyEvent(EventType::KeyDown, virt);
        send(event);
    }
};

// Puts the making and removal of the platform field into the same log as the control's entries, so
// their relative order can be checked. The log is borrowed and must outlive the listener.
class LoggingTextEditListener : public ITextEditListener {
public:
    explicit LoggingTextEditListener(Log* log) : log(log) {}
    void onTextEditPlatformControlCreated(CTextEdit*) override { log->push_back("made"); }
    void onTextEditPlatformControlRemoved(CTextEdit*) override { log->push_back("removed"); }
    Log* log;
};

TEST_F(TextEditTest, returnCommitsTheTypedTextThroughTheConversions)
{
    auto* edit = addEdit("1.00");
    installNumberConversions(edit);
    LoggingTextEditListener textEditListener(&log);
    edit->registerTextEditListener(&textEditListener);
    click(edit);
    ASSERT_NE(platformEdit(), nullptr);
    EXPECT_TRUE(edit->isBeingEdited());
    EXPECT_EQ(frame->getFocusView(), edit);
    EXPECT_EQ(platformEdit()->text.getString(), "1.00");
    // 12.5 converts but lies above the maximum of 10, so the value is clamped and the text is made
    // anew from it with two decimals.
    platformEdit()->text = "12.5";
    press(VirtualKey::Return);
    EXPECT_FALSE(edit->isBeingEdited());
    EXPECT_EQ(frame->getFocusView(), nullptr);
    EXPECT_EQ(edit->getValue(), 10.f);
    EXPECT_EQ(edit->getText().getString(), "10.00") << "the clamped value's own text";
    // The platform field goes last, after the value was sent and the bracket closed.
    EXPECT_EQ(log, (Log{"made", "listener.begin", "editor.begin(3)", "listener.value(10)",
                        "editor.end(3)", "listener.end", "removed"}));

    log.clear();
    click(edit);
    platformEdit()->text = "abc";
    press(VirtualKey::Return);
    EXPECT_EQ(edit->getText().getString(), "abc") << "a text that does not convert stays";
    EXPECT_EQ(edit->getValue(), 10.f);
    // The text did change, so the listener is told, even though the value it gets is the same 10
    // as before.
    EXPECT_EQ(count("listener.value(10)"), 1);
}

TEST_F(TextEditTest, escapeRestoresAndAnUnchangedTextSendsNothing)
{
    auto* edit = addEdit("old");
    click(edit);
    platformEdit()->text = "new";
    press(VirtualKey::Escape);
    EXPECT_EQ(edit->getText().getString(), "old");
    click(edit);
    press(VirtualKey::Return);
    // The message after << is evaluated only when the check fails, so front() is not called on an
    // empty log.
    EXPECT_TRUE(log.empty()) << log.front();
    EXPECT_FALSE(edit->isBeingEdited());
}

TEST_F(TextEditTest, theLossOfFocusCommitsAndTellsTheParents)
{
    auto* container = new LoggingContainer(CRect(0, 0, 200, 100), &log, "box");
    // The container starts at (0, 0), which lets click() use the edit's rectangle as a place in
    // the frame.
    frame->addView(container);
    auto* edit = new CTextEdit(CRect(10, 10, 110, 30), &listener, 3, "a");
    container->addView(edit);
    auto* other = addControl(CRect(0, 150, 50, 180));
    other->setWantsFocus(true);
    click(edit);
    platformEdit()->text = "b";
    frame->setFocusView(other);
    EXPECT_EQ(edit->getText().getString(), "b");
    // No conversions are installed here, so the value stays 0 and the report only says that the
    // text was committed.
    EXPECT_EQ(count("listener.value(0)"), 1);
    EXPECT_FALSE(edit->isBeingEdited());
}

TEST_F(TextEditTest, theForwardedReturnAndEscapeEndTheEdit)
{
    auto* edit = addEdit("a");
    click(edit);
    platformEdit()->text = "z";
    auto event = makeKeyEvent(EventType::KeyDown, VirtualKey::Escape);
    // The key comes in through the platform field's callback here, not as an event sent to the
    // frame as press() does.
    platformEdit()->callback->forwardKeyboardEvent(event);
    EXPECT_TRUE(event.isConsumed());
    EXPECT_EQ(edit->getText().getString(), "a") << "the frame gave Escape to the control";
    EXPECT_FALSE(edit->isBeingEdited());
    // Left does not end an edit, so it comes back unconsumed and the editing goes on.
    auto other = makeKeyEvent(EventType::KeyDown, VirtualKey::Left);
    click(edit);
    platformEdit()->callback->forwardKeyboardEvent(other);
    EXPECT_FALSE(other.isConsumed());
    EXPECT_TRUE(edit->isBeingEdited());
}

TEST_F(TextEditTest, aListenerMayRemoveTheEditInsideItsCommit)
{
    auto* edit = addEdit("a");
    // Removal inside the value report drops the frame's reference in the middle of the commit, so
    // handling Return must not depend on that reference. The edit may be gone afterwards, which is
    // why only the log and the frame are read.
    listener.onValue = [&](CControl* control) { frame->removeView(control); };
    click(edit);
    platformEdit()->text = "b";
    press(VirtualKey::Return);
    EXPECT_EQ(count("listener.value(0)"), 1);
    EXPECT_EQ(frame->getFocusView(), nullptr);
}

TEST_F(TextEditTest, removalWhileEditingEndsTheEdit)
{
    for (bool active : {true, false}) {
        log.clear();
        auto* edit = addEdit("a");
        click(edit);
        auto control = platformFrame->textEdits.back();
        control->text = "typed";
        frame->platformOnActivate(active);
        // Takes a reference of its own, so the edit can still be read after the frame has let go
        // of it.
        SharedPointer<CTextEdit> hold(edit);
        frame->removeView(edit);
        EXPECT_FALSE(edit->isBeingEdited()) << active;
        EXPECT_EQ(edit->getText().getString(), "typed") << active;
        EXPECT_EQ(control->getReferenceCount(), 2) << "released: the fixture and this test hold it";
        frame->platformOnActivate(true);
    }
}

// Three reports arrive but only two change the text, from empty to "a" and from "a" to "ab". The
// repeated "ab" opens no bracket.
TEST_F(TextEditTest, immediateChangeCommitsEveryTypedChangeInItsOwnBracket)
{
    auto* edit = addEdit("");
    edit->setImmediateTextChange(true);
    click(edit);
    platformEdit()->type("a");
    platformEdit()->type("ab");
    platformEdit()->type("ab");
    EXPECT_EQ(count("listener.begin"), 2);
    EXPECT_EQ(count("listener.end"), 2);
    EXPECT_EQ(edit->getText().getString(), "ab");
}

TEST_F(TextEditTest, aListenerMayRemoveTheEditInsideAnImmediateCommit)
{
    auto* edit = addEdit("");
    edit->setImmediateTextChange(true);
    click(edit);
    listener.onValue = [&](CControl* control) { frame->removeView(control); };
    // The platform field reports its change on its own, outside any event of the frame.
    platformEdit()->type("a");
    EXPECT_EQ(frame->getNbViews(), 0u);
    // The bracket opened for the change is still closed, and just once, although the control left
    // the frame inside it.
    EXPECT_EQ(count("listener.end"), 1);
}

TEST_F(TextEditTest, secureTextShowsABulletPerByteAndThePlaceholderIsFaded)
{
    // The text is two characters but three bytes, as the accented letter takes two in UTF-8. Three
    // bullets are expected, not two.
    auto* edit = addEdit("a\xC3\xA9");
    edit->setSecureStyle(true);
    auto calls = drawCalls(edit, {"drawString"});
    ASSERT_EQ(calls.size(), 1u);
    // rfind with position 0 can match only at the start, so this tests for a prefix and leaves the
    // position and colours that follow open.
    EXPECT_EQ(calls[0].rfind("drawString(\xE2\x80\xA2\xE2\x80\xA2\xE2\x80\xA2,", 0), 0u);
    edit->setSecureStyle(false);
    edit->setPlaceholderString("hint");
    calls = drawCalls(edit, {"drawString", "setGlobalAlpha"});
    EXPECT_EQ(calls[0].rfind("drawString(a\xC3\xA9,", 0), 0u);
    edit->setText("");
    calls = drawCalls(edit, {"drawString", "setGlobalAlpha"});
    ASSERT_GE(calls.size(), 2u);
    // The alpha must be halved before the hint is drawn, so the order of the two calls matters.
    EXPECT_EQ(calls[0], "setGlobalAlpha(0.5)");
    EXPECT_EQ(calls[1].rfind("drawString(hint,", 0), 0u);
    // Drawing the placeholder must not mark the edit dirty, or each draw would ask for another
    // one.
    EXPECT_FALSE(edit->isDirty());
}

TEST_F(TextEditTest, doubleClickStyleNeedsADoubleClickAndRefusesFocusMeanwhile)
{
    auto* edit = addEdit("a", CTextEdit::kDoubleClickStyle);
    EXPECT_FALSE(edit->wantsFocus());
    EXPECT_EQ(down(edit, 20, 20), kMouseEventNotHandled);
    // A double click counts only with the left button.
    EXPECT_EQ(down(edit, 20, 20, CButtonState::kRight | CButtonState::kDoubleClick),
              kMouseEventNotHandled);
    EXPECT_FALSE(edit->isBeingEdited());
    EXPECT_EQ(down(edit, 20, 20, CButtonState::kLeft | CButtonState::kDoubleClick),
              kMouseDownEventHandledButNoMoreEvents);
    EXPECT_TRUE(edit->isBeingEdited());
    EXPECT_TRUE(edit->wantsFocus());
    EXPECT_EQ(frame->getFocusView(), edit);
    // Taking the focus away ends the open edit before the fixture is torn down.
    frame->setFocusView(nullptr);
}

TEST_F(TextEditTest, valuesBecomeTextThroughTheBoundedFormatter)
{
    auto* edit = addEdit("");
    edit->setMax(1e38f);
    edit->setPrecision(255);
    edit->setValue(3e37f);
    // 3e37 has 38 digits before the point, so 255 decimals would make a text of 38 + 1 + 255 = 294
    // characters. It is cut to 254.
    EXPECT_EQ(edit->getText().length(), 254u);
    edit->setPrecision(1);
    edit->setValue(2.25f);
    // 2.25 is exact in binary, so one decimal is a true tie, and it goes to the even digit.
    EXPECT_EQ(edit->getText().getString(), "2.2");
    // A text edit ignores the rotation it is given and still reports 0.
    edit->setTextRotation(90.);
    EXPECT_EQ(edit->getTextRotation(), 0.);
    EXPECT_FALSE(edit->isBeingEdited()) << "no platform control without a frame's focus";
}

TEST_F(TextEditTest, withoutAPlatformControlTheEditKeepsDrawingItself)
{
    platformFrame->makeTextEdits = false;
    auto* edit = addEdit("plain");
    click(edit);
    EXPECT_FALSE(edit->isBeingEdited());
    EXPECT_EQ(drawCalls(edit, {"drawString"}).size(), 1u);
}

using SearchFieldTest = TextEditTest;

TEST_F(SearchFieldTest, theClearMarkShowsWithTextAndEmptiesItInOneBracket)
{
    auto* search = new CSearchTextEdit(CRect(10, 10, 110, 30), &listener, 4);
    frame->addView(search);
    // The mark is a square at the right end, inset by 2: 20 - 2 * 2 = 16 high, and from 110 - 2 -
    // 16 = 92 to 108. The text ends where the mark begins.
    EXPECT_EQ(search->getClearMarkRect(), CRect(92, 12, 108, 28));
    EXPECT_EQ(search->getTextRect(), CRect(10, 10, 92, 30));
    auto calls = drawCalls(search, {"drawString", "drawEllipse"});
    // The one call is the placeholder; an empty field shows no mark.
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].rfind("drawString(Search,", 0), 0u);
    // The placeholder is drawn in the font colour at half its alpha. The colour set on the field
    // must read unchanged afterwards.
    EXPECT_NE(calls[0].find("rgba(255,255,255,127)"), std::string::npos);
    EXPECT_EQ(search->getFontColor(), CColor(255, 255, 255, 255));
    EXPECT_FALSE(search->isDirty());

    search->setText("abc");
    calls = drawCalls(search, {"drawString", "drawEllipse", "drawGraphicsPath"});
    ASSERT_EQ(calls.size(), 5u) << "background fill and frame, mark, cross, text";
    EXPECT_EQ(calls[2], "drawEllipse(" + fmt(CRect(92, 12, 108, 28)) + ",1)");
    EXPECT_EQ(calls[3].rfind("drawGraphicsPath(", 0), 0u);
    EXPECT_EQ(calls[4].rfind("drawString(abc,", 0), 0u);

    // x = 100 lies in the mark, 92 to 108, so the press is used up by clearing the text and starts
    // no edit.
    EXPECT_EQ(down(search, 100, 20), kMouseDownEventHandledButNoMoreEvents);
    EXPECT_TRUE(search->getText().empty());
    // The log was not cleared since the field was made, so this also shows that setText() reports
    // nothing.
    EXPECT_EQ(log, (Log{"listener.begin", "editor.begin(4)", "listener.value(0)", "editor.end(4)",
                        "listener.end"}));
    EXPECT_FALSE(search->isBeingEdited());
    down(search, 100, 20);
    EXPECT_TRUE(search->isBeingEdited()) << "an empty field starts editing instead";
    // Editing keeps to the text's rectangle and leaves the place of the mark free.
    EXPECT_EQ(search->editRect(), CRect(10, 10, 92, 30));
    frame->setFocusView(nullptr);

    // This alignment moves the mark to the left end. Without an inset it is as high as the view,
    // 20 x 20, and the text starts at its right edge, 30.
    search->setHoriAlign(2);
    search->setClearMarkInset(CPoint(0, 0));
    EXPECT_EQ(search->getClearMarkRect(), CRect(10, 10, 30, 30));
    EXPECT_EQ(search->getTextRect(), CRect(30, 10, 110, 30));
    // clone() hands over a reference, so it is adopted without adding another. The copy is a plain
    // text edit, not a search field.
    auto copy = SharedPointer<CBaseObject>::adopt(search->clone());
    EXPECT_NE(dynamic_cast<CTextEdit*>(copy.get()), nullptr);
    EXPECT_EQ(dynamic_cast<CSearchTextEdit*>(copy.get()), nullptr);
}

TEST_F(SearchFieldTest, secureStyleDrawsABulletPerByteBesideTheClearMarkAsTheTextEditDoes)
{
    auto* search = new CSearchTextEdit(CRect(10, 10, 110, 30), &listener, 4);
    frame->addView(search);
    search->setText("a\xC3\xA9");
    search->setSecureStyle(true);
    auto* edit = addEdit("a\xC3\xA9");
    edit->setSecureStyle(true);
    const std::string bullets = "drawString(\xE2\x80\xA2\xE2\x80\xA2\xE2\x80\xA2,";
    // The cast gives both list entries one type, which the braced list needs to be deduced.
    for (CTextEdit* field : {static_cast<CTextEdit*>(search), edit}) {
        const auto calls = drawCalls(field, {"drawString"});
        ASSERT_EQ(calls.size(), 1u);
        EXPECT_EQ(calls[0].rfind(bullets, 0), 0u) << calls[0];
        EXPECT_EQ(calls[0].find("a\xC3\xA9"), std::string::npos) << "the text in clear";
    }
    EXPECT_EQ(drawCalls(search, {"drawEllipse"}).size(), 1u) << "the clear mark stays";
    EXPECT_EQ(search->getText().getString(), "a\xC3\xA9");
    search->setSecureStyle(false);
    EXPECT_EQ(drawCalls(search, {"drawString"})[0].rfind("drawString(a\xC3\xA9,", 0), 0u);
    search->setText("");
    search->setSecureStyle(true);
    EXPECT_EQ(drawCalls(search, {"drawString"})[0].rfind("drawString(Search,", 0), 0u)
        << "an empty secure field still shows its placeholder";
}

TEST_F(SearchFieldTest, drawingThePlaceholderAsksForNoFurtherDrawing)
{
    // The editor's switch: a view marked dirty asks its frame for a redraw at once.
    immediateInvalidation = true;
    auto* search = new CSearchTextEdit(CRect(10, 10, 110, 30), &listener, 4);
    search->setTextTruncateMode(CTextLabel::kTruncateTail);
    frame->addView(search);
    // Attaching the field asks for drawing itself. Those requests are flushed and the records
    // emptied, so whatever is found later comes from the draw.
    frame->flushPendingInvalidRects();
    platformFrame->clearRecords();
    drawCalls(search);
    frame->flushPendingInvalidRects();
    EXPECT_TRUE(platformFrame->invalidRects().empty()) << "a redraw from inside the draw";
    EXPECT_EQ(search->getFontColor(), CColor(255, 255, 255, 255));
}

} // namespace
} // namespace LYRGUI::TestPlatform
