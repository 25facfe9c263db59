#pragma once
// Dravik's curve: the LFO waveform as a filled area whose height follows Depth; a drag
// edits Depth.
#include "framework/editor/basecurvecontroller.h"

namespace Corvane::Lyr::Dravik {

class CurveController : public BaseCurveController {
public:
    CurveController(LYRGUI::IController* parent, LYR3::Controller::ParameterContainer& parameters,
                    const LYR3::ComponentHandler& componentHandler);

protected:
    void configureCurveView(CurveView& view) override;
    void onParameterChanged(const LYR3::Controller::Parameter& parameter) override;
    void updateCurves() override;

private:
    LYR3::Controller::Parameter* depth;
    LYR3::Controller::Parameter* waveform;
};

} // namespace Corvane::Lyr::Dravik
