#pragma once
// A row or column of equal segments in one rounded frame. In the single modes the
// normalized value picks one segment; in the multiple mode the value is a bit set
// with one bit per segment.
#include <cstdint>
#include <utility>
#include <vector>

#include "lyrgui/lib/cbitmap.h"
#include "lyrgui/lib/ccolor.h"
#include "lyrgui/lib/cfontdesc.h"
#include "lyrgui/lib/cgradient.h"
#include "lyrgui/lib/controls/ccontrol.h"
#include "lyrgui/lib/sharedpointer.h"
#include "lyrgui/lib/textfitting.h"
#include "lyrgui/lib/utf8text.h"

namespace LYRGUI {

class CSegmentButton : public CControl {
public:
    enum Style : int32_t {
        kHorizontal = 0,
        kVertical = 1,
        kHorizontalInverse = 2,
        kVerticalInverse = 3,
    };
    enum class SelectionMode : int32_t {
        kSingle = 0,
        kSingleToggle = 1,
        kMultiple = 2,
    };

    struct Segment {
        Utf8Text title;
        SharedPointer<CBitmap> icon;
        SharedPointer<CBitmap> iconHighlighted;
        SharedPointer<CBitmap> background;
        SharedPointer<CBitmap> backgroundHighlighted;
        IconPosition iconPosition{IconPosition::Left};
        // Made by the layout, in the parent's coordinates.
        CRect rect;
        bool selected{false};
    };
    using Segments = std::vector<Segment>;

    // A float holds whole numbers exactly up to 2^24, so a bit set of more segments
    // would not survive the value.
    static constexpr std::size_t kMaxMultipleSegments = 24;

    CSegmentButton(const CRect& size, IControlListener* listener = nullptr, int32_t tag = -1);
    CSegmentButton(const CSegmentButton& other);
    ~CSegmentButton() noexcept override;

    CBaseObject* clone() const override { return new CSegmentButton(*this); }
    void draw(CDrawContext* context) override;
    void drawUpdateRect(CDrawContext* context, const CRect& updateRect) override;
    MouseEventResult onMouseDown(CPoint& where, const CButtonState& buttons) override;
    void onKeyboardEvent(KeyboardEvent& event) override;
    void setViewRect(const CRect& rect, bool invalidate = true) override;
    bool onAttached(CView* parent) override;
    void valueChanged() override;
    bool getFocusPath(CGraphicsPath& outPath) override;

    // Refused in the multiple mode once it holds kMaxMultipleSegments; -1 appends,
    // an index within the list inserts there, any other index adds nothing.
    bool addSegment(const Segment& segment, int32_t index = -1);
    bool addSegment(Segment&& segment, int32_t index = -1);
    bool canAddOneMoreSegment() const;
    void removeSegment(int32_t index);
    void removeAllSegments();
    const Segments& getSegments() const { return segments; }

    // -1 for a normalized value outside 0..1.
    int32_t getSegmentIndex(float normalized) const;
    int32_t getSelectedSegment() const;
    bool isSegmentSelected(int32_t index) const;
    // For the single modes: one edit bracket around the new value.
    void setSelectedSegment(int32_t index);
    // For the multiple mode: sets or clears the segment's bit in one edit bracket.
    void selectSegment(int32_t index, bool state);

    void setFont(CFontDesc* font);
    void setFrameColor(const CColor& color);
    void setFrameWidth(double width);
    void setGradient(CGradient* gradient);
    void setGradientHighlighted(CGradient* gradient);
    void setRoundRadius(double radius);
    void setTextAlignment(int32_t alignment);
    void setTextColor(const CColor& color);
    void setTextColorHighlighted(const CColor& color);
    void setTextMargin(double margin);
    void setTextTruncateMode(TextTruncateMode mode);
    void setStyle(int32_t style);
    void setSelectionMode(SelectionMode mode);

    CFontDesc* getFont() const { return font.get(); }
    const CColor& getFrameColor() const { return frameColor; }
    double getFrameWidth() const { return frameWidth; }
    CGradient* getGradient() const { return gradient.get(); }
    CGradient* getGradientHighlighted() const { return gradientHighlighted.get(); }
    double getRoundRadius() const { return roundRadius; }
    int32_t getTextAlignment() const { return textAlignment; }
    const CColor& getTextColor() const { return textColor; }
    const CColor& getTextColorHighlighted() const { return textColorHighlighted; }
    double getTextMargin() const { return textMargin; }
    TextTruncateMode getTextTruncateMode() const { return textTruncateMode; }
    int32_t getStyle() const { return style; }
    SelectionMode getSelectionMode() const { return selectionMode; }

private:
    bool isHorizontal() const { return style == kHorizontal || style == kHorizontalInverse; }
    bool isInverse() const { return style == kHorizontalInverse || style == kVerticalInverse; }
    // The value read as a bit set, and the bit a segment owns in it.
    uint32_t selectionBits() const;
    static uint32_t bitOf(std::size_t index);
    bool insertSegment(Segment&& segment, int32_t index);
    void segmentsChanged();
    void updateSegmentSizes();
    // The segments, in index order, whose rectangles may reach into the area along the
    // layout: all of them until a layout placed them.
    std::pair<std::size_t, std::size_t> segmentsNear(const CRect& area) const;
    void updateSelectionFromValue();
    void fitValueRangeToSegments();

    Segments segments;
    // Whether the segments' rectangles are the layout's, in slot order along the view.
    bool laidOut{false};
    SharedPointer<CGradient> gradient;
    SharedPointer<CGradient> gradientHighlighted;
    SharedPointer<CFontDesc> font;
    CColor textColor{0, 0, 0, 255};
    CColor textColorHighlighted{255, 255, 255, 255};
    CColor frameColor{0, 0, 0, 255};
    int32_t textAlignment{1};
    double textMargin{0.};
    double roundRadius{5.};
    double frameWidth{1.};
    int32_t style{kHorizontal};
    SelectionMode selectionMode{SelectionMode::kSingle};
    TextTruncateMode textTruncateMode{kTruncateNone};
    // The maximum the single modes had, given back when the multiple mode ends.
    float singleModeMax{1.f};
};

} // namespace LYRGUI
