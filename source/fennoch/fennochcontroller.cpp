/*
 * Declares the host parameters from one table and lets two of them react to events. Sync's
 * listener is attached while the table is being declared and passes its value to
 * updateSpeedParameter, which changes Speed's form; the channel-count message drives MonoStereo.
 * Both paths work on the controller's parameter container.
 */
#include "source/fennoch/fennochcontroller.h"

#include "framework/controller/channelcountfollower.h"
#include "framework/controller/lfo/temposyncspeed.h"
#include "framework/messages/messageids.h"
#include "source/fennoch/fennochparameters.h"

namespace Corvane::Lyr::Fennoch {

namespace {

using namespace LYR3::Controller;

// Used by Speed's table entry and by updateSpeedParameter, so the upper limit stays the same when
// Sync changes the form.
constexpr double kMaxSpeedHz = 10.0;

// In the host's index order: MonoStereo (id 8) comes before Enable Speed (id 7).
constexpr ParameterDeclaration kParameters[kParameterCount] = {
    {kFeedbackId, "Feedback", "Feedback", "%", 0.5, kPercent},
    {kSharpnessId, "Sharpness", "Sharpness", "%", 0.5, kPercent},
    {kToneId, "Tone", "Tone", "%", 0.5, kPercent},
    {kSyncId, "Sync", "Sync", "", 0.0, kOffOn},
    {kSpeedId, "Speed", "Speed", "Hz", 0.5, rangeForm(0.01, kMaxSpeedHz, 2)},
    {kOutputId, "Output", "Out", "%", 1.0, kPercent},
    {kMixId, "Mix", "Mix", "%", 1.0, kPercent},
    {kMonoStereoId, "MonoStereo", "Stereo", "", 1.0, kMonoStereo},
    {kEnableSpeedId, "Enable Speed", "EnSpeed", "", 1.0, kOffOn},
    {kBypassId, "Bypass", "", "", 0.0, kOffOn, ParameterRole::Bypass},
};

} // namespace

// Sync is applied before Speed, so Speed takes its stored value in its new form.
const LYR3::Controller::ControllerDescription kControllerDescription{kParameters, kChunkId, kBypassId,
                                                                    kProgramValueCount};

bool Controller::initParameters(const std::shared_ptr<LYR3::Controller::ParameterContainer>& container)
{
    // The callback tests the id of the declared parameter, so Sync alone gets the listener; the
    // lambda captures this controller.
    declareParameters(*container, kParameters, [&](Parameter& p) {
        if (p.id() == kSyncId)
            syncListener_.attach(p, container, [this](double x) { updateSpeedParameter(x); });
    });
    return true;
}

void Controller::updateSpeedParameter(double x)
{
    updateSyncedSpeedForm(*parameters(), kSpeedId, x, kMaxSpeedHz, componentHandler());
}

bool Controller::onInitialize()
{
    // The base result is only returned, not tested: the follower is registered even when it is
    // false.
    const bool initialized = Base::onInitialize();
    addMessageListener(LYR3::MessageIds::kChannelCount, makeChannelCountFollower(parameters(), kMonoStereoId));
    return initialized;
}

} // namespace Corvane::Lyr::Fennoch
