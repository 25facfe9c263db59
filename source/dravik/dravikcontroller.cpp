#include "source/dravik/dravikcontroller.h"

#include "source/dravik/dravikeffect.h"
#include "source/dravik/dravikparameters.h"

namespace Corvane::Lyr::Dravik {

namespace {

using namespace LYR3::Controller;

// The top of Speed's range while free-running.
constexpr double kMaxSpeedHz = 50.0;

// In id order. UseFixedSquareWave is fixed by the state it came from; no host may
// automate it.
constexpr ParameterDeclaration kParameters[kParameterCount] = {
    {kWaveformId, "Waveform", "Waveform", "", kDefaults[kWaveformId], listForm(kLfoWaveformNames)},
    {kDepthId, "Depth", "Depth", "%", kDefaults[kDepthId], kPercent},
    {kSyncId, "Sync", "Sync", "", kDefaults[kSyncId], kOffOn},
    {kSpeedId, "Speed", "Speed", "Hz", kDefaults[kSpeedId], rangeForm(0.01, kMaxSpeedHz, 2)},
    {kInputLevelId, "Input Level", "In", "%", kDefaults[kInputLevelId], kPercent},
    {kOutputLevelId, "Output Level", "Out", "%", kDefaults[kOutputLevelId], kPercent},
    {kMixId, "Mix", "Mix", "%", kDefaults[kMixId], kPercent},
    {kMonoStereoId, "MonoStereo", "MonoStereo", "", kDefaults[kMonoStereoId], kMonoStereo},
    {kUseFixedSquareWaveId, "UseFixedSquareWave", "", "", kDefaults[kUseFixedSquareWaveId],
     onOffForm("NO", "YES"), ParameterRole::ReadOnly},
    {kBypassId, "Bypass", "", "", kDefaults[kBypassId], kOffOn, ParameterRole::Bypass},
};

} // namespace

// State: ids 0 to 9 from the current program (ids the container lacks are passed over),
// Bypass from the header's flag. Unlike the processor, no special value for
// UseFixedSquareWave: it keeps its value unless the program holds one.
const LfoControllerDescription kControllerDescription{
    .parameters = kParameters, .chunkId = kChunkId, .bypassId = kBypassId, .stateValueCount = kParameterCount,
    .ids = {kWaveformId, kSyncId, kSpeedId, kMonoStereoId}, .maxSpeedHz = kMaxSpeedHz,
    .syncStartsBetweenStates = true};

} // namespace Corvane::Lyr::Dravik
