/*
 * Checks how a multi-line label breaks its text into lines, places them, and draws no more than
 * needed. In most tests a draw creates the lines, getLines() shows what that draw left, and
 * changing something they depend on empties them again, so a draw comes before any look at them.
 * The later tests deal with cost: long texts keep and lay out only lines near the part drawn, and
 * lines thinner than a device pixel are thinned out. Auto height differs, since it resizes the
 * view as soon as the text changes.
 */
#include "lyrgui/lib/controls/cmultilinetextlabel.h"

#include <cstring>

#include "tests/controls/controltestsupport.h"

namespace LYRGUI::TestPlatform {
namespace {

using Layout = CMultiLineTextLabel::LineLayout;

// Rectangles of summed metrics compare as written.
std::string rounded(const CRect& rect) { return roundNumbers(fmt(rect)); }

// The test font draws every code point 6 units wide at size 12; a line is 12 high
// (ascent 9.6, descent 2.4, no leading).
class MultiLineTextLabelTest : public ControlTest {
protected:
    // The frame keeps the label until removeView(), which the loops call so that labels do not
    // pile up.
    CMultiLineTextLabel* addLabel(const CRect& size, Layout layout, const char* text)
    {
        auto* label = new CMultiLineTextLabel(size);
        label->setLineLayout(layout);
        label->setText(text);
        frame->addView(label);
        return label;
    }
    // Lays the lines out through a draw and answers their texts.
    std::vector<std::string> layOut(CMultiLineTextLabel* label)
    {
        // The update covers the whole label, so that no line is left out for lying outside it.
        drawUpdateCalls(label, label->getViewRect());
        std::vector<std::string> texts;
        for (const auto& line : label->getLines())
            texts.push_back(line.text.getString());
        return texts;
    }
};

TEST_F(MultiLineTextLabelTest, eachLayoutGivesItsLinesTheirRectangles)
{
    auto* clip = addLabel(CRect(10, 10, 110, 70), Layout::kClip, "one\ntwo words");
    EXPECT_TRUE(clip->getLines().empty()) << "laid out at the next draw";
    EXPECT_EQ(layOut(clip), (std::vector<std::string>{"one", "two words"}));
    EXPECT_EQ(rounded(clip->getLines()[0].rect), rounded(CRect(0, 0, 18, 12))) << "as wide as its text";
    EXPECT_EQ(rounded(clip->getLines()[1].rect), rounded(CRect(0, 12, 54, 24)));

    auto* truncate = addLabel(CRect(0, 0, 30, 40), Layout::kTruncate, "abcdefghij\nab");
    truncate->setTextInset(CPoint(2, 3));
    // The inset leaves 30 - 2 * 2 = 26, room for four characters of 6: two letters and the two
    // dots.
    EXPECT_EQ(layOut(truncate), (std::vector<std::string>{"ab..", "ab"}));
    // Each rectangle is 15 high, the line's 12 plus the inset of 3, while the tops are 12 apart,
    // so neighbours overlap by 3.
    EXPECT_EQ(rounded(truncate->getLines()[0].rect), rounded(CRect(2, 3, 28, 18)));
    EXPECT_EQ(rounded(truncate->getLines()[1].rect), rounded(CRect(2, 15, 28, 30)));

    auto* centred = addLabel(CRect(0, 0, 60, 60), Layout::kWrap, "one");
    centred->setVerticalCentered(true);
    layOut(centred);
    // The one line is centred at (60 - 12) / 2 = 24 and, when wrapping, takes the full width
    // instead of that of its text.
    EXPECT_EQ(rounded(centred->getLines().at(0).rect), rounded(CRect(0, 24, 60, 36)));
}

TEST_F(MultiLineTextLabelTest, wrappingBreaksAtSpacesBehindBreakCharactersAndInsideLongWords)
{
    struct Case {
        const char* text;
        double width;
        std::vector<std::string> lines;
    };
    // A width of 45 holds seven characters, so "one two" fits and the space at the break is
    // dropped. 27 holds four, which cuts a long word into pieces of four. "path/to/" fills 48
    // exactly and still fits, with the break character kept at the end of its line. The literal
    // with \xE2 is written in two parts because a hex escape would swallow the letters c, d and e
    // after it. The last text has two bytes per character, and three characters fill 18.
    const Case cases[] = {
        {"one two three", 45, {"one two", "three"}},
        {"aa bb cc", 30, {"aa bb", "cc"}},
        {"abcdefghij", 27, {"abcd", "efgh", "ij"}},
        {"a-b", 12, {"a-", "b"}},
        {"path/to/file", 48, {"path/to/", "file"}},
        {"fits", 60, {"fits"}},
        {"one two\nthree four", 45, {"one two", "three", "four"}},
        // A cut or invalid sequence is one character of one byte.
        {"abcdefghijklmnopqrstuvwxyz\xF0", 60, {"abcdefghij", "klmnopqrst", "uvwxyz\xF0"}},
        {"abcdefghijklmnopqrstuvwxy\xE2\x82", 60, {"abcdefghij", "klmnopqrst", "uvwxy\xE2\x82"}},
        {"ab\xE2" "cdefgh", 24, {"ab\xE2" "c", "defg", "h"}},
        {"\xC3\xA4\xC3\xB6\xC3\xBC\xC3\xA4\xC3\xB6", 18, {"\xC3\xA4\xC3\xB6\xC3\xBC", "\xC3\xA4\xC3\xB6"}},
    };
    for (const Case& c : cases) {
        auto* label = addLabel(CRect(0, 0, c.width, 100), Layout::kWrap, c.text);
        EXPECT_EQ(layOut(label), c.lines) << c.text;
        double y = 0.;
        for (const auto& line : label->getLines()) {
            EXPECT_EQ(rounded(line.rect), rounded(CRect(0, y, c.width, y + 12))) << c.text;
            y += 12.;
        }
        frame->removeView(label);
    }
    // Not even one character fits, so the walk has to take at least something each time or it
    // would never reach the end.
    auto* narrow = addLabel(CRect(0, 0, 0, 100), Layout::kWrap, "ab  c");
    EXPECT_FALSE(layOut(narrow).empty()) << "no width still ends the walk";
}

TEST_F(MultiLineTextLabelTest, onlyVisibleLinesAreDrawnAndTheShadowFirst)
{
    auto* label = addLabel(CRect(10, 20, 110, 80), Layout::kClip, "l0\nl1\nl2\nl3");
    const auto strings = [&](const CRect& update) {
        return drawUpdateCalls(label, update, {"drawString"});
    };
    EXPECT_EQ(strings(label->getViewRect()).size(), 4u);
    EXPECT_EQ(roundNumbers(strings(CRect(10, 33, 110, 40))),
              (std::vector<std::string>{"drawString(l1,(0,22.2),rgba(255,255,255,255),aa,Arial/12)"}))
        << "in view coordinates";
    EXPECT_EQ(roundNumbers(strings(CRect(10, 10, 110, 20))),
              (std::vector<std::string>{"drawString(l0,(0,10.2),rgba(255,255,255,255),aa,Arial/12)"}))
        << "a touching edge counts";
    // An inset of 50 at both top and bottom is more than the height of 60, so no room is left for
    // text.
    label->setTextInset(CPoint(0, 50));
    EXPECT_TRUE(strings(label->getViewRect()).empty()) << "an inset past half the view";
    label->setTextInset(CPoint());
    label->setStyle(CParamDisplay::kShadowText);
    label->setShadowColor(CColor(1, 2, 3, 255));
    const auto calls = drawUpdateCalls(label, CRect(10, 20, 110, 25), {"drawString", "setTransform"});
    // The shadow is the same string drawn under a transform moved by 1 in both directions. The
    // transform is set back before the text itself is drawn over it, and the last call leaves the
    // context as it was.
    EXPECT_EQ(roundNumbers(calls),
              (std::vector<std::string>{"setTransformMatrix[1,0,0,1,10,20]",
                                        "setTransformMatrix[1,0,0,1,11,21]",
                                        "drawString(l0,(0,10.2),rgba(1,2,3,255),aa,Arial/12)",
                                        "setTransformMatrix[1,0,0,1,10,20]",
                                        "drawString(l0,(0,10.2),rgba(255,255,255,255),aa,Arial/12)",
                                        "setTransformMatrix[1,0,0,1,0,0]"}));
}

TEST_F(MultiLineTextLabelTest, linesAreDroppedWhenTheirInputsChange)
{
    auto* clip = addLabel(CRect(0, 0, 100, 40), Layout::kClip, "a b");
    layOut(clip);
    clip->setViewRect(CRect(0, 0, 50, 40));
    EXPECT_FALSE(clip->getLines().empty()) << "a clip layout does not depend on the width";
    // The height does matter to a clip layout, because it decides how many lines are kept.
    clip->setViewRect(CRect(0, 0, 50, 30));
    EXPECT_TRUE(clip->getLines().empty());
    // Laid out again before each further change; lines that were already empty would pass the next
    // check without proving anything.
    layOut(clip);
    clip->setText("a b");
    EXPECT_FALSE(clip->getLines().empty()) << "the same text keeps them";
    clip->setText("c");
    EXPECT_TRUE(clip->getLines().empty());
    layOut(clip);
    clip->setFontColor(CColor(1, 1, 1, 255));
    EXPECT_TRUE(clip->getLines().empty()) << "every style change";

    auto* wrap = addLabel(CRect(0, 0, 100, 40), Layout::kWrap, "a b");
    layOut(wrap);
    // The same change of width that left the clip layout alone empties this one, since wrapping
    // depends on it.
    wrap->setViewRect(CRect(0, 0, 50, 40));
    EXPECT_TRUE(wrap->getLines().empty());
    layOut(wrap);
    // Setting the layout it already has must not throw the lines away.
    wrap->setLineLayout(Layout::kWrap);
    EXPECT_FALSE(wrap->getLines().empty());
    wrap->setLineLayout(Layout::kTruncate);
    EXPECT_TRUE(wrap->getLines().empty());
    layOut(wrap);
    wrap->setVerticalCentered(true);
    EXPECT_TRUE(wrap->getLines().empty());
}

TEST_F(MultiLineTextLabelTest, autoHeightFollowsTheTextWhileAttached)
{
    // Built by hand, because addLabel() sets the text and attaches the label before auto height
    // could be switched on.
    auto* label = new CMultiLineTextLabel(CRect(5, 5, 105, 50));
    label->setAutoHeight(true);
    label->setText("a\nb");
    EXPECT_EQ(label->getViewRect().getHeight(), 45.) << "not attached: nothing follows";
    frame->addView(label);
    label->setText("a\nb\nc");
    // Three lines of 12 make 36, so the bottom moves to 5 + 36 = 41 while the top stays.
    EXPECT_EQ(rounded(label->getViewRect()), rounded(CRect(5, 5, 105, 41)));
    label->setText("");
    EXPECT_EQ(label->getViewRect(), CRect(5, 5, 105, 5)) << "an empty text gives height 0";
    label->setAutoHeight(false);
    label->setTextInset(CPoint(0, 2));
    label->setText("a");
    EXPECT_EQ(label->getViewRect().getHeight(), 0.);
    // Switching auto height on again measures at once, without waiting for a new text or a draw.
    label->setAutoHeight(true);
    EXPECT_EQ(rounded(label->getViewRect()), rounded(CRect(5, 5, 105, 5 + 2 + 2 + 12 + 2)))
        << "the inset above, and below twice";
}

TEST_F(MultiLineTextLabelTest, aLongTextKeepsOnlyTheLinesItsHeightShows)
{
    std::string text;
    // Each line is its own index, so a drawn text tells which line it was.
    for (int i = 0; i < 1000; ++i)
        text += (i ? "\n" : "") + std::to_string(i);
    for (Layout layout : {Layout::kClip, Layout::kTruncate, Layout::kWrap}) {
        auto* label = addLabel(CRect(0, 0, 100, 30), layout, text.c_str());
        EXPECT_EQ(drawUpdateCalls(label, label->getViewRect(), {"drawString"}).size(), 3u);
        EXPECT_EQ(layOut(label), (std::vector<std::string>{"0", "1", "2"}))
            << "tops 0, 12 and 24 lie within 30";
        frame->removeView(label);
    }

    // Auto height needs every line, and the draw of a part meets only its lines.
    auto* tall = addLabel(CRect(0, 0, 100, 30), Layout::kClip, text.c_str());
    tall->setAutoHeight(true);
    EXPECT_EQ(rounded(tall->getViewRect()), rounded(CRect(0, 0, 100, 12000)));
    EXPECT_EQ(roundNumbers(drawUpdateCalls(tall, CRect(0, 100, 100, 110), {"drawString"})),
              (std::vector<std::string>{"drawString(8,(0,106.2),rgba(255,255,255,255),aa,Arial/12)",
                                        "drawString(9,(0,118.2),rgba(255,255,255,255),aa,Arial/12)"}));
    tall->setVerticalCentered(true);
    tall->setViewRect(CRect(0, 0, 100, 12100));
    layOut(tall);
    EXPECT_EQ(rounded(tall->getLines().front().rect), rounded(CRect(0, 50, 6, 62))) << "centred as a whole";
    EXPECT_LT(tall->getLines().size(), 200u) << "only those near the part drawn";
}

TEST_F(MultiLineTextLabelTest, aScrolledLabelLaysOutAsManyLinesAStepWhateverTheTextsLength)
{
    struct Case {
        Layout layout;
        bool centred;
    };
    for (const Case& c : {Case{Layout::kClip, false}, Case{Layout::kWrap, false}, Case{Layout::kWrap, true},
                          Case{Layout::kTruncate, true}}) {
        SCOPED_TRACE("layout " + std::to_string(static_cast<int>(c.layout)) + (c.centred ? " centred" : ""));
        // Every measure makes a string: what the steps make counts the lines laid out.
        int made[2] = {0, 0};
        // The same steps run over 2000 and then 8000 source lines, and only the strings made
        // during the steps are compared.
        for (int size = 0; size < 2; ++size) {
            const int sourceLines = size ? 8000 : 2000;
            std::string text;
            for (int i = 0; i < sourceLines; ++i)
                text += (i ? "\n" : "") + std::string("abcd efgh");
            // "abcd efgh" wraps into two lines in 40.
            const double height = sourceLines * (c.layout == Layout::kWrap ? 24. : 12.) + 100.;
            auto* label = addLabel(CRect(0, 0, 40, height), c.layout, text.c_str());
            label->setVerticalCentered(c.centred);
            // A surface as tall as the label, as a scroll view's content draws into.
            auto device = platform().makeDeviceContext();
            auto context = adoptNew<CDrawContext>(device, CRect(0, 0, 40, height), 1.);
            // The first look a third of the way down lays out the text up to there, once.
            const double start = std::floor(height / 3.);
            label->drawUpdateRect(context, CRect(0, start, 40, start + 100));
            // Read after the first draw, whose cost does grow with the text and must not count.
            const int before = platform().stringsCreated;
            for (int step = 0; step < 50; ++step) {
                // Steps of one size from a third of the way down, past what is kept.
                const double top = start + step * 150.;
                device->clearCalls();
                label->drawUpdateRect(context, CRect(0, top, 40, top + 100));
                // Steps that drew nothing would cost nothing and make the comparison worthless.
                EXPECT_FALSE(device->callsStartingWith("drawString").empty());
            }
            made[size] = platform().stringsCreated - before;
            frame->removeView(label);
        }
        // Work in proportion to the text would make the second count about four times the first;
        // half as much again is allowed.
        EXPECT_LE(made[1], made[0] * 3 / 2) << made[0] << " for a quarter of the text";
    }
}

TEST_F(MultiLineTextLabelTest, linesThinnerThanADevicePixelAreDrawnOncePerPixel)
{
    std::string text;
    for (int i = 0; i < 20000; ++i)
        text += (i ? "\n" : "") + std::to_string(i);
    for (Layout layout : {Layout::kClip, Layout::kWrap}) {
        auto* label = addLabel(CRect(0, 0, 100, 50), layout, text.c_str());
        // Lines 0.001 high: 20 to a pixel.
        label->setFont(adoptNew<CFontDesc>("Arial", 0.001));
        const auto strings = drawUpdateCalls(label, label->getViewRect(), {"drawString"});
        // 20,000 lines of 0.001 are 20 high. One string more than the 20 pixels is allowed for
        // rounding at an edge.
        EXPECT_LE(strings.size(), 21u) << "the 20 pixels the lines cover";
        EXPECT_GE(strings.size(), 20u);
        ASSERT_FALSE(strings.empty());
        EXPECT_EQ(strings.front().rfind("drawString(0,", 0), 0u);
        EXPECT_LE(label->getLines().size(), 20000u);
        frame->removeView(label);
    }
}

TEST_F(MultiLineTextLabelTest, itNeverShortensAsAWholeAndCopiesAsAOneLineLabel)
{
    auto* label = addLabel(CRect(0, 0, 30, 40), Layout::kWrap, "abcdefghij");
    // The request is ignored: the mode stays at none, so there is neither a shortened text nor a
    // size to fit.
    label->setTextTruncateMode(CTextLabel::kTruncateTail);
    EXPECT_EQ(label->getTextTruncateMode(), CTextLabel::kTruncateNone);
    EXPECT_TRUE(label->getTruncatedText().empty());
    EXPECT_FALSE(label->sizeToContent());
    // clone() hands over a reference, which adopt() takes without adding another.
    auto copy = SharedPointer<CBaseObject>::adopt(label->clone());
    auto* single = dynamic_cast<CTextLabel*>(copy.get());
    ASSERT_NE(single, nullptr);
    // The copy is a plain CTextLabel: it keeps the text but none of the line layout.
    EXPECT_EQ(dynamic_cast<CMultiLineTextLabel*>(copy.get()), nullptr);
    EXPECT_EQ(single->getText().getString(), "abcdefghij");

    // The function writes into the buffer it is given and returns true to say that it did. The
    // value 0.7 lies above 0.5 and picks the text with two lines.
    label->setValueToStringFunction([](float v, char* b, CParamDisplay*) {
        std::strcpy(b, v > 0.5f ? "high\nvalue" : "low");
        return true;
    });
    label->setValue(0.7f);
    EXPECT_EQ(label->getText().getString(), "high\nvalue") << "a set value becomes the text";
}

} // namespace
} // namespace LYRGUI::TestPlatform
