#include "framework/controller/lfo/temposyncspeed.h"

#include <string>
#include <vector>

#include "framework/dsp/notevalues.h"

namespace Corvane::Lyr {

void updateSyncedSpeedForm(LYR3::Controller::ParameterContainer& container, LYR3::ParamID speedId, double syncValue,
                           double maxHz, const LYR3::ComponentHandler& handler)
{
    LYR3::Controller::Parameter* speed = container.parameterById(speedId);
    if (!speed)
        return;
    const double value = speed->normalizedValue();
    if (syncValue > 0.5) {
        speed->setUnits("");
        speed->makeStringList(std::vector<std::string>(std::begin(kNoteValueNames), std::end(kNoteValueNames)));
    } else {
        speed->setUnits("Hz");
        speed->setFlagBit3(false);
        speed->setStepCountValue(0);
        speed->makeRange(0.01, maxHz, 2);
    }
    // The builders moved the value to the default for a moment; listeners see both.
    speed->setNormalizedValue(value);
    handler.restartComponent(LYR3::kRestartParamValuesChanged);
}

} // namespace Corvane::Lyr
