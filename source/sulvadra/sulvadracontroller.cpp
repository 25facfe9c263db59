#include "source/sulvadra/sulvadracontroller.h"

#include "source/sulvadra/sulvadraparameters.h"

namespace Corvane::Lyr::Sulvadra {

namespace {

using namespace LYR3::Controller;

// Normalized 0 is the fastest record: the table plays at its own rate for 78 RPM.
constexpr const char* kSpeedNames[] = {"78", "45", "33"};

// The levels read as whole percent; Mix alone shows no unit.
constexpr ParameterDeclaration kParameters[kParameterCount] = {
    {kSpeedId, "Speed", "Sped", "RPM", kDefaults[kSpeedId], listForm(kSpeedNames)},
    {kCrackleId, "Crackle", "Crac", "%", kDefaults[kCrackleId], kPercent},
    {kDistortId, "Distort", "Dist", "%", kDefaults[kDistortId], kPercent},
    {kEqId, "EQ", "EQ", "%", kDefaults[kEqId], kPercent},
    {kNoiseId, "Noise", "Noise", "%", kDefaults[kNoiseId], kPercent},
    {kAcId, "AC", "AC", "%", kDefaults[kAcId], kPercent},
    {kAcFreqId, "AC Freq.", "ACFr", "Hz", kDefaults[kAcFreqId], onOffForm("100", "120")},
    {kMixId, "Mix", "Mix", "", kDefaults[kMixId], kPercent},
    {kBypassId, "Bypass", "", "", kDefaults[kBypassId], kOffOn, ParameterRole::Bypass},
};

} // namespace

// The processor's "Sulv" chunk (ids 0 to 7, Bypass from the flag), else the framework
// state record.
const LYR3::Controller::ControllerDescription kControllerDescription{kParameters, kChunkId, kBypassId,
                                                                     kProgramValueCount};

} // namespace Corvane::Lyr::Sulvadra
