#include "source/halvix/halvixcontroller.h"

#include "framework/controller/parameterdescription.h"
#include "framework/controller/programdatalistener.h"
#include "framework/controller/uibuttons.h"
#include "source/halvix/halvixparameters.h"

namespace Corvane::Lyr::Halvix {

namespace {

using LYR3::Controller::Parameter;

enum class Kind { Percent, Bipolar, OnOff, Waveform, Range };

struct Description {
    uint32_t id;
    const char* title;
    const char* shortTitle;
    const char* units;
    int32_t unitId;
    Kind kind;
    double defaultValue;
};

// The host's parameter order. "LFO Amount" belongs to the oscillator unit.
constexpr Description kHostParameters[] = {
    {kMixId, "Mix", "Mix", "%", LYR3::kRootUnitId, Kind::Percent, 0.5},
    {kOutputId, "Output", "Output", "%", LYR3::kRootUnitId, Kind::Percent, 0.5},
    {kAttackId, "Attack", "Attack", "%", kEnvUnitId, Kind::Percent, 0.5},
    {kDecayId, "Decay", "Decay", "%", kEnvUnitId, Kind::Percent, 0.5},
    {kLockId, "LockR>L", "LockR>L", "%", kEnvUnitId, Kind::OnOff, 0.0},
    {kLfoAmountId, "LFO Amount", "LFO Amount", "%", kOscUnitId, Kind::Percent, 0.5},
    {kOscEnvAmountId, "OSC Env Amount", "Env Amount", "%", kOscUnitId, Kind::Bipolar, 0.5},
    {kFrequencyId, "Frequency", "Frequency", "%", kOscUnitId, Kind::Percent, 0.5},
    {kRollOffId, "Roll-Off", "Roll-Off", "%", kOscUnitId, Kind::Percent, 0.5},
    {kOscWaveformId, "OSC Waveform", "Waveform", "", kOscUnitId, Kind::Waveform, 0.0},
    {kRangeId, "Range", "Range", "%", kOscUnitId, Kind::Range, 0.5},
    {kSpeedId, "Speed", "Speed", "%", kLfoUnitId, Kind::Percent, 0.5},
    {kLfoEnvAmountId, "LFO Env Amount", "Env Amount", "%", kLfoUnitId, Kind::Bipolar, 0.5},
    {kInvertStereoId, "Invert Stereo", "Invert Stereo", "%", kLfoUnitId, Kind::OnOff, 0.0},
    {kLfoWaveformId, "LFO Waveform", "Waveform", "", kLfoUnitId, Kind::Waveform, 0.0},
    {kBypassId, "Bypass", "", "", LYR3::kRootUnitId, Kind::OnOff, 0.0},
};

constexpr const char* kEditorParameterTitles[2 * kWaveformButtonCount] = {
    "UI OSCWaveform Square", "UI OSCWaveform Sinus", "UI OSCWaveform Saw", "UI OSCWaveform Triangle",
    "UI LFOWaveform Square", "UI LFOWaveform Sinus", "UI LFOWaveform Saw", "UI LFOWaveform Triangle",
};

Parameter describe(const Description& d)
{
    Parameter p = LYR3::Controller::makeDescribedParameter(d.id, d.title, d.shortTitle, d.units, d.defaultValue,
                                                           LYR3::Controller::roleOf(d.id, kBypassId));
    if (d.unitId != LYR3::kRootUnitId)
        p.setUnitId(d.unitId);
    switch (d.kind) {
    case Kind::Percent: p.makeRange(0.0, 100.0, 0); break;
    case Kind::Bipolar: p.makeRange(-100.0, 100.0, 0); break;
    case Kind::OnOff: p.makeOnOff("off", "on"); break;
    case Kind::Waveform: p.makeStringList({"Square", "Sinus", "Saw", "Triangle"}); break;
    case Kind::Range: p.makeStringList({"10", "60", "250", "1000"}); break;
    }
    return p;
}

} // namespace

bool Controller::initParameters(const std::shared_ptr<LYR3::Controller::ParameterContainer>& container)
{
    for (const Description& d : kHostParameters)
        container->addParameter(describe(d));

    editorParameters_ = makeUiButtons(kFirstOscWaveformButtonId, kEditorParameterTitles);
    oscWaveformGroup_.setup(container->parameterById(kOscWaveformId),
                            buttonRange(*editorParameters_, 0, kWaveformButtonCount));
    lfoWaveformGroup_.setup(container->parameterById(kLfoWaveformId),
                            buttonRange(*editorParameters_, kWaveformButtonCount, kWaveformButtonCount));
    return true;
}

bool Controller::registerUnits(LYR3::Controller::Unit& root)
{
    LYR3::Controller::addUnit(root, kEnvUnitId, "Env");
    LYR3::Controller::addUnit(root, kOscUnitId, "Oscillator");
    LYR3::Controller::addUnit(root, kLfoUnitId, "LFO");
    return true;
}

bool Controller::onInitialize()
{
    oscWaveformGroup_.attach();
    lfoWaveformGroup_.attach();
    registerLegacyProgramListDataMessageListener(messaging(), parameters(), componentHandler());
    return true;
}

bool Controller::onTerminate()
{
    oscWaveformGroup_.detach();
    lfoWaveformGroup_.detach();
    return true;
}

// The processor's 'HLVX' bank: ids 0 to 16 from the current program (11 and 13 name no
// parameter and are passed over), Bypass from the header's flag; else the framework
// state record from the same position. A bank whose current program is not among its
// programs is refused.
bool Controller::loadComponentState(LYR3::IO::IBStreamWrapper& stream, LYR3::IAttributeStore*)
{
    return loadProgramComponentState(stream, kChunkId, kBypassId, kStateValueCount);
}

} // namespace Corvane::Lyr::Halvix
