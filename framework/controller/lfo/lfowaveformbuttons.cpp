#include "framework/controller/lfo/lfowaveformbuttons.h"

#include <iterator>
#include <string>
#include <vector>

#include "framework/controller/paramgrouphandler.h"
#include "framework/controller/uibuttons.h"

namespace Corvane::Lyr {

void makeLfoWaveformList(LYR3::Controller::Parameter& waveform)
{
    waveform.makeStringList(std::vector<std::string>(std::begin(kLfoWaveformNames), std::end(kLfoWaveformNames)));
}

std::shared_ptr<UiButtons> setupLfoWaveformButtons(ParamGroupHandler& group, LYR3::Controller::Parameter* waveform)
{
    std::shared_ptr<UiButtons> buttons = makeUiButtons(kLfoWaveformButtonIds, kLfoWaveformButtonTitles);
    group.setup(waveform, buttonRange(*buttons, 0, buttons->size()));
    return buttons;
}

std::optional<LYR3::ParamID> lfoWaveformForControlTag(int32_t tag, LYR3::ParamID waveformId)
{
    if (tag >= int32_t(kFirstLfoWaveformButtonId) && tag <= int32_t(kLastLfoWaveformButtonId))
        return waveformId;
    return std::nullopt;
}

} // namespace Corvane::Lyr
