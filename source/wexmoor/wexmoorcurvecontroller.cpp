/*
 * Turns four listened parameters into the two drawn curves and lets a drag write two of them back.
 * The constructor links the parameters and the drag, and configureCurveView gives the view its
 * tags. Later changes reach onParameterChanged, which recomputes the points only when their shape
 * depends on the parameter.
 */
#include "source/wexmoor/wexmoorcurvecontroller.h"

#include <algorithm>
#include <vector>

#include "framework/editor/curveshapes.h"
#include "source/wexmoor/wexmoorparameters.h"

namespace Corvane::Lyr::Wexmoor {

using LYR3::Controller::Parameter;

CurveController::CurveController(LYRGUI::IController* parent, LYR3::Controller::ParameterContainer& parameters,
                                 const LYR3::ComponentHandler& componentHandler)
    : BaseCurveController(parent, componentHandler),
      pitch(listenTo(parameters, kPitchId)),
      depth(listenTo(parameters, kDepthId)),
      waveform(listenTo(parameters, kWaveformId)),
      enableLfo(listenTo(parameters, kEnableLfoId))
{
    dragEdits = {.x = pitch,
                 .y = depth,
                 .scaleFollowsY = true,
                 .begin = {pitch, depth},
                 .hostEnd = {pitch, depth}};
}

void CurveController::configureCurveView(CurveView& view)
{
    view.setXTag(int32_t(kPitchId));
    view.setYTag(int32_t(kDepthId));
    view.setStyle(CurveView::kCurve1Area | CurveView::kCurve2Line | CurveView::kClosedOnCentre);
}

void CurveController::onParameterChanged(const Parameter& parameter)
{
    if (!hasCurvePoints())
        return;
    // Depth only moves y and rescales what is drawn.
    showDragValue(parameter);
    if (&parameter == pitch || &parameter == waveform || &parameter == enableLfo)
        updateCurves();
}

void CurveController::updateCurves()
{
    // Checked before n becomes a vector size, where a negative count would turn into a huge one.
    const int32_t n = curveView->getPointCount();
    if (n <= 0)
        return;
    std::vector<float> q = waveformShape(waveformIndexOf(valueOf(waveform)), n);
    std::vector<float> table(static_cast<size_t>(n));
    fillSineCycle(table.data(), n);
    std::vector<float> s;
    if (valueOf(enableLfo) > 0.5) {
        s = q;
    } else {
        // With the LFO off, the first curve is flat at 0 and the factors of 1 leave the sine
        // unshaped.
        std::fill(q.begin(), q.end(), 0.f);
        s.assign(size_t(n), 1.f);
    }
    const double plainPitch = pitch ? pitch->toPlain(pitch->normalizedValue()) : 0.;
    // Plain pitch 5000 gives 16 and 2500 gives 8; below 312.5, or without a pitch parameter, the
    // value is held at 1.
    SinePhase phase(n, std::max(1.f, float(plainPitch * 16. / 5000.)));
    for (float& entry : s)
        entry = phase.next(table) * entry;
    curveView->setCurvePoints(0, q.data(), n);
    curveView->setCurvePoints(1, s.data(), n);
}

} // namespace Corvane::Lyr::Wexmoor
