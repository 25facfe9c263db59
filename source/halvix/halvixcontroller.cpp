/*
 * Declares Halvix's host parameters as a table and ties the two waveform lists to rows of editor
 * buttons. The table feeds the controller description, from which the base class works;
 * initParameters then builds the buttons and sets up one radio group per list. The groups are
 * attached in onInitialize and detached in onTerminate, so setup has to come before both. Units
 * are registered separately, under the ids that the table's last column refers to.
 */
#include "source/halvix/halvixcontroller.h"

#include "framework/controller/uibuttons.h"
#include "source/halvix/halvixparameters.h"

namespace Corvane::Lyr::Halvix {

namespace {

using namespace LYR3::Controller;
using LYR3::kRootUnitId;

// Both Env Amounts default to 0.5, the middle of this range: -100 + 0.5 * 200 = 0.
constexpr auto kBipolar = rangeForm(-100.0, 100.0, 0);
// Shared by both waveform lists. The order has to match the button titles below, since a button
// stands for a list entry by its place in its group.
constexpr const char* kWaveformNames[] = {"Square", "Sinus", "Saw", "Triangle"};
constexpr const char* kRangeNames[] = {"10", "60", "250", "1000"};
constexpr auto kAutomatable = ParameterRole::Automatable;

// The host's parameter order. "LFO Amount" belongs to the oscillator unit.
constexpr ParameterDeclaration kHostParameters[] = {
    {kMixId, "Mix", "Mix", "%", 0.5, kPercent, kAutomatable, kRootUnitId},
    {kOutputId, "Output", "Output", "%", 0.5, kPercent, kAutomatable, kRootUnitId},
    {kAttackId, "Attack", "Attack", "%", 0.5, kPercent, kAutomatable, kEnvUnitId},
    {kDecayId, "Decay", "Decay", "%", 0.5, kPercent, kAutomatable, kEnvUnitId},
    {kLockId, "LockR>L", "LockR>L", "%", 0.0, kOffOn, kAutomatable, kEnvUnitId},
    {kLfoAmountId, "LFO Amount", "LFO Amount", "%", 0.5, kPercent, kAutomatable, kOscUnitId},
    {kOscEnvAmountId, "OSC Env Amount", "Env Amount", "%", 0.5, kBipolar, kAutomatable, kOscUnitId},
    {kFrequencyId, "Frequency", "Frequency", "%", 0.5, kPercent, kAutomatable, kOscUnitId},
    {kRollOffId, "Roll-Off", "Roll-Off", "%", 0.5, kPercent, kAutomatable, kOscUnitId},
    {kOscWaveformId, "OSC Waveform", "Waveform", "", 0.0, listForm(kWaveformNames), kAutomatable, kOscUnitId},
    {kRangeId, "Range", "Range", "%", 0.5, listForm(kRangeNames), kAutomatable, kOscUnitId},
    {kSpeedId, "Speed", "Speed", "%", 0.5, kPercent, kAutomatable, kLfoUnitId},
    {kLfoEnvAmountId, "LFO Env Amount", "Env Amount", "%", 0.5, kBipolar, kAutomatable, kLfoUnitId},
    {kInvertStereoId, "Invert Stereo", "Invert Stereo", "%", 0.0, kOffOn, kAutomatable, kLfoUnitId},
    {kLfoWaveformId, "LFO Waveform", "Waveform", "", 0.0, listForm(kWaveformNames), kAutomatable, kLfoUnitId},
    {kBypassId, "Bypass", "", "", 0.0, kOffOn, ParameterRole::Bypass, kRootUnitId},
};

// One title per button in id order, the oscillator's four before the LFO's; the ranges set up in
// initParameters rely on that split.
constexpr const char* kEditorParameterTitles[2 * kWaveformButtonCount] = {
    "UI OSCWaveform Square", "UI OSCWaveform Sinus", "UI OSCWaveform Saw", "UI OSCWaveform Triangle",
    "UI LFOWaveform Square", "UI LFOWaveform Sinus", "UI LFOWaveform Saw", "UI LFOWaveform Triangle",
};

} // namespace

// The processor's 'HLVX' bank: ids 0 to 16 from the current program (11 and 13 name no
// parameter and are passed over), Bypass from the header's flag; else the framework
// state record from the same position. A bank whose current program is not among its
// programs is refused.
const LYR3::Controller::ControllerDescription kControllerDescription{kHostParameters, kChunkId, kBypassId,
                                                                     kStateValueCount};

bool Controller::initParameters(const std::shared_ptr<LYR3::Controller::ParameterContainer>& container)
{
    // Has to run first: the parameterById calls below look up parameters that it adds to the
    // container.
    Base::initParameters(container);

    editorParameters_ = makeUiButtons(kFirstOscWaveformButtonId, kEditorParameterTitles);
    oscWaveformGroup_.setup(container->parameterById(kOscWaveformId),
                            buttonRange(*editorParameters_, 0, kWaveformButtonCount));
    // The second half of the same vector: indices 4 to 7, so "UI LFOWaveform Saw" at index 6 has
    // id 1006.
    lfoWaveformGroup_.setup(container->parameterById(kLfoWaveformId),
                            buttonRange(*editorParameters_, kWaveformButtonCount, kWaveformButtonCount));
    return true;
}

bool Controller::registerUnits(LYR3::Controller::Unit& root)
{
    // These ids must equal the ones in kHostParameters, or its rows would name a unit that does
    // not exist. Mix, Output and Bypass sit in the root and need no entry.
    LYR3::Controller::addUnit(root, kEnvUnitId, "Env");
    LYR3::Controller::addUnit(root, kOscUnitId, "Oscillator");
    LYR3::Controller::addUnit(root, kLfoUnitId, "LFO");
    return true;
}

bool Controller::onInitialize()
{
    // Both groups are attached before the base class initializes, and its result decides success.
    oscWaveformGroup_.attach();
    lfoWaveformGroup_.attach();
    return Base::onInitialize();
}

bool Controller::onTerminate()
{
    oscWaveformGroup_.detach();
    lfoWaveformGroup_.detach();
    return true;
}

} // namespace Corvane::Lyr::Halvix
