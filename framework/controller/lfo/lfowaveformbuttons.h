#pragma once
// The Waveform list of the LFO effects (Dravik, Wexmoor) and the editor's five radio
// buttons for it: the same texts, ids and titles in both. Light enough for an effect's
// parameter-id header; the controller side is in lfowaveformbuttons.cpp.
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "framework/interfaces/lyr3types.h"

namespace LYR3::Controller {
class Parameter;
}

namespace Corvane::Lyr {

class ParamGroupHandler;

inline constexpr const char* kLfoWaveformNames[5] = {"Sinus", "Square", "Saw pos.", "Saw neg.", "Triangle"};

// The buttons in Waveform's list order: 1003 is "Saw pos.", 1002 "Saw neg.".
inline constexpr LYR3::ParamID kLfoWaveformButtonIds[5] = {1000, 1001, 1003, 1002, 1004};
inline constexpr LYR3::ParamID kFirstLfoWaveformButtonId = 1000;
inline constexpr LYR3::ParamID kLastLfoWaveformButtonId = 1004;
inline constexpr const char* kLfoWaveformButtonTitles[5] = {"UI Waveform Sinus", "UI Waveform Square",
                                                            "UI Waveform Saw pos.", "UI Waveform Saw neg.",
                                                            "UI Waveform Triangle"};

// Gives a Waveform parameter its list form (value set to its default).
void makeLfoWaveformList(LYR3::Controller::Parameter& waveform);

// Makes the five UI-only buttons and sets group up with them for waveform (already in the
// container); answers the buttons.
std::shared_ptr<std::vector<LYR3::Controller::Parameter>> setupLfoWaveformButtons(ParamGroupHandler& group,
                                                                                 LYR3::Controller::Parameter* waveform);

// A control tagged with a button's id stands for Waveform (waveformId); other tags for nothing.
std::optional<LYR3::ParamID> lfoWaveformForControlTag(int32_t tag, LYR3::ParamID waveformId);

} // namespace Corvane::Lyr
