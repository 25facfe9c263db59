#include "source/wexmoor/wexmoorcurvecontroller.h"

#include <algorithm>
#include <vector>

#include "framework/editor/curveshapes.h"
#include "source/wexmoor/wexmoorparameters.h"

namespace Corvane::Lyr::Wexmoor {

using LYR3::Controller::Parameter;

namespace {
double valueOf(const Parameter* parameter) { return parameter ? parameter->normalizedValue() : 0.; }
} // namespace

CurveController::CurveController(LYRGUI::IController* parent, LYR3::Controller::ParameterContainer& parameters,
                                 const LYR3::ComponentHandler& componentHandler)
    : BaseCurveController(parent, componentHandler),
      pitch(listenTo(parameters, kPitchId, this)),
      depth(listenTo(parameters, kDepthId, this)),
      waveform(listenTo(parameters, kWaveformId, this)),
      enableLfo(listenTo(parameters, kEnableLfoId, this))
{
}

CurveController::~CurveController()
{
    if (editOpen)
        endEdits();
    stopListening(enableLfo, this);
    stopListening(waveform, this);
    stopListening(depth, this);
    stopListening(pitch, this);
}

void CurveController::configureCurveView(CurveView& view)
{
    view.setXTag(int32_t(kPitchId));
    view.setYTag(int32_t(kDepthId));
    view.setStyle(CurveView::kCurve1Area | CurveView::kCurve2Line | CurveView::kClosedOnCentre);
    view.setCurveColor(0, LYRGUI::CColor(121, 207, 240, 255));
    view.setCurveColor(1, LYRGUI::CColor(60, 140, 180, 255));
}

void CurveController::onValueChanged(LYRGUI::CControl* control)
{
    if (!isOwnView(control))
        return DelegationController::onValueChanged(control);
    const float x = curveView->getXValue();
    const float y = curveView->getYValue();
    setParameterValue(pitch, x);
    setParameterValue(depth, y);
    hostPerformEdit(pitch);
    hostPerformEdit(depth);
}

void CurveController::onBeginEdit(LYRGUI::CControl* control)
{
    if (!isOwnView(control))
        return DelegationController::onBeginEdit(control);
    if (editOpen)
        return;
    editOpen = true;
    hostBeginEdit(pitch);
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
    hostEndEdit(pitch);
    hostEndEdit(depth);
}

void CurveController::onViewSizeChanged(LYRGUI::CView* view, const LYRGUI::CRect&)
{
    if (view != curveView)
        return;
    curveView->setXValue(float(valueOf(pitch)));
    curveView->setYValue(float(valueOf(depth)));
    curveView->setCurveScale(float(valueOf(depth)));
    updateCurves();
}

void CurveController::onValueChanged(const Parameter& parameter)
{
    if (!curveView || curveView->getPointCount() <= 0)
        return;
    if (&parameter == pitch) {
        curveView->setXValue(float(valueOf(pitch)));
        updateCurves();
    } else if (&parameter == depth) {
        curveView->setYValue(float(valueOf(depth)));
        curveView->setCurveScale(float(valueOf(depth)));
    } else if (&parameter == waveform || &parameter == enableLfo) {
        updateCurves();
    }
}

void CurveController::updateCurves()
{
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
        std::fill(q.begin(), q.end(), 0.f);
        s.assign(size_t(n), 1.f);
    }
    const double plainPitch = pitch ? pitch->toPlain(pitch->normalizedValue()) : 0.;
    SinePhase phase(n, std::max(1.f, float(plainPitch * 16. / 5000.)));
    for (float& entry : s)
        entry = phase.next(table) * entry;
    curveView->setCurvePoints(0, q.data(), n);
    curveView->setCurvePoints(1, s.data(), n);
}

} // namespace Corvane::Lyr::Wexmoor
