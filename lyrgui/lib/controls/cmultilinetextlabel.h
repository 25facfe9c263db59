#pragma once
// A label of several lines: the text is split at line feeds and each line is
// clipped, shortened at its tail or wrapped at word boundaries to the width. The
// block can be centred vertically, and the view's height can follow the text.
#include <cstddef>
#include <cstdint>
#include <deque>
#include <limits>
#include <utility>
#include <vector>

#include "lyrgui/lib/controls/ctextlabel.h"

namespace LYRGUI {

class CMultiLineTextLabel : public CTextLabel {
public:
    enum class LineLayout : int32_t {
        kClip = 0,
        kTruncate = 1,
        kWrap = 2,
    };
    struct Line {
        // In view coordinates.
        CRect rect;
        Utf8Text text;
    };
    using Lines = std::vector<Line>;

    explicit CMultiLineTextLabel(const CRect& size);
    ~CMultiLineTextLabel() noexcept override;

    // A copy is a one-line label with the same settings and text (the inherited
    // clone).
    void drawUpdateRect(CDrawContext* context, const CRect& updateRect) override;
    void setViewRect(const CRect& rect, bool invalidate = true) override;
    bool sizeToContent() override { return false; }
    void setValue(float value) override;
    void markDirty() override;
    void setText(const Utf8Text& text) override;
    // A multi-line label never shortens its text as a whole: any mode becomes none.
    void setTextTruncateMode(int32_t mode) override;

    void setLineLayout(LineLayout layout);
    LineLayout getLineLayout() const { return lineLayout; }
    void setAutoHeight(bool state);
    bool getAutoHeight() const { return autoHeight; }
    void setVerticalCentered(bool state);
    bool getVerticalCentered() const { return verticalCentered; }

    // Empty until the text is laid out (at the next draw that shows some of it). Only
    // the lines near the part last drawn are kept.
    const Lines& getLines() const { return lines; }

private:
    // Where an output line starts and how the layout goes on from there.
    struct LineCursor {
        std::size_t start{0};
        // Within a source line being wrapped: where the walk goes on, and the line's end.
        std::size_t walk{0};
        std::size_t lineEnd{0};
        bool wrapping{false};
        // The line's top before any centring, summed line by line.
        double y{0.};
        int64_t index{0};
    };
    // One cursor kept every this many lines: the layout reaches any line from the
    // nearest one before it.
    static constexpr int64_t kLinesPerSample = 64;
    // Lines kept at most, however small the font.
    static constexpr std::size_t kMaxKeptLines = 2048;

    // Starts the layout for the current font, width and text; false without a font
    // that can measure. Measures through the context's device when one is given.
    bool layOut(CDrawContext* context);
    // Lays out the line at the cursor and moves past it; false at the end of the text.
    // Lines that are not wanted are measured only as far as wrapping needs.
    bool stepLine(LineCursor& cursor, CDrawContext* context, Line* out) const;
    // Takes the layout as far as the line, the text's end or the first line whose top
    // lies below the limit.
    void extendLayout(int64_t line, CDrawContext* context,
                      double below = std::numeric_limits<double>::infinity());
    // A cursor at the line; false when the text has fewer lines.
    bool cursorAt(int64_t line, CDrawContext* context, LineCursor& cursor);
    // The lines whose tops may lie within the span, as a range of line numbers.
    std::pair<int64_t, int64_t> linesWithin(double top, double bottom) const;
    double centringShift() const;
    double bandLimit() const;
    // The lines of the part shown that the draw paints: one a device pixel where the
    // lines are thinner than that.
    void linesToDraw(CDrawContext* context, const CRect& visible, std::vector<const Line*>& drawn,
                     std::deque<Line>& scratch);
    void keepLinesNear(const CRect& visible, CDrawContext* context);
    double measure(const Utf8Text& text, CDrawContext* context) const;
    void applyAutoHeight();
    // The kept lines go; the layout stays.
    void dropLines();
    void dropLayout();

    bool autoHeight{false};
    bool verticalCentered{false};
    LineLayout lineLayout{LineLayout::kClip};
    Lines lines;
    // The lines kept: their first line number, and the span they cover (centred).
    int64_t keptFirst{0};
    bool keptValid{false};
    double keptTop{0.};
    double keptBottom{0.};
    // The layout as far as it went: a cursor every kLinesPerSample lines, the cursor
    // past the last line laid out, whether that is the text's end, whether there is any
    // line and the bottom of the last one.
    bool laidOut{false};
    std::vector<LineCursor> samples;
    LineCursor frontier;
    bool complete{false};
    bool anyLine{false};
    double linesBottom{0.};
    double lineHeight{0.};
    double insetY{0.};
};

} // namespace LYRGUI
