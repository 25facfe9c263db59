#pragma once
// Brisano's step editor: a row of indicators, one per step, each at the height of its
// value. The user draws values with the mouse, moves all steps together, fills ramps,
// resets and randomizes, and edits one step from the keyboard; the view also shows the
// step being played (a tinted column), the value the filter used for a step (a line
// that fades over the following steps) and each step's random range (a gradient bar).
// It knows only step indices and values; its listener binds them to parameters.
#include <cstdint>
#include <functional>
#include <vector>

#include "lyrgui/lib/animation/animationtimer.h"
#include "lyrgui/lib/ccolor.h"
#include "lyrgui/lib/cgradient.h"
#include "lyrgui/lib/controls/ccontrol.h"
#include "lyrgui/lib/controls/icontrollistener.h"
#include "lyrgui/lib/sharedpointer.h"

namespace LYRGUI {
class CBitmap;
class CFrame;
}

namespace Corvane::Lyr::Brisano {

class StepView : public LYRGUI::CControl {
public:
    struct Step {
        float value{0.f};
        // What the processor last reported for the step; negative for nothing.
        float actualValue{-1.f};
        // Drives the actual-value line, 0..1.
        float highlightOpacity{0.f};
        // In the parent's coordinates.
        LYRGUI::CRect rect;
        uint32_t index{0};
    };

    // A fade shorter than one animation tick would end before it is drawn.
    static constexpr uint32_t kMinimumHighlightMs = LYRGUI::Animation::Detail::Timer::kPeriod;
    // Fading lines are redrawn this often: each redraw is a paint of the whole view, and a
    // line fades over a whole cycle of steps.
    static constexpr uint64_t kHighlightRedrawMs = 4 * LYRGUI::Animation::Detail::Timer::kPeriod;
    // Fade of the first playing-step change, per active step (plus one).
    static constexpr uint64_t kFirstStepIntervalMs = 100;

    StepView(const LYRGUI::CRect& size, LYRGUI::IControlListener* listener, int32_t tag,
             LYRGUI::CBitmap* indicatorBitmap, uint32_t stepCount);
    StepView(const StepView& other);
    ~StepView() noexcept override;

    LYRGUI::CBaseObject* clone() const override { return new StepView(*this); }
    // A Control-click is this view's reset, not the control's return to its value's default.
    void dispatchEvent(LYRGUI::Event& event) override;
    void draw(LYRGUI::CDrawContext* context) override;
    void drawUpdateRect(LYRGUI::CDrawContext* context, const LYRGUI::CRect& updateRect) override;
    LYRGUI::MouseEventResult onMouseDown(LYRGUI::CPoint& where, const LYRGUI::CButtonState& buttons) override;
    LYRGUI::MouseEventResult onMouseUp(LYRGUI::CPoint& where, const LYRGUI::CButtonState& buttons) override;
    LYRGUI::MouseEventResult onMouseMoved(LYRGUI::CPoint& where, const LYRGUI::CButtonState& buttons) override;
    LYRGUI::MouseEventResult onMouseCancel() override;
    void onKeyboardEvent(LYRGUI::KeyboardEvent& event) override;
    void onFocusLost() override;
    void setViewRect(const LYRGUI::CRect& rect, bool invalidate = true) override;

    float getStepValue(uint32_t index) const;
    void setStepValue(uint32_t index, float value);
    void setStepActualValue(uint32_t index, float value);
    // Negative: no step plays.
    void setPlayingStep(int32_t index);
    void setActiveStepCount(uint64_t count);
    void setRandomRange(double range);
    void setRandomGradient(LYRGUI::CGradient* gradient);
    void setPlayingColumnColor(const LYRGUI::CColor& color) { playingColumnColor = color; }
    void setActualValueColor(const LYRGUI::CColor& color) { actualValueColor = color; }
    void setFocusColor(const LYRGUI::CColor& color) { focusColor = color; }

    // Each runs inside one edit bracket.
    void randomizeSteps(bool slightly);
    // Where randomize draws its 32-bit numbers; by default a generator seeded once per
    // view from the system. Tests give their own for repeatable steps.
    using RandomSource = std::function<uint32_t()>;
    void setRandomSource(RandomSource source);
    void resetSteps();
    void fillStepsLinear(bool rising);

    // Where the view reads the time in milliseconds; by default its frame's clock. Tests
    // give one that moves in steps of its own.
    using Clock = std::function<uint64_t()>;
    void setClock(Clock source);

    // The first step whose rect spans the point's x (edges included), or -1.
    int32_t stepIndexAt(const LYRGUI::CPoint& where) const;
    // Moves the indicator, tells the listener and redraws the column when the clamped
    // value differs.
    void changeStepValue(Step& step, float value);

    uint32_t getStepCount() const { return uint32_t(steps.size()); }
    const Step& getStep(uint32_t index) const { return steps.at(index); }
    int32_t getPlayingStep() const { return playingStep; }
    int32_t getFocusStep() const { return focusStep; }
    uint64_t getActiveStepCount() const { return activeStepCount; }
    double getRandomRange() const { return randomRange; }
    LYRGUI::CGradient* getRandomGradient() const { return randomGradient.get(); }
    int32_t getIndicatorWidth() const { return indicatorWidth; }
    int32_t getIndicatorHeight() const { return indicatorHeight; }

private:
    bool checkIndex(uint32_t index) const;
    void layoutSteps();
    void invalidStepColumn(const Step& step);
    void invalidStepColumn(int32_t index);
    void startStepOpacityAnimation(uint32_t index);
    // Sets every step's highlight opacity from the clock; redraws the view when a drawn
    // line changed.
    void updateHighlights();
    uint64_t readClock(const LYRGUI::CFrame& frame) const;
    bool hasEditableSize() const;
    void endRunningEdit();

    std::vector<Step> steps;
    LYRGUI::SharedPointer<LYRGUI::CBitmap> indicatorBitmap;
    LYRGUI::SharedPointer<LYRGUI::CGradient> randomGradient;
    int32_t indicatorWidth{0};
    int32_t indicatorHeight{0};
    int32_t playingStep{0};
    int32_t focusStep{0};
    uint64_t activeStepCount{0};
    LYRGUI::CColor playingColumnColor{255, 255, 0, 50};
    LYRGUI::CColor actualValueColor{255, 255, 0, 255};
    LYRGUI::CColor focusColor{255, 0, 0, 255};
    bool shiftAllMode{false};
    float grabValue{0.f};
    double randomRange{0.};
    uint64_t lastPlayTime{0};
    std::vector<float> savedValues;
    RandomSource randomSource;
    Clock clock;
    // The fade of each step's highlight: it starts at the animation's next tick.
    struct Fade {
        uint64_t start{0};
        uint64_t duration{0};
        bool pending{false};
    };
    std::vector<Fade> fades;
    bool replacingHighlight{false};
    // The clock when the running highlight animation was made, and the milliseconds the
    // animation has measured since its first tick.
    uint64_t highlightStart{0};
    uint32_t highlightElapsed{0};
    uint64_t lastHighlightRedraw{0};
};

} // namespace Corvane::Lyr::Brisano
