#include "source/fennoch/fennochcontroller.h"

#include "framework/controller/programdatalistener.h"
#include "framework/dsp/temposyncspeed.h"
#include "framework/messages/messageids.h"
#include "source/fennoch/fennochparameterids.h"

namespace Corvane::Lyr::Fennoch {

namespace {

using LYR3::Controller::Parameter;

constexpr double kMaxSpeedHz = 10.0;

enum class Kind { Percent, Speed, OnOff, MonoStereo };

struct Description {
    uint32_t id;
    const char* title;
    const char* shortTitle;
    const char* units;
    Kind kind;
    double defaultValue;
};

// In the host's index order: MonoStereo (id 8) comes before Enable Speed (id 7).
constexpr Description kDescriptions[kParameterCount] = {
    {kFeedbackId, "Feedback", "Feedback", "%", Kind::Percent, 0.5},
    {kSharpnessId, "Sharpness", "Sharpness", "%", Kind::Percent, 0.5},
    {kToneId, "Tone", "Tone", "%", Kind::Percent, 0.5},
    {kSyncId, "Sync", "Sync", "", Kind::OnOff, 0.0},
    {kSpeedId, "Speed", "Speed", "Hz", Kind::Speed, 0.5},
    {kOutputId, "Output", "Out", "%", Kind::Percent, 1.0},
    {kMixId, "Mix", "Mix", "%", Kind::Percent, 1.0},
    {kMonoStereoId, "MonoStereo", "Stereo", "", Kind::MonoStereo, 1.0},
    {kEnableSpeedId, "Enable Speed", "EnSpeed", "", Kind::OnOff, 1.0},
    {kBypassId, "Bypass", "", "", Kind::OnOff, 0.0},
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
    if (d.id != kBypassId)
        p.setDefaultNormalizedValue(d.defaultValue);
    switch (d.kind) {
    case Kind::Percent: p.makeRange(0, 100, 0); break;
    case Kind::Speed: p.makeRange(0.01, kMaxSpeedHz, 2); break;
    case Kind::OnOff: p.makeOnOff("off", "on"); break;
    case Kind::MonoStereo: p.makeOnOff("Mono", "Stereo"); break;
    }
    return p;
}

} // namespace

Controller::~Controller()
{
    // Editors may keep the container a little longer; Sync must not call a dead listener.
    if (syncListener_ && parameters())
        if (Parameter* sync = parameters()->parameterById(kSyncId))
            sync->removeListener(syncListener_.get());
}

bool Controller::initParameters(const std::shared_ptr<LYR3::Controller::ParameterContainer>& container)
{
    for (const Description& d : kDescriptions) {
        Parameter p = describe(d);
        if (d.id == kSyncId) {
            // Ahead of the container's own listener: Speed is rebuilt before the host
            // hears of the Sync edit.
            syncListener_ = LYR3::Controller::ParameterListener::bind(
                [this](const Parameter& sync) { updateSpeedParameter(sync.normalizedValue()); });
            p.addListener(syncListener_.get());
        }
        container->addParameter(std::move(p));
    }
    return true;
}

void Controller::updateSpeedParameter(double x)
{
    updateSyncedSpeedForm(*parameters(), kSpeedId, x, kMaxSpeedHz, componentHandler());
}

void Controller::onChannelCount(const LYR3::Message& message)
{
    const std::optional<uint32_t> count = message.getUInt32(LYR3::MessageIds::kChannelCount);
    if (!count)
        return;
    Parameter* monoStereo = parameters()->parameterById(kMonoStereoId);
    if (!monoStereo)
        return;
    // Only a two-channel kernel offsets its second channel; elsewhere the switch means
    // nothing. The processor keeps its own value: no edit goes to the host.
    const bool stereo = *count == 2;
    monoStereo->setFlagBit1(!stereo);
    if (!stereo)
        monoStereo->setNormalizedValue(0.0);
}

bool Controller::onInitialize()
{
    registerLegacyProgramListDataMessageListener(messaging(), parameters(), componentHandler());
    addMessageListener(LYR3::MessageIds::kChannelCount, [this](const LYR3::Message& m) { onChannelCount(m); });
    return true;
}

bool Controller::loadComponentState(LYR3::IO::IBStreamWrapper& stream, LYR3::IAttributeStore*)
{
    // Sync is applied before Speed, so Speed takes its stored value in its new form.
    return loadProgramComponentState(stream, kChunkId, kBypassId, kProgramValueCount);
}

} // namespace Corvane::Lyr::Fennoch
