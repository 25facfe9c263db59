#include "source/wexmoor/wexmoorcontroller.h"

#include "framework/controller/parameterdescription.h"
#include "framework/controller/lfo/lfowaveformbuttons.h"
#include "source/wexmoor/wexmoorparameterids.h"

namespace Corvane::Lyr::Wexmoor {

namespace {

using LYR3::Controller::Parameter;

enum class Shape { Range, Percent, Waveform, OnOff, MonoStereo };

struct Description {
    uint32_t id;
    const char* title;
    const char* shortTitle;
    const char* units;
    Shape shape;
    double defaultValue;
};

// In the host's index order, which is not the id order.
constexpr Description kDescriptions[kParameterCount] = {
    {kWaveformId, "Waveform", "Waveform", "", Shape::Waveform, 0.5},
    {kPitchId, "Pitch", "Pitch", "Hz", Shape::Range, 0.5},
    {kDepthId, "Depth", "Depth", "%", Shape::Percent, 0.5},
    {kSyncId, "Sync", "Sync", "", Shape::OnOff, 0.0},
    {kSpeedId, "Speed", "Speed", "Hz", Shape::Range, 0.5},
    {kInputLevelId, "Input Level", "InLevel", "%", Shape::Percent, 0.5},
    {kOutputId, "Output", "Out", "%", Shape::Percent, 0.5},
    {kMixId, "Mix", "Mix", "%", Shape::Percent, 0.5},
    {kEnableLfoId, "EnableLFO", "EnableLFO", "", Shape::OnOff, 0.0},
    {kMonoStereoId, "MonoStereo", "MonoStereo", "", Shape::MonoStereo, 0.0},
    {kBypassId, "Bypass", "", "", Shape::OnOff, 0.0},
};

Parameter describe(const Description& d)
{
    Parameter p = LYR3::Controller::makeDescribedParameter(d.id, d.title, d.shortTitle, d.units, d.defaultValue,
                                                           LYR3::Controller::roleOf(d.id, kBypassId));
    switch (d.shape) {
    case Shape::Waveform: makeLfoWaveformList(p); break;
    case Shape::Percent: p.makeRange(0, 100, 0); break;
    case Shape::OnOff: p.makeOnOff("off", "on"); break;
    case Shape::MonoStereo: p.makeOnOff("Mono", "Stereo"); break;
    case Shape::Range:
        // Speed carries 1 decimal until Sync first changes, then 2 in its free form.
        if (d.id == kPitchId)
            p.makeRange(1, 5000, 0);
        else
            p.makeRange(0.01, kMaxSpeedHz, 1);
        break;
    }
    return p;
}

} // namespace

bool Controller::initParameters(const std::shared_ptr<LYR3::Controller::ParameterContainer>& container)
{
    for (const Description& d : kDescriptions) {
        Parameter p = describe(d);
        if (d.id == kSyncId)
            attachSyncListener(p, container);
        container->addParameter(std::move(p));
    }
    setupWaveformButtons(container);
    return true;
}

bool Controller::loadComponentState(LYR3::IO::IBStreamWrapper& stream, LYR3::IAttributeStore*)
{
    // Id order, so Sync reshapes Speed before Speed's own value is set.
    return loadProgramComponentState(stream, kChunkId, kBypassId, kProgramValueCount);
}

} // namespace Corvane::Lyr::Wexmoor
