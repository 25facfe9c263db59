/*
 * Declares the host parameters, keeps two of them locked according to others, and loads saved
 * state and program data. Parameter listeners drive the locks, so a change of Filter Mode or Sync
 * Enable from any source that tells listeners updates them. Program data arrives either in a
 * message or inside a legacy bank in the component state; both ways end in readProgramData and
 * then ask the host to read the values again.
 */
#include "source/brisano/brisanocontroller.h"

#include <cstdio>

#include "framework/controller/loadedvalues.h"
#include "framework/controller/parametertable.h"
#include "framework/io/byteorderstream.h"
#include "framework/messages/messageids.h"
#include "framework/state/legacyprogramchunk.h"
#include "source/brisano/brisanoparameters.h"
#include "source/brisano/brisanopayload.h"

namespace Corvane::Lyr::Brisano {

namespace {

using namespace LYR3::Controller;

// Spans 0 to 50 where kPercent is used for the other percentages.
constexpr auto kHalfPercent = rangeForm(0, 50, 0);
// The outputs the kernel reports: read-only, never automated.
constexpr auto kOutput = rangeForm(0, 1, 2);
constexpr auto kReadOnly = ParameterRole::ReadOnly;
// The order gives the values: the default 0.0 is "Legacy", and updateHardClipControl treats values
// from 0.5 up as "Modern".
constexpr const char* kFilterModeNames[] = {"Legacy", "Modern"};
constexpr const char* kPatternNames[] = {"1", "2", "3", "4", "5", "6", "7", "8"};

// In the order of the host's parameter indices; the steps come between Sync Rate and
// Bypass.
constexpr ParameterDeclaration kLeadingGlobals[] = {
    {kFilterModeId, "Filter Mode", "Filt.Mode", "", 0.0, listForm(kFilterModeNames)},
    {kBaseCutoffId, "Base Cutoff", "Cutoff", "%", 0.5, kPercent},
    {kBaseResonanceId, "Base Resonance", "Reso", "%", 0.5, kPercent},
    {kHardClipId, "Hard Clip", "HardClip", "%", 0.0, kPercent},
    {kCutoffRandomnessId, "Cutoff Randomness", "Ctof Rand", "%", 0.0, kHalfPercent},
    {kResonanceRandomnessId, "Resonance Randomness", "Reso Rand", "%", 0.0, kHalfPercent},
    {kActualFrequencyId, "Actual Frequency", "", "", 0.0, kOutput, kReadOnly},
    {kActualResonanceId, "Actual Resonance", "", "", 0.0, kOutput, kReadOnly},
    {kPatternId, "Pattern", "Pattern", "", 0.0, listForm(kPatternNames)},
    {kFilterTypeId, "Filter Type", "Filter", "%", 0.5, kPercent},
    {kGlideId, "Glide", "Glide", "%", 0.5, kPercent},
    {kOutputId, "Output", "Out", "%", 0.5, kPercent},
    {kMixId, "Mix", "Mix", "%", 0.5, kPercent},
    {kNumberOfStepsId, "Number of Steps", "NumSteps", "", 1.0, steppedForm(15, 2, true)},
    {kSyncEnableId, "Sync Enable", "SyncEnable", "", 1.0, kOffOn},
    {kSyncRateId, "Sync Rate", "SyncRate", "", 0.0, listForm(kNoteValueNames)},
};
constexpr ParameterDeclaration kTrailingGlobals[] = {
    {kBypassId, "Bypass", "", "", 0.0, kOffOn, ParameterRole::Bypass},
    {kBandLocationId, "BandLocation", "BandLoc", "", 0.0, rangeForm(0, 15, 0), kReadOnly},
};

// Pattern and step count from 0 here but from 1 in the title: pattern 0, step 4 gives "P1-5
// Cutoff". The longest title, "P8-16 Resonance", fits the buffer easily. The parameter goes into
// the unit of its pattern.
Parameter makeStep(int pattern, int step, bool resonance)
{
    char title[32];
    std::snprintf(title, sizeof title, "P%d-%d %s", pattern + 1, step + 1, resonance ? "Resonance" : "Cutoff");
    const LYR3::ParamID id = resonance ? resonanceStepId(pattern, step) : cutoffStepId(pattern, step);
    return declareParameter({id, title, "", "%", 0.5, kPercent, ParameterRole::Automatable, patternUnitId(pattern)});
}

} // namespace

Controller::~Controller()
{
    // Editors may keep the container longer than the controller lives.
    if (!parameters())
        return;
    // The listeners capture this, so they must leave the container before the controller goes.
    // They are members and still exist while the destructor's body runs; they are null if
    // initParameters never ran.
    if (Parameter* mode = parameters()->parameterById(kFilterModeId); mode && filterModeListener_)
        mode->removeListener(filterModeListener_.get());
    if (Parameter* sync = parameters()->parameterById(kSyncEnableId); sync && syncEnableListener_)
        sync->removeListener(syncEnableListener_.get());
}

// The order of the calls fixes the host's indices: 16 leading globals, then 32 steps for each of
// the 8 patterns, cutoff before resonance, then 2 trailing globals, 274 in all. The first
// resonance step of the second pattern is therefore at 16 + 32 + 16 = 64, and Bypass is at 272.
bool Controller::initParameters(const std::shared_ptr<LYR3::Controller::ParameterContainer>& container)
{
    declareParameters(*container, kLeadingGlobals);
    for (int p = 0; p < kPatternCount; ++p) {
        for (int k = 0; k < kStepCount; ++k)
            container->addParameter(makeStep(p, k, false));
        for (int k = 0; k < kStepCount; ++k)
            container->addParameter(makeStep(p, k, true));
    }
    declareParameters(*container, kTrailingGlobals);

    filterModeListener_ = LYR3::Controller::ParameterListener::bind(
        [this](const Parameter& mode) { updateHardClipControl(mode.normalizedValue()); });
    syncEnableListener_ = LYR3::Controller::ParameterListener::bind(
        [this](const Parameter& sync) { updateSyncRateAccess(sync.normalizedValue()); });
    if (Parameter* mode = container->parameterById(kFilterModeId)) {
        mode->addListener(filterModeListener_.get());
        // A listener hears only later changes, so the present value is applied once by hand. With
        // the default 0.0, Hard Clip starts out locked.
        updateHardClipControl(mode->normalizedValue());
    }
    if (Parameter* sync = container->parameterById(kSyncEnableId)) {
        sync->addListener(syncEnableListener_.get());
        // Sync Enable defaults to 1.0, so Sync Rate starts out writable.
        updateSyncRateAccess(sync->normalizedValue());
    }
    return true;
}

// The ids come from patternUnitId, as in makeStep, which is what ties each step to its unit. The
// names run from "Pattern 1" to "Pattern 8".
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

// Bit 1 marks the parameter read-only and bit 0 automatable, and the two always change together:
// 0.3 sets bit 1 and clears bit 0, while 0.5 does the reverse.
void Controller::updateHardClipControl(double filterMode)
{
    if (Parameter* clip = parameters()->parameterById(kHardClipId)) {
        clip->setFlagBit1(filterMode < 0.5);
        clip->setFlagBit0(filterMode >= 0.5);
    }
}

void Controller::updateSyncRateAccess(double syncEnable)
{
    // Only the read-only bit changes; whether Sync Rate can be automated stays as declared.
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
    // A program message is read from block 0, whereas a legacy bank selects the block of its
    // current program.
    readProgramData(*data, 0);
    // Loading does not report the single values to the host, so it is told once, after all of them
    // are in place.
    componentHandler().restartComponent(LYR3::kRestartParamValuesChanged);
}

// Tries the legacy bank first and falls back to the framework's own record. A legacy bank whose
// payload length is not known is accepted but changes nothing: the answer is true and the host is
// not told.
bool Controller::loadComponentState(LYR3::IO::IBStreamWrapper& stream, LYR3::IAttributeStore*)
{
    // Taken before the legacy attempt, which moves the stream even when it finds no bank.
    const LYR3::IO::StreamResult start = stream.tell();
    LYR3::IO::BigEndianStream in(stream);
    if (const auto bank = LYR3::readLegacyProgramData(in, kChunkId)) {
        const std::span<const uint8_t> payload(reinterpret_cast<const uint8_t*>(bank->chunk.data()),
                                               static_cast<size_t>(bank->chunk.size()));
        if (isKnownPayloadLength(payload.size())) {
            readProgramData(payload, bank->currentProgram);
            // The bypass state comes from the bank, not from its payload, so it is applied
            // separately.
            LYR3::Controller::applyLoadedValue(*parameters(), kBypassId, bank->bypass ? 1.0 : 0.0);
            componentHandler().restartComponent(LYR3::kRestartParamValuesChanged);
        }
        return true;
    }
    // Goes back to where the state began; without a known start or a successful seek the record
    // cannot be read.
    if (!start.ok() || !stream.seek(LYR3::IO::kSeekFromStart, start.value).ok())
        return false;
    return loadFrameworkStateRecord(stream);
}

} // namespace Corvane::Lyr::Brisano
