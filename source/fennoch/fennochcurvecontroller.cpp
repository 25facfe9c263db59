/*
 * Turns Sharpness and Tone into two point arrays and Feedback into a colour for the curve view. A
 * parameter change either rebuilds both arrays or, for Feedback, recolours curve 2 alone, since
 * the points do not depend on it.
 */
#include "source/fennoch/fennochcurvecontroller.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "framework/editor/curveshapes.h"
#include "source/fennoch/fennochparameters.h"

namespace Corvane::Lyr::Fennoch {

using LYR3::Controller::Parameter;

namespace {
uint8_t channel(double scale, double offset, double f)
{
    // Truncated first, then clamped: a scale of 100 and offset of 140 at f = 2 give 340, stored as
    // 255.
    return uint8_t(std::clamp(int(scale * f + offset), 0, 255));
}
} // namespace

CurveController::CurveController(LYRGUI::IController* parent, LYR3::Controller::ParameterContainer& parameters,
                                 const LYR3::ComponentHandler& componentHandler)
    : BaseCurveController(parent, componentHandler),
      sharpness(listenTo(parameters, kSharpnessId)),
      tone(listenTo(parameters, kToneId)),
      feedback(listenTo(parameters, kFeedbackId))
{
    // Sharpness is listed first for the begin and Tone first for the end of a drag.
    dragEdits = {.x = tone,
                 .y = sharpness,
                 .begin = {sharpness, tone},
                 .hostEnd = {tone, sharpness}};
}

LYRGUI::CColor CurveController::curve2ColorFor(double f)
{
    // Converting NaN or infinity to int is undefined, so such a value takes the colour of 0.
    if (!std::isfinite(f))
        f = 0.;
    return LYRGUI::CColor(channel(71., 50., f), channel(157., 50., f), channel(100., 140., f), 255);
}

void CurveController::configureCurveView(CurveView& view)
{
    view.setXTag(int32_t(kSharpnessId));
    view.setYTag(int32_t(kToneId));
    view.setStyle(CurveView::kCurve1Area | CurveView::kCurve2Line);
}

void CurveController::onParameterChanged(const Parameter& parameter)
{
    if (!hasCurvePoints())
        return;
    if (showDragValue(parameter))
        updateCurves();
    else if (&parameter == feedback)
        updateCurveColor();
}

void CurveController::updateCurveColor()
{
    curveView->setCurveColor(1, curve2ColorFor(valueOf(feedback)));
}

void CurveController::updateCurves()
{
    // A count of zero or less must stop here, before it becomes a vector size and a divisor.
    const int32_t n = curveView->getPointCount();
    if (n <= 0)
        return;
    const double s = valueOf(sharpness);
    const double t = valueOf(tone);

    // A band of one cosine period, narrower the sharper.
    std::vector<float> curve1(size_t(n), -1.f);
    // c points on each side stay at -1: n = 101 and s = 0.5 give c = 25 and a middle of 51.
    const int32_t c = std::clamp(int32_t(double(n - 1) * s * 0.5), 0, n / 2);
    const int32_t middle = n - 2 * c;
    if (middle > 0) {
        const float d = float(2. * std::numbers::pi / double(float(middle)));
        // Starts at -1 for k = 0 and peaks halfway through the middle.
        for (int32_t k = 0; k < middle; ++k)
            curve1[size_t(c + k)] = std::cos(float(k) * d - std::numbers::pi_v<float>);
    }

    // The band rippled by a rectified sine, more ripples the higher the tone.
    std::vector<float> table(static_cast<size_t>(n));
    fillSineCycle(table.data(), n);
    std::vector<float> curve2 = curve1;
    // At least one ripple: t = 0.5 asks for 9, while t = 0 is raised from 0 to 1.
    SinePhase phase(n, std::max(1.f, float(t * 18.)));
    for (float& entry : curve2) {
        // Shifting by 1 scales from the baseline, so points at -1 stay there; a peak of 1 with
        // factor 0.5 becomes 0.
        entry = (entry + 1.f) * phase.next(table) - 1.f;
        if (entry <= -1.f)
            entry = -1.f;
    }

    curveView->setCurvePoints(0, curve1.data(), n);
    curveView->setCurvePoints(1, curve2.data(), n);
}

} // namespace Corvane::Lyr::Fennoch
