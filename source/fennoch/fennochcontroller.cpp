#include "source/fennoch/fennochcontroller.h"

#include "framework/controller/channelcountfollower.h"
#include "framework/controller/parameterdescription.h"
#include "framework/controller/programdatalistener.h"
#include "framework/controller/lfo/temposyncspeed.h"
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
    Parameter p = LYR3::Controller::makeDescribedParameter(d.id, d.title, d.shortTitle, d.units, d.defaultValue,
                                                           LYR3::Controller::roleOf(d.id, kBypassId));
    switch (d.kind) {
    case Kind::Percent: p.makeRange(0, 100, 0); break;
    case Kind::Speed: p.makeRange(0.01, kMaxSpeedHz, 2); break;
    case Kind::OnOff: p.makeOnOff("off", "on"); break;
    case Kind::MonoStereo: p.makeOnOff("Mono", "Stereo"); break;
    }
    return p;
}

} // namespace

bool Controller::initParameters(const std::shared_ptr<LYR3::Controller::ParameterContainer>& container)
{
    for (const Description& d : kDescriptions) {
        Parameter p = describe(d);
        if (d.id == kSyncId)
            syncListener_.attach(p, container, [this](double x) { updateSpeedParameter(x); });
        container->addParameter(std::move(p));
    }
    return true;
}

void Controller::updateSpeedParameter(double x)
{
    updateSyncedSpeedForm(*parameters(), kSpeedId, x, kMaxSpeedHz, componentHandler());
}

bool Controller::onInitialize()
{
    registerLegacyProgramListDataMessageListener(messaging(), parameters(), componentHandler());
    addMessageListener(LYR3::MessageIds::kChannelCount, makeChannelCountFollower(parameters(), kMonoStereoId));
    return true;
}

bool Controller::loadComponentState(LYR3::IO::IBStreamWrapper& stream, LYR3::IAttributeStore*)
{
    // Sync is applied before Speed, so Speed takes its stored value in its new form.
    return loadProgramComponentState(stream, kChunkId, kBypassId, kProgramValueCount);
}

} // namespace Corvane::Lyr::Fennoch
