#include "source/dravik/dravikcontroller.h"

#include "framework/controller/parameterdescription.h"
#include "framework/controller/lfo/lfowaveformbuttons.h"
#include "source/dravik/dravikeffect.h"
#include "source/dravik/dravikparameterids.h"

namespace Corvane::Lyr::Dravik {

namespace {

using LYR3::Controller::Parameter;
using LYR3::Controller::ParameterRole;

struct Description {
    uint32_t id;
    const char* title;
    const char* shortTitle;
    const char* units;
};

constexpr Description kDescriptions[kParameterCount] = {
    {kWaveformId, "Waveform", "Waveform", ""},
    {kDepthId, "Depth", "Depth", "%"},
    {kSyncId, "Sync", "Sync", ""},
    {kSpeedId, "Speed", "Speed", "Hz"},
    {kInputLevelId, "Input Level", "In", "%"},
    {kOutputLevelId, "Output Level", "Out", "%"},
    {kMixId, "Mix", "Mix", "%"},
    {kMonoStereoId, "MonoStereo", "MonoStereo", ""},
    {kUseFixedSquareWaveId, "UseFixedSquareWave", "", ""},
    {kBypassId, "Bypass", "", ""},
};

// UseFixedSquareWave is fixed by the state it came from; no host may automate it.
ParameterRole roleOfId(uint32_t id)
{
    return id == kUseFixedSquareWaveId ? ParameterRole::ReadOnly : LYR3::Controller::roleOf(id, kBypassId);
}

} // namespace

bool Controller::initParameters(const std::shared_ptr<LYR3::Controller::ParameterContainer>& container)
{
    for (uint32_t id = 0; id < kParameterCount; ++id) {
        const Description& d = kDescriptions[id];
        Parameter p =
            LYR3::Controller::makeDescribedParameter(d.id, d.title, d.shortTitle, d.units, kDefaults[id], roleOfId(id));
        switch (id) {
        case kWaveformId: makeLfoWaveformList(p); break;
        case kSpeedId: p.makeRange(0.01, kMaxSpeedHz, 2); break;
        case kSyncId: p.makeOnOff("off", "on"); break;
        case kMonoStereoId: p.makeOnOff("Mono", "Stereo"); break;
        case kUseFixedSquareWaveId: p.makeOnOff("NO", "YES"); break;
        case kBypassId: p.makeOnOff("off", "on"); break;
        default: p.makeRange(0, 100, 0); break;
        }
        if (id == kSyncId) {
            // Between its two states, so whatever first sets Sync counts as a change and
            // gives Speed its form.
            p.setNormalizedValue(0.5);
            attachSyncListener(p, container);
        }
        container->addParameter(std::move(p));
    }
    setupWaveformButtons(container);
    return true;
}

// Ids 0 to 9 from the current program (ids the container lacks are passed over), Bypass
// from the header's flag; else the framework state record. Unlike the processor, no
// special value for UseFixedSquareWave: it keeps its value unless the program holds one.
bool Controller::loadComponentState(LYR3::IO::IBStreamWrapper& stream, LYR3::IAttributeStore*)
{
    return loadProgramComponentState(stream, kChunkId, kBypassId, kParameterCount);
}

} // namespace Corvane::Lyr::Dravik
