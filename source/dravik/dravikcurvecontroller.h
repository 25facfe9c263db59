#pragma once
// Dravik's curve: the LFO waveform as a filled area whose height follows Depth; a drag
// edits Depth.
#include "framework/controller/parameterlistener.h"
#include "framework/editor/basecurvecontroller.h"

namespace Corvane::Lyr::Dravik {

class CurveController : public BaseCurveController, public LYR3::Controller::ParameterListenerAdapter {
public:
    CurveController(LYRGUI::IController* parent, LYR3::Controller::ParameterContainer& parameters,
                    const LYR3::ComponentHandler& componentHandler);
    ~CurveController() override;

    // The view's gestures are the base's; the parameter listener's operations of the same
    // names would clash with them.
    using BaseCurveController::onValueChanged, BaseCurveController::onBeginEdit, BaseCurveController::onEndEdit;
    void onViewSizeChanged(LYRGUI::CView* view, const LYRGUI::CRect& oldSize) override;
    void onValueChanged(const LYR3::Controller::Parameter& parameter) override;

protected:
    void configureCurveView(CurveView& view) override;

private:
    void updateWaveform();
    void updateDepth();

    LYR3::Controller::Parameter* depth;
    LYR3::Controller::Parameter* waveform;
};

} // namespace Corvane::Lyr::Dravik
