#include "source/wexmoor/wexmoorcontroller.h"

#include "source/wexmoor/wexmoorparameters.h"

namespace Corvane::Lyr::Wexmoor {

namespace {

using namespace LYR3::Controller;

// The top of Speed's range while free-running.
constexpr double kMaxSpeedHz = 10.0;

// In the host's index order, which is not the id order. Speed carries 1 decimal until
// Sync first changes, then 2 in its free form.
constexpr ParameterDeclaration kParameters[kParameterCount] = {
    {kWaveformId, "Waveform", "Waveform", "", 0.5, listForm(kLfoWaveformNames)},
    {kPitchId, "Pitch", "Pitch", "Hz", 0.5, rangeForm(1, 5000, 0)},
    {kDepthId, "Depth", "Depth", "%", 0.5, kPercent},
    {kSyncId, "Sync", "Sync", "", 0.0, kOffOn},
    {kSpeedId, "Speed", "Speed", "Hz", 0.5, rangeForm(0.01, kMaxSpeedHz, 1)},
    {kInputLevelId, "Input Level", "InLevel", "%", 0.5, kPercent},
    {kOutputId, "Output", "Out", "%", 0.5, kPercent},
    {kMixId, "Mix", "Mix", "%", 0.5, kPercent},
    {kEnableLfoId, "EnableLFO", "EnableLFO", "", 0.0, kOffOn},
    {kMonoStereoId, "MonoStereo", "MonoStereo", "", 0.0, kMonoStereo},
    {kBypassId, "Bypass", "", "", 0.0, kOffOn, ParameterRole::Bypass},
};

} // namespace

// State in id order, so Sync reshapes Speed before Speed's own value is set.
const LfoControllerDescription kControllerDescription{
    .parameters = kParameters, .chunkId = kChunkId, .bypassId = kBypassId, .stateValueCount = kProgramValueCount,
    .ids = {kWaveformId, kSyncId, kSpeedId, kMonoStereoId}, .maxSpeedHz = kMaxSpeedHz,
    .syncStartsBetweenStates = false};

} // namespace Corvane::Lyr::Wexmoor
