#pragma once
// Wexmoor's curves: the LFO waveform (flat while the LFO is off) and the carrier as a
// rectified sine, denser the higher the pitch and shaped by the LFO, both scaled by
// Depth; a drag edits Pitch (x) and Depth (y).
#include "framework/editor/basecurvecontroller.h"

namespace Corvane::Lyr::Wexmoor {

class CurveController : public BaseCurveController {
public:
    CurveController(LYRGUI::IController* parent, LYR3::Controller::ParameterContainer& parameters,
                    const LYR3::ComponentHandler& componentHandler);

protected:
    void configureCurveView(CurveView& view) override;
    void onParameterChanged(const LYR3::Controller::Parameter& parameter) override;
    void updateCurves() override;

private:

    LYR3::Controller::Parameter* pitch;
    LYR3::Controller::Parameter* depth;
    LYR3::Controller::Parameter* waveform;
    LYR3::Controller::Parameter* enableLfo;
};

} // namespace Corvane::Lyr::Wexmoor
