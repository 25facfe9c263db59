#include "source/wexmoor/wexmoorcontroller.h"

#include "framework/controller/programdatalistener.h"
#include "framework/dsp/temposyncspeed.h"
#include "framework/messages/messageids.h"
#include "source/wexmoor/wexmoorparameterids.h"

namespace Corvane::Lyr::Wexmoor {

namespace {

using LYR3::Controller::Parameter;

constexpr double kMaxSpeedHz = 10.0;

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
    Parameter p;
    p.setId(d.id).setTitle(d.title);
    if (*d.shortTitle)
        p.setShortTitle(d.shortTitle);
    if (*d.units)
        p.setUnits(d.units);
    if (d.id == kBypassId)
        p.setFlagBit16(true);
    p.setFlagBit0(true);
    p.setDefaultNormalizedValue(d.defaultValue);
    switch (d.shape) {
    case Shape::Waveform: p.makeStringList({"Sinus", "Square", "Saw pos.", "Saw neg.", "Triangle"}); break;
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

Controller::~Controller()
{
    // Editors may keep the container a little longer; no parameter may call a dead listener.
    waveformGroup_.detach();
    if (syncListener_ && parameters())
        if (Parameter* sync = parameters()->parameterById(kSyncId))
            sync->removeListener(syncListener_.get());
}

bool Controller::initParameters(const std::shared_ptr<LYR3::Controller::ParameterContainer>& container)
{
    for (const Description& d : kDescriptions) {
        Parameter p = describe(d);
        if (d.id == kSyncId) {
            // Ahead of the container's own listener: Speed is rebuilt before the host hears
            // of the Sync edit.
            syncListener_ = LYR3::Controller::ParameterListener::bind(
                [this](const Parameter& sync) { updateSpeedParameter(sync.normalizedValue()); });
            p.addListener(syncListener_.get());
        }
        container->addParameter(std::move(p));
    }

    static constexpr const char* kButtonTitles[5] = {"UI Waveform Sinus", "UI Waveform Square",
                                                     "UI Waveform Saw pos.", "UI Waveform Saw neg.",
                                                     "UI Waveform Triangle"};
    uiParameters_ = std::make_shared<std::vector<Parameter>>();
    uiParameters_->reserve(5); // the group keeps pointers to the buttons
    std::vector<Parameter*> members;
    for (int i = 0; i < 5; ++i) {
        Parameter& b = uiParameters_->emplace_back();
        b.setId(kWaveformButtonIds[i]).setTitle(kButtonTitles[i]);
        b.setFlagBit0(true);
        b.makeOnOff("off", "on");
        members.push_back(&b);
    }
    waveformGroup_.setup(container->parameterById(kWaveformId), std::move(members));
    return true;
}

std::optional<LYR3::ParamID> Controller::parameterForControlTag(int32_t tag)
{
    if (tag >= int32_t(kFirstWaveformButtonId) && tag <= int32_t(kLastWaveformButtonId))
        return kWaveformId;
    return std::nullopt;
}

void Controller::updateSpeedParameter(double s)
{
    updateSyncedSpeedForm(*parameters(), kSpeedId, s, kMaxSpeedHz, componentHandler());
}

void Controller::onChannelCount(const LYR3::Message& message)
{
    const std::optional<uint32_t> count = message.getUInt32(LYR3::MessageIds::kChannelCount);
    if (!count)
        return;
    Parameter* monoStereo = parameters()->parameterById(kMonoStereoId);
    if (!monoStereo)
        return;
    // Only a stereo kernel offsets its second channel; elsewhere the switch means nothing.
    const bool stereo = *count == 2;
    monoStereo->setFlagBit1(!stereo);
    if (!stereo)
        monoStereo->setNormalizedValue(0.0);
}

bool Controller::onInitialize()
{
    waveformGroup_.attach();
    registerLegacyProgramListDataMessageListener(messaging(), parameters(), componentHandler());
    addMessageListener(LYR3::MessageIds::kChannelCount, [this](const LYR3::Message& m) { onChannelCount(m); });
    return true;
}

bool Controller::onTerminate()
{
    waveformGroup_.detach();
    return true;
}

bool Controller::loadComponentState(LYR3::IO::IBStreamWrapper& stream, LYR3::IAttributeStore*)
{
    // Id order, so Sync reshapes Speed before Speed's own value is set.
    return loadProgramComponentState(stream, kChunkId, kBypassId, kProgramValueCount);
}

} // namespace Corvane::Lyr::Wexmoor
