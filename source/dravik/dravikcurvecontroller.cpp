#include "source/dravik/dravikcurvecontroller.h"

#include "framework/editor/curveshapes.h"
#include "source/dravik/dravikparameters.h"

namespace Corvane::Lyr::Dravik {

using LYR3::Controller::Parameter;

CurveController::CurveController(LYRGUI::IController* parent, LYR3::Controller::ParameterContainer& parameters,
                                 const LYR3::ComponentHandler& componentHandler)
    : BaseCurveController(parent, componentHandler),
      depth(listenTo(parameters, kDepthId, this)),
      waveform(listenTo(parameters, kWaveformId, this))
{
}

CurveController::~CurveController()
{
    if (editOpen)
        endEdits();
    stopListening(waveform, this);
    stopListening(depth, this);
}

void CurveController::configureCurveView(CurveView& view)
{
    view.setXTag(int32_t(kDepthId));
    view.setYTag(-1);
    view.setStyle(CurveView::kCurve1Area | CurveView::kClosedOnCentre);
    if (depth)
        view.setCurveScale(float(depth->normalizedValue()));
}

void CurveController::onValueChanged(LYRGUI::CControl* control)
{
    if (!isOwnView(control))
        return DelegationController::onValueChanged(control);
    setParameterValue(depth, curveView->getYValue());
    hostPerformEdit(depth);
}

void CurveController::onBeginEdit(LYRGUI::CControl* control)
{
    if (!isOwnView(control))
        return DelegationController::onBeginEdit(control);
    if (editOpen)
        return;
    editOpen = true;
    hostBeginEdit(depth);
}

void CurveController::onEndEdit(LYRGUI::CControl* control)
{
    if (!isOwnView(control))
        return DelegationController::onEndEdit(control);
    if (editOpen)
        endEdits();
}

void CurveController::endEdits()
{
    editOpen = false;
    hostEndEdit(depth);
}

void CurveController::onViewSizeChanged(LYRGUI::CView* view, const LYRGUI::CRect&)
{
    if (view != curveView)
        return;
    // The view starts a drag from its own y: it follows Depth, or the first drag jumps.
    updateDepth();
    updateWaveform();
}

void CurveController::onValueChanged(const Parameter& parameter)
{
    if (!curveView)
        return;
    if (parameter.id() == kDepthId)
        updateDepth();
    else if (parameter.id() == kWaveformId)
        updateWaveform();
}

void CurveController::updateDepth()
{
    if (!curveView || !depth)
        return;
    curveView->setCurveScale(float(depth->normalizedValue()));
    curveView->setYValue(float(depth->normalizedValue()));
}

void CurveController::updateWaveform()
{
    if (!curveView || !waveform)
        return;
    const int32_t n = curveView->getPointCount();
    if (n <= 0)
        return;
    const std::vector<float> shape = waveformShape(waveformIndexOf(waveform->normalizedValue()), n);
    curveView->setCurvePoints(0, shape.data(), n);
}

} // namespace Corvane::Lyr::Dravik
