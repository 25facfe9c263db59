#pragma once
// Fennoch's curve: a band whose width shrinks with Sharpness and a rippled copy whose
// ripple count grows with Tone, coloured by Feedback; a drag edits Tone (x) and
// Sharpness (y).
#include "framework/editor/basecurvecontroller.h"

namespace Corvane::Lyr::Fennoch {

class CurveController : public BaseCurveController {
public:
    CurveController(LYRGUI::IController* parent, LYR3::Controller::ParameterContainer& parameters,
                    const LYR3::ComponentHandler& componentHandler);

    // Curve 2's colour for a Feedback value: from (50, 50, 140) at 0 to (121, 207, 240) at 1.
    static LYRGUI::CColor curve2ColorFor(double feedback);

protected:
    void configureCurveView(CurveView& view) override;
    void onParameterChanged(const LYR3::Controller::Parameter& parameter) override;
    void updateCurves() override;

private:
    void updateCurveColor();

    LYR3::Controller::Parameter* sharpness;
    LYR3::Controller::Parameter* tone;
    LYR3::Controller::Parameter* feedback;
};

} // namespace Corvane::Lyr::Fennoch
