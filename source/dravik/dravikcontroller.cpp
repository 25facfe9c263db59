#include "source/dravik/dravikcontroller.h"

#include "framework/controller/loadedvalues.h"
#include "framework/controller/programdatalistener.h"
#include "framework/dsp/temposyncspeed.h"
#include "framework/io/byteorderstream.h"
#include "framework/messages/messageids.h"
#include "framework/state/legacyprogramchunk.h"
#include "source/dravik/dravikeffect.h"
#include "source/dravik/dravikparameterids.h"

namespace Corvane::Lyr::Dravik {

namespace {

using LYR3::Controller::Parameter;

constexpr double kMaxSpeedHz = 50.0;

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

Parameter describe(uint32_t id)
{
    const Description& d = kDescriptions[id];
    Parameter p;
    p.setId(d.id).setTitle(d.title);
    if (*d.shortTitle)
        p.setShortTitle(d.shortTitle);
    if (*d.units)
        p.setUnits(d.units);
    if (id == kUseFixedSquareWaveId) {
        p.setFlagBit1(true); // fixed by the state it came from; no host may automate it
    } else {
        if (id == kBypassId)
            p.setFlagBit16(true);
        p.setFlagBit0(true);
    }
    p.setDefaultNormalizedValue(kDefaults[id]);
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
    for (uint32_t id = 0; id < kParameterCount; ++id) {
        Parameter p = describe(id);
        switch (id) {
        case kWaveformId: p.makeStringList({"Sinus", "Square", "Saw pos.", "Saw neg.", "Triangle"}); break;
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
            // Ahead of the container's own listener: Speed is rebuilt before the host
            // hears of the Sync edit.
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
        b.setDefaultNormalizedValue(0.0);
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
    const LYR3::IO::StreamResult start = stream.tell();
    {
        LYR3::IO::BigEndianStream in(stream);
        const std::optional<LYR3::LegacyBank> bank = LYR3::readLegacyProgramData(in, kChunkId);
        if (const LYR3::ProgramRecord* program = bank ? bank->currentProgramRecord() : nullptr) {
            LYR3::Controller::ParameterContainer& container = *parameters();
            // Ids the container lacks are passed over; the bypass flag decides Bypass.
            for (size_t i = 0; i < program->values.size() && i < kParameterCount; ++i)
                LYR3::Controller::applyLoadedValue(container, static_cast<uint32_t>(i), program->values[i]);
            LYR3::Controller::applyLoadedValue(container, kBypassId, bank->bypass ? 1.0 : 0.0);
            componentHandler().restartComponent(LYR3::kRestartParamValuesChanged);
            return true;
        }
    }
    if (!start.ok() || !stream.seek(LYR3::IO::kSeekFromStart, start.value).ok())
        return false;
    return loadFrameworkStateRecord(stream);
}

} // namespace Corvane::Lyr::Dravik
