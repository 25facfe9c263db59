#include "source/brisano/brisanocontroller.h"

#include <cstdio>
#include <string>
#include <vector>

#include "framework/controller/loadedvalues.h"
#include "framework/io/byteorderstream.h"
#include "framework/messages/messageids.h"
#include "framework/state/legacyprogramchunk.h"
#include "source/brisano/brisanoparameters.h"
#include "source/brisano/brisanopayload.h"

namespace Corvane::Lyr::Brisano {

namespace {

using LYR3::Controller::Parameter;

enum class Kind { Percent, HalfPercent, Output, List, Steps, OnOff, Bypass };

struct Global {
    uint32_t id;
    const char* title;
    const char* shortTitle;
    Kind kind;
    double defaultValue;
};

// In the order of the host's parameter indices; the steps come between Sync Rate and
// Bypass.
constexpr Global kLeadingGlobals[] = {
    {kFilterModeId, "Filter Mode", "Filt.Mode", Kind::List, 0.0},
    {kBaseCutoffId, "Base Cutoff", "Cutoff", Kind::Percent, 0.5},
    {kBaseResonanceId, "Base Resonance", "Reso", Kind::Percent, 0.5},
    {kHardClipId, "Hard Clip", "HardClip", Kind::Percent, 0.0},
    {kCutoffRandomnessId, "Cutoff Randomness", "Ctof Rand", Kind::HalfPercent, 0.0},
    {kResonanceRandomnessId, "Resonance Randomness", "Reso Rand", Kind::HalfPercent, 0.0},
    {kActualFrequencyId, "Actual Frequency", "", Kind::Output, 0.0},
    {kActualResonanceId, "Actual Resonance", "", Kind::Output, 0.0},
    {kPatternId, "Pattern", "Pattern", Kind::List, 0.0},
    {kFilterTypeId, "Filter Type", "Filter", Kind::Percent, 0.5},
    {kGlideId, "Glide", "Glide", Kind::Percent, 0.5},
    {kOutputId, "Output", "Out", Kind::Percent, 0.5},
    {kMixId, "Mix", "Mix", Kind::Percent, 0.5},
    {kNumberOfStepsId, "Number of Steps", "NumSteps", Kind::Steps, 1.0},
    {kSyncEnableId, "Sync Enable", "SyncEnable", Kind::OnOff, 1.0},
    {kSyncRateId, "Sync Rate", "SyncRate", Kind::List, 0.0},
};
constexpr Global kTrailingGlobals[] = {
    {kBypassId, "Bypass", "", Kind::Bypass, 0.0},
    {kBandLocationId, "BandLocation", "BandLoc", Kind::Output, 0.0},
};

std::vector<std::string> listTexts(uint32_t id)
{
    if (id == kFilterModeId)
        return {"Legacy", "Modern"};
    if (id == kPatternId)
        return {"1", "2", "3", "4", "5", "6", "7", "8"};
    return std::vector<std::string>(std::begin(kNoteValueNames), std::end(kNoteValueNames));
}

Parameter makeGlobal(const Global& g)
{
    Parameter p;
    p.setId(g.id).setTitle(g.title);
    if (*g.shortTitle)
        p.setShortTitle(g.shortTitle);
    if (g.kind == Kind::Percent || g.kind == Kind::HalfPercent)
        p.setUnits("%");
    switch (g.kind) {
    case Kind::Output: p.setFlagBit1(true); break;
    case Kind::Bypass: p.setFlagBit16(true), p.setFlagBit0(true); break;
    case Kind::Steps: p.setFlagBit0(true), p.setFlagBit3(true); break;
    default: p.setFlagBit0(true); break;
    }
    p.setDefaultNormalizedValue(g.defaultValue);
    switch (g.kind) {
    case Kind::Percent: p.makeRange(0, 100, 0); break;
    case Kind::HalfPercent: p.makeRange(0, 50, 0); break;
    case Kind::Output: p.makeRange(0, g.id == kBandLocationId ? 15 : 1, g.id == kBandLocationId ? 0 : 2); break;
    case Kind::List: p.makeStringList(listTexts(g.id)); break;
    case Kind::Steps: p.makeStepped(15, 2); break;
    case Kind::OnOff:
    case Kind::Bypass: p.makeOnOff("off", "on"); break;
    }
    return p;
}

Parameter makeStep(int pattern, int step, bool resonance)
{
    Parameter p;
    char title[32];
    std::snprintf(title, sizeof title, "P%d-%d %s", pattern + 1, step + 1, resonance ? "Resonance" : "Cutoff");
    p.setId(resonance ? resonanceStepId(pattern, step) : cutoffStepId(pattern, step)).setTitle(title);
    p.setUnits("%");
    p.setUnitId(patternUnitId(pattern));
    p.setFlagBit0(true);
    p.setDefaultNormalizedValue(0.5);
    p.makeRange(0, 100, 0);
    return p;
}

} // namespace

Controller::~Controller()
{
    // Editors may keep the container longer than the controller lives.
    if (!parameters())
        return;
    if (Parameter* mode = parameters()->parameterById(kFilterModeId); mode && filterModeListener_)
        mode->removeListener(filterModeListener_.get());
    if (Parameter* sync = parameters()->parameterById(kSyncEnableId); sync && syncEnableListener_)
        sync->removeListener(syncEnableListener_.get());
}

bool Controller::initParameters(const std::shared_ptr<LYR3::Controller::ParameterContainer>& container)
{
    for (const Global& g : kLeadingGlobals)
        container->addParameter(makeGlobal(g));
    for (int p = 0; p < kPatternCount; ++p) {
        for (int k = 0; k < kStepCount; ++k)
            container->addParameter(makeStep(p, k, false));
        for (int k = 0; k < kStepCount; ++k)
            container->addParameter(makeStep(p, k, true));
    }
    for (const Global& g : kTrailingGlobals)
        container->addParameter(makeGlobal(g));

    filterModeListener_ = LYR3::Controller::ParameterListener::bind(
        [this](const Parameter& mode) { updateHardClipControl(mode.normalizedValue()); });
    syncEnableListener_ = LYR3::Controller::ParameterListener::bind(
        [this](const Parameter& sync) { updateSyncRateAccess(sync.normalizedValue()); });
    if (Parameter* mode = container->parameterById(kFilterModeId)) {
        mode->addListener(filterModeListener_.get());
        updateHardClipControl(mode->normalizedValue());
    }
    if (Parameter* sync = container->parameterById(kSyncEnableId)) {
        sync->addListener(syncEnableListener_.get());
        updateSyncRateAccess(sync->normalizedValue());
    }
    return true;
}

bool Controller::registerUnits(LYR3::Controller::Unit& root)
{
    for (int p = 0; p < kPatternCount; ++p) {
        char name[16];
        std::snprintf(name, sizeof name, "Pattern %d", p + 1);
        LYR3::Controller::addUnit(root, patternUnitId(p), name);
    }
    return true;
}

bool Controller::onInitialize()
{
    addMessageListener(LYR3::MessageIds::kOnSetProgramData,
                       [this](const LYR3::Message& message) { onSetProgramData(message); });
    return true;
}

void Controller::updateHardClipControl(double filterMode)
{
    if (Parameter* clip = parameters()->parameterById(kHardClipId)) {
        clip->setFlagBit1(filterMode < 0.5);
        clip->setFlagBit0(filterMode >= 0.5);
    }
}

void Controller::updateSyncRateAccess(double syncEnable)
{
    if (Parameter* rate = parameters()->parameterById(kSyncRateId))
        rate->setFlagBit1(syncEnable < 0.5);
}

void Controller::readProgramData(std::span<const uint8_t> payload, int32_t blockIndex)
{
    LYR3::Controller::ParameterContainer& container = *parameters();
    readPayload(payload, blockIndex,
                [&](uint32_t id, double value) { LYR3::Controller::applyLoadedValue(container, id, value); });
}

void Controller::onSetProgramData(const LYR3::Message& message)
{
    const auto data = message.getBinary(LYR3::MessageIds::kData);
    if (!data || data->empty())
        return;
    readProgramData(*data, 0);
    componentHandler().restartComponent(LYR3::kRestartParamValuesChanged);
}

bool Controller::loadComponentState(LYR3::IO::IBStreamWrapper& stream, LYR3::IAttributeStore*)
{
    const LYR3::IO::StreamResult start = stream.tell();
    LYR3::IO::BigEndianStream in(stream);
    if (const auto bank = LYR3::readLegacyProgramData(in, kChunkId)) {
        const std::span<const uint8_t> payload(reinterpret_cast<const uint8_t*>(bank->chunk.data()),
                                               static_cast<size_t>(bank->chunk.size()));
        if (isKnownPayloadLength(payload.size())) {
            readProgramData(payload, bank->currentProgram);
            LYR3::Controller::applyLoadedValue(*parameters(), kBypassId, bank->bypass ? 1.0 : 0.0);
            componentHandler().restartComponent(LYR3::kRestartParamValuesChanged);
        }
        return true;
    }
    if (!start.ok() || !stream.seek(LYR3::IO::kSeekFromStart, start.value).ok())
        return false;
    return loadFrameworkStateRecord(stream);
}

} // namespace Corvane::Lyr::Brisano
