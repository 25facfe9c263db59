/*
 * Drives a text button attached to a recording frame and checks the values it sends, the calls it
 * draws with and the rectangles it reports. Each button comes from one fixture helper that empties
 * the shared log after attaching, so later entries stem from the test's own actions. Mouse, key
 * and draw helpers work on that button, and the tests compare the log, whole or filtered, with the
 * expected text. Expected outlines are spelled by recording a rounded rectangle in the same
 * notation, which lets shapes be compared as strings.
 */
#include "lyrgui/lib/controls/ctextbutton.h"

#include "tests/controls/controltestsupport.h"

namespace LYRGUI::TestPlatform {
namespace {

class TextButtonTest : public ControlTest {
protected:
    // A 60 x 20 button at (10, 10), attached, its log cleared.
    CTextButton* addButton(int32_t style = CTextButton::kKickStyle, const char* title = "go")
    {
        // The tag 3 is what the editor entries of the log carry, as in editor.begin(3).
        auto* button = new CTextButton(CRect(10, 10, 70, 30), &listener, 3, title, style);
        frame->addView(button);
        log.clear();
        return button;
    }
    // How the recording path spells a rounded rectangle.
    std::string roundRect(const CRect& rect, double radius)
    {
        // The shared pointer only borrows the platform's factory: its empty deleter keeps it from
        // destroying an object it does not own once the path is gone.
        auto path = adoptNew<CGraphicsPath>(
            std::shared_ptr<IPlatformGraphicsPathFactory>(&platform().pathFactory(), [](auto*) {}));
        path->addRoundRect(rect, radius);
        // A path that is not a recording one gives "none" instead of a null dereference.
        auto* recorded = dynamic_cast<RecordingPath*>(path->getPlatformPath(PathFillMode::Winding));
        return recorded ? roundNumbers(recorded->joined()) : "none";
    }
    // Gives the numbers the listener was sent, in log order. "listener.value(" is 15 characters
    // long, so "listener.value(1)" with its 17 characters yields substr(15, 1), which is "1".
    Log values() const
    {
        Log found;
        for (const std::string& entry : log)
            if (entry.rfind("listener.value", 0) == 0)
                found.push_back(entry.substr(15, entry.size() - 16));
        return found;
    }
};

TEST_F(TextButtonTest, aPressShowsTheOppositeOfItsStartInsideAndTheStartOutside)
{
    struct Case {
        const char* name;
        int32_t style;
        float start;
        float inside;
        float outside;
        Log released; // the values sent by a release inside
    };
    // A start of 0.5 counts as on: the press shows 0 and leaving the button shows 1, not the 0.5
    // it began with. A release inside sends 1 and then 0 from a kick button, but just the shown
    // value from an on/off button.
    const Case cases[] = {
        {"kick off", CTextButton::kKickStyle, 0.f, 1.f, 0.f, {"1", "0"}},
        {"on/off off", CTextButton::kOnOffStyle, 0.f, 1.f, 0.f, {"1"}},
        {"on/off on", CTextButton::kOnOffStyle, 1.f, 0.f, 1.f, {"0"}},
        {"between", CTextButton::kOnOffStyle, 0.5f, 0.f, 1.f, {"0"}},
    };
    for (const Case& c : cases) {
        auto* button = addButton(c.style);
        button->setValue(c.start);
        EXPECT_EQ(down(button, 20, 20), kMouseEventHandled) << c.name;
        EXPECT_EQ(button->getValue(), c.inside) << c.name;
        // The button spans x 10 to 70, so x = 71 is just outside, while the far corner (70, 30)
        // used next still belongs to it.
        move(button, 71, 20);
        EXPECT_EQ(button->getValue(), c.outside) << c.name;
        move(button, 70, 30);
        EXPECT_EQ(button->getValue(), c.inside) << c.name << ": the edges are inside";
        EXPECT_TRUE(values().empty()) << c.name << ": nothing is sent while moving";
        up(button, 70, 30);
        EXPECT_EQ(values(), c.released) << c.name;
        EXPECT_EQ(count("listener.begin"), 1) << c.name;
        EXPECT_EQ(count("listener.end"), 1) << c.name;
        // Taken out before the next case puts another button on the same rectangle.
        frame->removeView(button);
    }

    // Starting at 0, the press shows 1 and the cancel puts 0 back. The bracket opened by the press
    // still has to be closed, hence the one end.
    auto* cancelled = addButton(CTextButton::kOnOffStyle);
    down(cancelled, 20, 20);
    EXPECT_EQ(cancelled->onMouseCancel(), kMouseEventHandled);
    EXPECT_EQ(cancelled->getValue(), 0.f);
    EXPECT_TRUE(values().empty()) << "a cancel restores without a value report";
    EXPECT_EQ(count("listener.end"), 1);

    auto* right = addButton();
    EXPECT_EQ(down(right, 20, 20, CButtonState::kRight), kMouseEventNotHandled);
    EXPECT_EQ(move(right, 20, 20), kMouseEventNotHandled);
    // A release answers handled even when no press was accepted, yet the empty log shows that it
    // sends no value and closes no bracket.
    EXPECT_EQ(up(right, 20, 20), kMouseEventHandled);
    EXPECT_TRUE(log.empty());

    auto* removed = addButton();
    down(removed, 20, 20);
    frame->removeView(removed);
    // Comparing the whole log fixes the nesting too: the listener hears of the begin before the
    // editor and of the end after it, with no value in between.
    EXPECT_EQ(log, (Log{"listener.begin", "editor.begin(3)", "editor.end(3)", "listener.end"}))
        << "removal closes the open press";
}

TEST_F(TextButtonTest, removedMidPressItKeepsTheValueItsListenersKnow)
{
    auto* button = addButton(CTextButton::kOnOffStyle);
    down(button, 20, 20);
    EXPECT_EQ(button->getValue(), 1.f);
    // With false the frame does not give up its reference, so the button can still be read after
    // the removal; release() below drops that reference.
    frame->removeView(button, false);
    EXPECT_EQ(button->getValue(), 0.f);
    EXPECT_TRUE(values().empty());
    EXPECT_EQ(count("listener.end"), 1);
    button->release();
}

TEST_F(TextButtonTest, returnKicksOrTogglesInOneBracket)
{
    auto* kick = addButton();
    EXPECT_TRUE(key(kick, VirtualKey::Return).isConsumed());
    EXPECT_EQ(values(), (Log{"1", "0"}));
    // A kick button already at 1 has no change to send, but it still consumes the key.
    kick->setValue(1.f);
    log.clear();
    EXPECT_TRUE(key(kick, VirtualKey::Return).isConsumed());
    EXPECT_TRUE(log.empty()) << "a kick button at its maximum stays";
    // A key-up, a held modifier or a different key leaves the event unconsumed.
    EXPECT_FALSE(key(kick, VirtualKey::Return, EventType::KeyUp).isConsumed());
    EXPECT_FALSE(key(kick, VirtualKey::Return, EventType::KeyDown, ModifierKey::Shift).isConsumed());
    EXPECT_FALSE(key(kick, VirtualKey::Space).isConsumed());

    auto* toggle = addButton(CTextButton::kOnOffStyle);
    // Two presses go from 0 to 1 and back, each in a bracket of its own.
    key(toggle, VirtualKey::Return);
    key(toggle, VirtualKey::Return);
    EXPECT_EQ(values(), (Log{"1", "0"}));
    EXPECT_EQ(count("listener.begin"), 2);
    EXPECT_EQ(count("listener.end"), 2);
}

TEST_F(TextButtonTest, theOutlineIsFilledWithTheGradientOfItsLook)
{
    auto* button = addButton();
    // The outline lies half a unit inside the view, so (10, 10, 70, 30) becomes (10.5, 10.5, 69.5,
    // 29.5).
    const std::string outline = "path{" + roundRect(CRect(10.5, 10.5, 69.5, 29.5), 6.) + "}";
    // The list only selects which calls are kept. Their order is the order of drawing: fill, then
    // stroke, then title.
    const Log normal = roundNumbers(drawCalls(button, {"fillLinearGradient", "drawGraphicsPath",
                                                       "setFrameColor", "drawString"}));
    // At 6 units per character "go" is 12 wide, so centred in the 60 wide view it starts at 10 +
    // 24 = 34.
    EXPECT_EQ(normal,
              (Log{"setFrameColor(rgba(0,0,0,255))",
                   "fillLinearGradient(" + outline +
                       ",{0:rgba(220,220,220,255),1:rgba(180,180,180,255)},(10.5,10.5),(10.5,29.5),"
                       "winding,none)",
                   "drawGraphicsPath(" + outline + ",2,none)",
                   "drawString(go,(34,24.2),rgba(0,0,0,255),aa,Arial/12)"}));
    button->setFrameColorHighlighted(CColor(1, 2, 3, 255));
    // A value of 1 switches frame colour, gradient and title colour to the highlighted set, while
    // the outline stays the same.
    button->setValue(1.f);
    const Log lit = roundNumbers(drawCalls(button, {"fillLinearGradient", "setFrameColor", "drawString"}));
    EXPECT_EQ(lit, (Log{"setFrameColor(rgba(1,2,3,255))",
                        "fillLinearGradient(" + outline +
                            ",{0:rgba(180,180,180,255),1:rgba(100,100,100,255)},(10.5,10.5),"
                            "(10.5,29.5),winding,none)",
                        "drawString(go,(34,24.2),rgba(255,255,255,255),aa,Arial/12)"}));

    button->setGradientHighlighted(nullptr);
    EXPECT_EQ(drawCalls(button, {"fillLinearGradient", "drawGraphicsPath", "drawString"}).size(), 1u)
        << "with one gradient only the title is drawn";
}

TEST_F(TextButtonTest, aNewShapeRebuildsTheOutlineAtTheNextDraw)
{
    auto* button = addButton();
    const auto outline = [&] {
        const Log calls = roundNumbers(drawCalls(button, {"drawGraphicsPath"}));
        return calls.empty() ? std::string("none") : calls.front();
    };
    const auto stroked = [&](const CRect& rect, double radius) {
        return "drawGraphicsPath(path{" + roundRect(rect, radius) + "},2,none)";
    };
    EXPECT_EQ(outline(), stroked(CRect(10.5, 10.5, 69.5, 29.5), 6.));
    // A second draw with nothing changed must give the same outline as the first.
    EXPECT_EQ(outline(), stroked(CRect(10.5, 10.5, 69.5, 29.5), 6.));
    button->setRoundRadius(3.);
    EXPECT_EQ(outline(), stroked(CRect(10.5, 10.5, 69.5, 29.5), 3.));
    // The inset is half the frame width: 4 moves each edge in by 2, so 10 becomes 12 and 70
    // becomes 68.
    button->setFrameWidth(4.);
    EXPECT_EQ(outline(), stroked(CRect(12, 12, 68, 28), 3.));
    button->setViewRect(CRect(0, 0, 40, 20));
    EXPECT_EQ(outline(), stroked(CRect(2, 2, 38, 18), 3.));
    button->setFrameWidth(-1.);
    EXPECT_EQ(outline(), stroked(CRect(0.5, 0.5, 39.5, 19.5), 3.))
        << "a negative width is the hairline";
}

TEST_F(TextButtonTest, theIconFollowsTheLookAndFallsBackToTheOther)
{
    auto normal = plainBitmap("normal", 4, 4);
    auto lit = plainBitmap("lit", 4, 4);
    auto disabled = plainBitmap("disabled", 4, 4);
    auto* button = addButton();
    const auto iconDrawn = [&] {
        const Log calls = drawCalls(button, {"drawBitmap"});
        // Cuts the bitmap's name out of the entry: it starts after the 11 characters of
        // "drawBitmap(" and runs up to the '@'.
        return calls.empty() ? std::string("none") : calls.front().substr(11, calls.front().find('@') - 11);
    };
    EXPECT_EQ(iconDrawn(), "none");
    button->setIconHighlighted(lit);
    EXPECT_EQ(iconDrawn(), "lit") << "off, without its own icon";
    button->setIcon(normal);
    EXPECT_EQ(iconDrawn(), "normal");
    button->setValue(1.f);
    EXPECT_EQ(iconDrawn(), "lit");
    button->setIconHighlighted(nullptr);
    EXPECT_EQ(iconDrawn(), "normal") << "on, without its own icon";
    button->setDisabledBackground(disabled);
    EXPECT_EQ(iconDrawn(), "normal") << "still enabled";
    // With the mouse disabled the disabled picture wins, although the value is 1 and an icon is
    // set.
    button->setMouseEnabled(false);
    EXPECT_EQ(iconDrawn(), "disabled");
}

TEST_F(TextButtonTest, sizeFocusAndCopy)
{
    auto* button = addButton(CTextButton::kKickStyle, "four");
    EXPECT_TRUE(button->sizeToContent());
    // The 24 is the title itself, four characters of 6. The left edge and the height are kept, so
    // the view now ends at x = 62.
    EXPECT_EQ(button->getViewRect(), CRect(10, 10, 10 + 7 * 4 + 24, 30));
    button->setTitle("");
    // An empty title leaves the size alone, which is why the focus rectangles below still end at
    // 62.
    EXPECT_FALSE(button->sizeToContent());
    EXPECT_EQ(button->clone(), nullptr);
    EXPECT_FALSE(button->focusDrawnOnTop());
    bool answer = false;
    std::string ring = roundRect(CRect(8, 8, 64, 32), 6.);
    // The ring is the view grown by 2 on each side. Recorded alone its text ends in " finish", but
    // in the button's path a second rectangle follows, so that ending is swapped for " close "
    // before the two texts are joined.
    ring.replace(ring.rfind(" finish"), 7, " close ");
    EXPECT_EQ(roundNumbers(focusPathOf(*button, &answer)), ring + roundRect(CRect(10, 10, 62, 30), 6.))
        << "the grown ring, closed, then the view";
    EXPECT_TRUE(answer);
    button->setWantsFocus(false);
    EXPECT_NE(focusPathOf(*button), "none") << "the ring is given whether or not it wants focus";
}

} // namespace
} // namespace LYRGUI::TestPlatform
