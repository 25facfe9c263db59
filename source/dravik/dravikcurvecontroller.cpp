/*
 * Draws the waveform as a curve whose height follows Depth, and lets a vertical drag edit Depth. A
 * Depth change only rescales the view, while a Waveform change recomputes the points.
 */
#include "source/dravik/dravikcurvecontroller.h"

#include "framework/editor/curveshapes.h"
#include "source/dravik/dravikparameters.h"

namespace Corvane::Lyr::Dravik {

using LYR3::Controller::Parameter;

CurveController::CurveController(LYRGUI::IController* parent, LYR3::Controller::ParameterContainer& parameters,
                                 const LYR3::ComponentHandler& componentHandler)
    : BaseCurveController(parent, componentHandler),
      depth(listenTo(parameters, kDepthId)),
      waveform(listenTo(parameters, kWaveformId))
{
    // Set in the body because depth must be looked up first.
    dragEdits = {.y = depth, .scaleFollowsY = true, .begin = {depth}, .hostEnd = {depth}};
}

void CurveController::configureCurveView(CurveView& view)
{
    view.setXTag(int32_t(kDepthId));
    view.setYTag(-1);
    view.setStyle(CurveView::kCurve1Area | CurveView::kClosedOnCentre);
    // Gives the view its starting scale, as later ones come only with Depth changes.
    if (depth)
        view.setCurveScale(float(depth->normalizedValue()));
}

void CurveController::onParameterChanged(const Parameter& parameter)
{
    if (!curveView)
        return;
    if (parameter.id() == kDepthId)
        showDragValue(parameter);
    else if (parameter.id() == kWaveformId)
        updateCurves();
}

void CurveController::updateCurves()
{
    if (!curveView || !waveform)
        return;
    const int32_t n = curveView->getPointCount();
    if (n <= 0)
        return;
    // Asks for exactly n values, since setCurvePoints is told to read that many.
    const std::vector<float> shape = waveformShape(waveformIndexOf(waveform->normalizedValue()), n);
    curveView->setCurvePoints(0, shape.data(), n);
}

} // namespace Corvane::Lyr::Dravik
