#pragma once
// A label of several lines: the text is split at line feeds and each line is
// clipped, shortened at its tail or wrapped at word boundaries to the width. The
// block can be centred vertically, and the view's height can follow the text.
#include <cstdint>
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

    // Empty until the text is laid out (at the next draw, or at once for auto height).
    // Only the lines that can show within the view's height are kept.
    const Lines& getLines() const { return lines; }

private:
    // Measures through the context's device when one is given. With the part of the
    // view that is shown, only the lines near it are kept.
    void recalculateLines(CDrawContext* context, const CRect* shown = nullptr);
    void layOutLines(CDrawContext* context, bool wholeHeight);
    void wrapLine(const Utf8Text& line, CDrawContext* context, double& y);
    double measure(const Utf8Text& text, CDrawContext* context) const;
    void addLine(Utf8Text&& text, double left, double top, double right);
    void applyAutoHeight();
    void dropLines();

    bool autoHeight{false};
    bool verticalCentered{false};
    LineLayout lineLayout{LineLayout::kClip};
    Lines lines;
    // Whether the lines are laid out (and all of them measured toward the height), whether
    // there is any (kept or not), and the bottom of the last one.
    bool laidOut{false};
    bool laidOutWhole{false};
    bool anyLine{false};
    double linesBottom{0.};
    // The lines kept lie between these (before a centring shift moved them down);
    // below the limit no line can show.
    double keepTop{0.};
    double keepBottom{0.};
    double keepShift{0.};
    double bandLimit{0.};
    bool keptAll{true};
    // Set while the lines are being laid out.
    double lineHeight{0.};
    double insetY{0.};
};

} // namespace LYRGUI
