/*
 * Checks how a label shortens text that is too wide, how much measuring that costs, and when
 * values or repeated text change what it shows. The shortened text is kept apart from the full one
 * and is worked out again when the size, the truncate mode or the rotation changes. Expected
 * results rest on the test font's fixed width.
 */
#include "lyrgui/lib/controls/ctextlabel.h"

#include <cstring>
#include <string>

#include "tests/controls/controltestsupport.h"

namespace LYRGUI::TestPlatform {
namespace {

using TextLabelTest = ControlTest;

// The test font draws every code point 6 units wide at size 12.
TEST_F(TextLabelTest, aTextThatNoLongerFitsIsShortenedAtTheChosenEnd)
{
    auto* label = new CTextLabel(CRect(0, 0, 100, 20), "abcdefgh");
    frame->addView(label);
    label->setTextTruncateMode(CTextLabel::kTruncateTail);
    EXPECT_TRUE(label->getTruncatedText().empty()) << "it fits";
    // Eight characters need 48 units, which fit in 100 but not in 30. Five fit in 30: three
    // letters and the two dots.
    label->setViewRect(CRect(0, 0, 30, 20));
    EXPECT_EQ(label->getTruncatedText().getString(), "abc..");
    label->setTextTruncateMode(CTextLabel::kTruncateHead);
    EXPECT_EQ(label->getTruncatedText().getString(), "..fgh");
    EXPECT_EQ(label->getText().getString(), "abcdefgh");
    const auto calls = drawCalls(label, {"drawString"});
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].rfind("drawString(..fgh,", 0), 0u);
    label->setTextRotation(90.);
    EXPECT_TRUE(label->getTruncatedText().empty()) << "rotated labels are never shortened";
}

TEST_F(TextLabelTest, multiByteTextIsShortenedByWholeCharacters)
{
    // Six characters in 13 bytes, 36 wide. Cutting by bytes could split one of them.
    auto* label = new CTextLabel(CRect(0, 0, 30, 20), "\xC3\xA4\xC3\xB6\xC3\xBC\xE2\x82\xAC\xC3\x9F\xC3\xA9");
    frame->addView(label);
    label->setTextTruncateMode(CTextLabel::kTruncateTail);
    EXPECT_EQ(label->getTruncatedText().getString(), "\xC3\xA4\xC3\xB6\xC3\xBC..");
    // The text ends in the first two bytes of a three-byte character. Only a bound on the length
    // is checked, and that drawing it works.
    auto* cut = new CTextLabel(CRect(0, 30, 30, 50), "abcdefgh\xE2\x82");
    frame->addView(cut);
    cut->setTextTruncateMode(CTextLabel::kTruncateHead);
    EXPECT_LE(cut->getTruncatedText().length(), 9u);
    drawCalls(cut);
}

TEST_F(TextLabelTest, aLongTitleIsShortenedWithAFewDozenMeasurements)
{
    std::string title;
    for (int i = 0; i < 10000; ++i)
        title += static_cast<char>('a' + i % 26);
    auto* label = new CTextLabel(CRect(0, 0, 30, 20), title.c_str());
    frame->addView(label);
    for (const int32_t mode : {CTextLabel::kTruncateHead, CTextLabel::kTruncateTail}) {
        // Each candidate measured is a new platform string.
        const int before = platform().stringsCreated;
        label->setTextTruncateMode(mode);
        // Halving a range of 10000 takes about 14 steps, so 30 leaves room, while trying one
        // character at a time would need thousands.
        EXPECT_LE(platform().stringsCreated - before, 30) << mode;
    }
    EXPECT_EQ(label->getTruncatedText().getString(), "abc..");
    label->setTextTruncateMode(CTextLabel::kTruncateHead);
    // 10000 is 384 * 26 + 16, so the title ends with the 16th letter, p.
    EXPECT_EQ(label->getTruncatedText().getString(), "..nop");
}

TEST_F(TextLabelTest, theSameTextAgainDoesNotRedrawAndValuesBecomeText)
{
    auto* label = new CTextLabel(CRect(0, 0, 100, 20), "same");
    frame->addView(label);
    // Drawing clears the dirty mark, so the check below sees only what setText() does.
    drawCalls(label);
    label->setText("same");
    EXPECT_FALSE(label->isDirty());
    label->setValueToStringFunction([](float v, char* b, CParamDisplay*) {
        if (v < 0.5f)
            return false;
        std::strcpy(b, "high");
        return true;
    });
    label->setValue(0.2f);
    label->valueChanged();
    EXPECT_EQ(label->getText().getString(), "same") << "a declined conversion keeps the text";
    label->setValue(0.7f);
    label->valueChanged();
    EXPECT_EQ(label->getText().getString(), "high");
    EXPECT_TRUE(label->sizeToContent());
    // "high" is 4 * 6 = 24 wide.
    EXPECT_EQ(label->getViewRect().getWidth(), 24.);
}

} // namespace
} // namespace LYRGUI::TestPlatform
